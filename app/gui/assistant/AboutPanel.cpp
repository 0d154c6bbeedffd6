/*
 * Builds the about panel as a hidden framed child of the window; showCentred puts it up, and close
 * takes it down and emits closed. Each link label passes its URL to openUrl and plays an assistant
 * animation. While the panel is up, an application-wide event filter claims the close button's
 * access key. close removes that filter again.
 */
#include "gui/assistant/AboutPanel.h"

#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "gui/assistant/Assistant.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QUrl AboutPanel::MailLink(u"mailto:support@zanthe.example"_s);
const QUrl AboutPanel::WebSite(u"https://zanthe.example/"_s);

namespace {
// Link labels take tab focus and look like hyperlinks, with a pointing cursor and blue underline.
ClickLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new ClickLabel(name, text, parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusPolicy(Qt::TabFocus);
    label->setStyleSheet(u"color: rgb(0, 0, 160); text-decoration: underline;"_s);
    return label;
}
} // namespace

AboutPanel::AboutPanel(Assistant &assistant, QWidget *window)
    : QObject(window), openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }),
      m_assistant(assistant), m_window(window)
{
    m_panel = new QFrame(window);
    nameWidget(m_panel, u"PictureAUTO"_s, u"关于"_s);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setStyleSheet(u"#PictureAUTO { background: rgb(255, 255, 240); border: 2px solid "
                           u"rgb(120, 110, 80); }"_s);
    auto *layout = new QVBoxLayout(m_panel);
    auto *title = new QLabel(u"干部任免审批表"_s, m_panel);
    title->setStyleSheet(u"font-size: 16pt; font-weight: bold;"_s);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto *text = new QLabel(u"人事档案管理：干部任免审批表与干部花名册。\n"
                            u"每个文档保存一组干部的档案，每人一条记录。"_s,
                            m_panel);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    m_mail = link(u"Label邮件"_s, u"技术支持：support@zanthe.example"_s, m_panel);
    layout->addWidget(m_mail, 0, Qt::AlignHCenter);
    m_web = link(u"Label网站"_s, u"网站：https://zanthe.example/"_s, m_panel);
    layout->addWidget(m_web, 0, Qt::AlignHCenter);
    // The caption's "&E" is the access key the event filter claims.
    m_close = new FlatButton(u"SmartNetButton"_s, u"确定(&E)   "_s, m_panel);
    m_close->setFocusFaceColours(QColor(255, 255, 192));
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    // The fixed size is what showCentred centres.
    m_panel->resize(360, 210);
    m_panel->hide();
    connect(m_mail, &ClickLabel::clicked, this, [this] {
        openUrl(MailLink);
        m_assistant.AnimateAssistant(Animation::联系);
    });
    connect(m_web, &ClickLabel::clicked, this, [this] {
        openUrl(WebSite);
        m_assistant.AnimateAssistant(Animation::鼓励);
    });
    connect(m_close, &FlatButton::Click, this, &AboutPanel::close);
}

void AboutPanel::close()
{
    qApp->removeEventFilter(this);
    m_panel->hide();
    emit closed();
}

bool AboutPanel::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key is compared with the mnemonic taken from the button's own text, so changing the
        // caption changes the claimed key.
        if (QKeySequence(key->keyCombination()) == QKeySequence::mnemonic(m_close->text())) {
            // Taking the override turns the shortcut into a plain key press.
            event->accept();
            // Only the key press closes, and only while visible. The override event is claimed
            // without closing, so one press closes once.
            if (type == QEvent::KeyPress && m_panel->isVisible())
                close();
            // Returning true stops the key from reaching any other object, the menu bar included.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AboutPanel::showCentred()
{
    // Integer centring: in an 800×600 window the 360×210 panel lands at (220, 195).
    m_panel->move((m_window->width() - m_panel->width()) / 2,
                  (m_window->height() - m_panel->height()) / 2);
    m_panel->show();
    m_panel->raise();
    m_close->setFocus();
    qApp->installEventFilter(this);
}
