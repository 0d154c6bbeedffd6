/*
 * Builds the left pane, a fixed frame holding a taller inner frame of sections that moves up and
 * down in twips. m_innerTop is the one record of where the inner frame stands. Each scroll button
 * starts and stops its own timer, and each tick of that timer moves the inner frame one step.
 * GuideToLeftPane jumps the inner frame toward a section. The pane's event filter keeps the lower
 * button at the pane's foot when the pane is resized, and underlines whichever Label窗格按钮 link is
 * under the pointer, including links that other areas add later.
 */
#include "gui/frame/LeftPane.h"

#include "gui/assistant/Assistant.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"
#include "logic/base/TimeScale.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {
// Pixel width used by the pane's buttons, section frames and link labels alike.
constexpr int PaneWidth = Twips::toPixels(2655);
// The scroll buttons are a strip at the top and at the foot of the pane.
constexpr int ScrollButtonTwips = 180;
// Each timer tick and each GuideToLeftPane move uses whole multiples of this step.
constexpr int ScrollStepTwips = 20;
constexpr int UpperStopTwips = 200;
// Object-name prefix that marks a label as a pane link for paneLabels and the hover underline; a
// label not named with it is never underlined.
const QString LabelPrefix = u"Label窗格按钮("_s;

FlatButton *scrollButton(const QString &name, const QString &caption, const QString &spoken,
                         QWidget *pane)
{
    auto *button = new FlatButton(name, caption, pane);
    button->setAccessibleName(spoken);
    button->setToolTip(spoken);
    // No focus, so pressing a scroll button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, 0, PaneWidth, Twips::toPixels(ScrollButtonTwips));
    return button;
}
} // namespace

LeftPane::LeftPane(Assistant &assistant, QWidget *window) : QObject(window), m_assistant(assistant)
{
    m_pane = new QFrame(window);
    nameWidget(m_pane, u"Picture左窗格"_s, u"左窗格"_s);
    m_pane->setFrameShape(QFrame::StyledPanel);
    fillBackground(m_pane, QColor(239, 237, 222));
    m_inner = new QFrame(m_pane);
    nameWidget(m_inner, u"Picture窗格内区"_s, u"左窗格内区"_s);
    // The inner area starts at m_innerTop and is 12000 twips tall; anything a section places below
    // that height is clipped by the inner frame.
    m_inner->setGeometry(0, Twips::toPixels(m_innerTop), PaneWidth, Twips::toPixels(12000));

    // Made after the inner area, so they stay above it as it scrolls.
    upButton = scrollButton(u"SmartNetButton上"_s, u"▲"_s, u"向上滚动"_s, m_pane);
    downButton = scrollButton(u"SmartNetButton下"_s, u"▼"_s, u"向下滚动"_s, m_pane);
    m_upTimer.setObjectName(u"Timer上"_s);
    m_downTimer.setObjectName(u"Timer下"_s);
    TimeScale::setInterval(m_upTimer, 1);
    TimeScale::setInterval(m_downTimer, 1);
    connect(&m_upTimer, &QTimer::timeout, this, [this] {
        // The stop test runs before the step, so the top can end up to 20 twips past 200: from
        // 190, one tick moves it to 210 and the next tick stops.
        if (m_innerTop > UpperStopTwips)
            m_upTimer.stop();
        else
            moveInner(m_innerTop + ScrollStepTwips);
    });
    connect(&m_downTimer, &QTimer::timeout, this, [this] {
        // The inner height is in pixels and is turned into twips for the comparison; as with the
        // up timer, the top can end one step beyond the limit.
        if (m_innerTop < -m_inner->height() * Twips::PerPixel)
            m_downTimer.stop();
        else
            moveInner(m_innerTop - ScrollStepTwips);
    });
    // A second press comes as a double click, which presses the button too.
    for (auto [button, timer] :
         {std::pair{upButton, &m_upTimer}, std::pair{downButton, &m_downTimer}}) {
        connect(button, &FlatButton::MouseDown, timer, [timer](Qt::MouseButtons pressed) {
            // Only a press of the left button alone starts scrolling; the exact comparison leaves
            // the timer off when another button is also held.
            if (pressed == Qt::LeftButton)
                timer->start();
        });
        // Release stops the timer whichever button was let go.
        connect(button, &FlatButton::MouseUp, timer, [timer] { timer->stop(); });
    }
    // The filter moves the lower button on every resize; placeLowerButton here gives it its first
    // place.
    m_pane->installEventFilter(this);
    placeLowerButton();

    QFrame *open = addSection(u"打开文档"_s, u"打开文档>>>"_s, 0, 1500);
    for (int i = 0; i < 5; ++i) {
        // Label 0 opens the file dialog; labels 1 to 4 read [空] until showRecent names them.
        auto *label = new ClickLabel(i == 0 ? u"Windows打开文件对话框"_s : u"[空]"_s, open);
        nameWidget(label, u"Label窗格按钮(%1)"_s.arg(i), label->text());
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(u"color: rgb(0, 0, 160);"_s);
        label->setGeometry(12, RowHeight * i, PaneWidth - 24, RowHeight);
        // i is captured by value, so each label reports its own index.
        connect(label, &ClickLabel::clicked, this, [this, i] { emit labelClicked(i); });
        m_labels[i] = label;
    }
}

// top and height are twips inside the inner area; the heading takes one RowHeight and the returned
// frame starts right below it, so callers place their controls in the frame from y 0.
QFrame *LeftPane::addSection(const QString &name, const QString &caption, int top, int height)
{
    auto *heading = new QLabel(caption, m_inner);
    nameWidget(heading, u"Label窗格标题"_s + name, caption);
    heading->setStyleSheet(u"font-weight: bold; color: rgb(60, 60, 120);"_s);
    heading->setGeometry(6, Twips::toPixels(top), PaneWidth - 12, RowHeight);
    auto *section = new QFrame(m_inner);
    section->setObjectName(u"Picture左窗格"_s + name);
    section->setGeometry(0, Twips::toPixels(top) + RowHeight, PaneWidth, Twips::toPixels(height));
    return section;
}

void LeftPane::showRecent(int k, const QString &path)
{
    if (k < 1 || k > 4)
        return;
    // The later of the two separators wins, so mixed paths work; with neither, both searches give
    // -1 and the path is ignored.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (slash < 0)
        return;
    const QString name = path.mid(slash + 1);
    // The last four characters are taken as the extension and cut: "b.xyz" shows as "b"; a name
    // shorter than four characters leaves the label's old text.
    if (name.size() < 4)
        return;
    m_labels[k]->setText(name.left(name.size() - 4));
}

// position is a section's top in twips, and the target puts that section at 230 twips. Example:
// with the top at 230 and position 1510, the target is -1280, a gap of 1510 twips. That gap holds
// 75 whole steps of 20, so the top stops at -1270, 10 twips short of the target.
void LeftPane::GuideToLeftPane(int position)
{
    // Moved in 20-twip steps; a remainder under 20 twips is not covered.
    const int target = 230 - position;
    if (target > m_innerTop)
        moveInner(m_innerTop + (target - m_innerTop) / ScrollStepTwips * ScrollStepTwips);
    else
        moveInner(m_innerTop - (m_innerTop - target) / ScrollStepTwips * ScrollStepTwips);
    m_assistant.say(u"请您注意左窗格的变化，请您在左窗格中与我对话。"_s, Animation::招呼);
}

void LeftPane::moveInner(int twips)
{
    // The twip value is kept exactly; only the widget's place is rounded to pixels, so repeated
    // steps do not accumulate rounding.
    m_innerTop = twips;
    m_inner->move(m_inner->x(), Twips::toPixels(m_innerTop));
}

void LeftPane::placeLowerButton()
{
    // Pane height in twips less the button's 180 twips puts the lower button flush with the pane's
    // foot.
    const int top = m_pane->height() * Twips::PerPixel - ScrollButtonTwips;
    downButton->move(0, Twips::toPixels(top));
}

QList<QLabel *> LeftPane::paneLabels() const
{
    // findChildren searches the whole tree under the inner area, so links inside sections are
    // found whichever area made them.
    QList<QLabel *> labels = m_inner->findChildren<QLabel *>();
    labels.removeIf(
        [](const QLabel *label) { return !label->objectName().startsWith(LabelPrefix); });
    return labels;
}

void LeftPane::underlineOnly(const QLabel *hovered)
{
    for (QLabel *label : paneLabels()) {
        QFont font = label->font();
        // Labels already in the wanted state are skipped, so their fonts are not set again on
        // every move.
        if (font.underline() == (label == hovered))
            continue;
        font.setUnderline(label == hovered);
        label->setFont(font);
    }
}

bool LeftPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pane) {
        if (event->type() == QEvent::Resize)
            placeLowerButton();
        // Other areas put labels of their own into the pane; the pointer
        // reaches the pane before any of them, so they are watched from here.
        else if (event->type() == QEvent::Enter) {
            // Filters are installed on each Enter of the pane, so links added since the last visit
            // are picked up.
            for (QLabel *label : paneLabels())
                label->installEventFilter(this);
        }
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (auto *label = qobject_cast<QLabel *>(watched))
            underlineOnly(label);
    }
    // Events are never consumed; the pane and the labels still receive them.
    return QObject::eventFilter(watched, event);
}
