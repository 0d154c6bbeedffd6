/*
 * Cuts each face's picture strip into four cells and paints the chosen cell stretched over the
 * fixed square. The cell follows the enabled state and the mouse, and mouse events go out again as
 * signals. A left release inside after a press here gives Click. Every move restarts a polling
 * timer that checks the cursor's screen position and raises PointerLeft once it is off the button.
 * A screen-reader factory is installed once for every TitleButton.
 */
#include "gui/widgets/TitleButton.h"

#include "gui/widgets/PressableAccessible.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/TimeScale.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A drawn button is a push button to a screen reader, with a press action.
QAccessibleInterface *titleButtonFactory(const QString &className, QObject *object)
{
    // The factory is asked about every object, so any other class gets nullptr and is left to
    // other factories.
    if (className == "TitleButton"_L1 && object && object->isWidgetType()) {
        auto *button = static_cast<TitleButton *>(object);
        return new PressableAccessible(button, QAccessible::Button, [button] { button->press(); });
    }
    return nullptr;
}

} // namespace

QString TitleButton::stripPath(int face)
{
    return AppDir::shippedDataDir() + u"/images/标题按钮%1.png"_s.arg(face);
}

TitleButton::TitleButton(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    // A function-local static runs once, so the first button installs the factory and later
    // buttons do not install it again.
    static const bool accessible = [] {
        QAccessible::installFactory(titleButtonFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    nameWidget(this, name, caption);
    setFixedSize(Side, Side);
    setMouseTracking(true);
    // A missing strip leaves its face blank; the button still works.
    for (int face = 0; face < FaceCount; ++face) {
        const QPixmap strip(stripPath(face));
        if (strip.isNull())
            continue;
        // For example, an 84-pixel-wide strip gives four cells 21 pixels wide, taken left to right
        // in Cell order.
        const int width = strip.width() / CellCount;
        for (int cell = 0; cell < CellCount; ++cell)
            m_pictures[face][cell] = strip.copy(cell * width, 0, width, strip.height());
    }
    connect(&m_leaveTimer, &QTimer::timeout, this, &TitleButton::checkPointer);
    showFace();
}

void TitleButton::setValue(int value)
{
    m_value = value;
    emit valueChanged(value);
    showFace();
}

void TitleButton::press()
{
    if (isEnabled())
        emit Click();
}

void TitleButton::showFace()
{
    // A value outside 0 to 3 keeps the previous face. setValue(7) leaves the face as it was, while
    // Value() still returns 7.
    if (m_value >= 0 && m_value < FaceCount)
        m_face = m_value;
    showCell(isEnabled() ? Normal : Disabled);
}

void TitleButton::showCell(int cell)
{
    // Hover and Pressed are set again on every move, and an unchanged cell repaints nothing.
    if (m_cell == cell)
        return;
    m_cell = cell;
    update();
}

bool TitleButton::inside(QPoint pos) const
{
    return pos.x() >= 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height();
}

void TitleButton::paintEvent(QPaintEvent *)
{
    const QPixmap picture = shownPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), picture);
}

void TitleButton::mouseMoveEvent(QMouseEvent *event)
{
    // Restarted on every move, even outside the button. Only checkPointer stops it.
    TimeScale::start(m_leaveTimer, LeaveCheckMs);
    const QPoint pos = event->position().toPoint();
    // While a button is held, moves keep arriving when the pointer is off the widget. Those moves
    // raise no MouseMove and leave the look as it is.
    if (!inside(pos))
        return;
    emit MouseMove(event->buttons(), event->modifiers(), pos);
    showCell(event->buttons() & Qt::LeftButton ? Pressed : Hover);
}

void TitleButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    showCell(Pressed);
    emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TitleButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs three things: the press began here, it is the left button, and the release
    // lands inside. Dragging off before letting go gives no Click.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && inside(event->position().toPoint());
    m_pressed = false;
    // The look goes back to Normal even with the pointer still over the button; the next move
    // shows Hover again.
    showCell(Normal);
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (click)
        emit Click();
}

// QWidget's default handler would pass this to mousePressEvent, which would set m_pressed.
void TitleButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is no new press: its release
    // raises no second click.
}

void TitleButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        showCell(isEnabled() ? Normal : Disabled);
}

void TitleButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the button again resets the look to Normal or Disabled and drops any Hover or
    // Pressed left from before it was hidden.
    showFace();
}

void TitleButton::checkPointer()
{
    if (inside(mapFromGlobal(QCursor::pos())))
        return;
    m_leaveTimer.stop();
    emit PointerLeft();
    if (isEnabled())
        showCell(Normal);
}
