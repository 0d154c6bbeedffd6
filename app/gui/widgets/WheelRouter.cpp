/*
 * Filters the wheel events that reach the window itself. Each registered bar's focusReceived makes
 * that bar the target. A wheel turn focuses the target bar's holder and moves its value by a step
 * that ScrollGeometry sizes from the delta and the bar's kind. A handled event returns true, so
 * the window does not process it further.
 */
#include "gui/widgets/WheelRouter.h"

#include "gui/widgets/ScrollBar.h"
#include "logic/shell/ScrollGeometry.h"

#include <QWheelEvent>

WheelRouter::WheelRouter(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void WheelRouter::setBar(int target, ScrollBar *bar)
{
    // Out-of-range targets and null bars are dropped, so every index into m_bars stays within 0 to
    // 3.
    if (target < ViewVertical || target > ReportPersons || !bar)
        return;
    m_bars[target] = bar;
    connect(bar, &ScrollBar::focusReceived, this, [this, target] { m_target = target; });
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Wheel)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int delta = wheel->angleDelta().y();
    // m_bars holds QPointers, so a bar that has been destroyed reads as null here and the event is
    // left alone.
    ScrollBar *bar = m_bars[m_target];
    // A bar out of sight (the other view's scroller) cannot take the focus,
    // and moving it would move records nobody sees.
    if (delta == 0 || !bar || !bar->isVisible() || !bar->isEnabled())
        return false;
    // The two view bars step differently from the two person-record bars.
    const auto kind = m_target == ViewVertical || m_target == ViewHorizontal
                          ? ScrollGeometry::WheelBar::View
                          : ScrollGeometry::WheelBar::Record;
    // The focus moves with the wheel, so the arrow and page keys then act on the same bar.
    bar->holder()->setFocus(Qt::MouseFocusReason);
    bar->setValue(
        ScrollGeometry::wheelResult(bar->Value(), ScrollGeometry::wheelStep(delta, kind)));
    wheel->accept();
    return true;
}
