#include "gui/frame/SelectionTracking.h"

#include "logic/base/Names.h"

#include <QMouseEvent>
#include <QWidget>

SelectionTracking::SelectionTracking(Hooks hooks, QObject *parent)
    : QObject(parent), m_hooks(std::move(hooks))
{
    Q_ASSERT(m_hooks.hasSelection && m_hooks.setCutCopyAvailable);
}

void SelectionTracking::watch(QWidget *widget)
{
    // Moves with no button held reach only widgets that track the mouse.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void SelectionTracking::pointerMoved(int x, int y)
{
    if (QPoint(x, y) == m_last)
        return;
    // While text is selected the place is not remembered, so every move
    // offers cut and copy again.
    if (m_hooks.hasSelection()) {
        m_hooks.setCutCopyAvailable(true);
        return;
    }
    m_last = QPoint(x, y);
    m_hooks.setCutCopyAvailable(false);
}

bool SelectionTracking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        pointerMoved(at.x() * Twips::PerPixel, at.y() * Twips::PerPixel);
    }
    return QObject::eventFilter(watched, event);
}
