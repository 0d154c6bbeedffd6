/*
 * Builds a framed panel that is a child of the window, with a title, text and a close button. It
 * stays hidden until showCentred places it from the window's current size. The button hides the
 * panel and emits closed.
 */
#include "window/AboutPanel.h"

#include "widgets/FlatButton.h"
#include "widgets/WidgetNames.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AboutPanel::AboutPanel(QWidget *window) : QObject(window), m_window(window)
{
    m_panel = new QFrame(window);
    nameWidget(m_panel, u"PictureAUTO"_s, u"关于"_s);
    m_panel->setFrameShape(QFrame::Box);
    // The ID selector styles only the frame named PictureAUTO and leaves the labels and the button
    // inside it unstyled.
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
    m_close = new FlatButton(u"SmartNetButton"_s, u"确定(&E)   "_s, m_panel);
    m_close->setFocusFaceColours(QColor(255, 255, 192));
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    // showCentred centres by this fixed size.
    m_panel->resize(360, 170);
    m_panel->hide();
    connect(m_close, &FlatButton::Click, this, [this] {
        m_panel->hide();
        emit closed();
    });
}

void AboutPanel::showCentred()
{
    // For example, an 800 × 600 window puts the panel at (220, 215). A window smaller than the
    // panel gives negative coordinates, and the panel overhangs both sides.
    m_panel->move((m_window->width() - m_panel->width()) / 2,
                  (m_window->height() - m_panel->height()) / 2);
    m_panel->show();
    // Raised above sibling widgets that would otherwise cover it.
    m_panel->raise();
    // The focus goes to the panel's only control, its close button.
    m_close->setFocus();
}
