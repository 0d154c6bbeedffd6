/*
 * Draws a scroll bar out of plain widgets: a track, an arrow box with a painted arrow at each end,
 * and a thumb. A QScrollBar hidden under the track holds the value, range, steps and keyboard
 * focus. eventFilter catches mouse events on the drawn parts and turns them into value changes or
 * thumb moves. The holder's valueChanged emits Change and starts a short single-shot timer that
 * places the thumb from the value, and each end has a timer that repeats a held arrow. Lengths
 * stay in twips until a geometry is set, and the ScrollGeometry functions map between values and
 * thumb positions.
 */
#include "gui/widgets/ScrollBar.h"

#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"
#include "logic/base/TimeScale.h"
#include "logic/shell/ScrollGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;
namespace Geometry = ScrollGeometry;

namespace {

const QColor TrackColour(245, 244, 237);
const QColor BoxColour(236, 233, 216);
const QColor MarkColour(148, 160, 113);

constexpr int FollowUpMs = 50;
constexpr int RepeatMs = 1;

// Geometry is worked out in twips throughout and turned into pixels only here, at the last step.
int px(int twips)
{
    return Twips::toPixels(twips);
}

// An arrow picture: its square in the mark colour with a light triangle
// pointing along the bar.
class ArrowPicture : public QWidget
{
public:
    ArrowPicture(Qt::ArrowType direction, QWidget *parent) : QWidget(parent), m_direction(direction)
    {
        fillBackground(this, MarkColour);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TrackColour);
        // The triangle fills the middle 40% of the square, 30% in from every side: a 20-pixel
        // square gives a box from 6 to 14 pixels.
        const QRectF r =
            QRectF(rect()).adjusted(width() * 0.3, height() * 0.3, -width() * 0.3, -height() * 0.3);
        QPolygonF triangle;
        switch (m_direction) {
        case Qt::UpArrow:
            triangle << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight();
            break;
        case Qt::DownArrow:
            triangle << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom());
            break;
        case Qt::LeftArrow:
            triangle << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight();
            break;
        // Every direction other than up, down and left points right.
        default:
            triangle << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
            break;
        }
        painter.drawPolygon(triangle);
    }

private:
    Qt::ArrowType m_direction;
};

QWidget *panel(QWidget *parent, const QString &name, const QString &label, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    nameWidget(widget, name, label);
    fillBackground(widget, colour);
    return widget;
}

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, const QString &objectName,
                     const QString &accessibleName, QWidget *parent)
    : QWidget(parent), m_orientation(orientation),
      m_thumbLength(orientation == Qt::Vertical ? Geometry::VerticalThumb
                                                : Geometry::HorizontalThumb)
{
    nameWidget(this, objectName, accessibleName);
    const bool vertical = orientation == Qt::Vertical;
    const QString bar = vertical ? u"垂直滚动条"_s : u"水平滚动条"_s;
    const QString startName = vertical ? u"上"_s : u"左"_s;
    const QString endName = vertical ? u"下"_s : u"右"_s;

    // The holder is the real slider; the drawn parts only show its state and feed it changes.
    m_holder = new QScrollBar(orientation, this);
    nameWidget(m_holder, vertical ? u"VScroll"_s : u"HScroll"_s, accessibleName);
    m_holder->setRange(Geometry::Minimum, Geometry::Maximum);
    m_holder->setSingleStep(Geometry::SmallChange);
    m_holder->setPageStep(vertical ? Geometry::VerticalLargeChange
                                   : Geometry::HorizontalLargeChange);
    m_holder->setValue(vertical ? Geometry::Maximum : Geometry::Minimum);
    // Kept on screen but out of sight under the track, so that it can take
    // the focus and the keys.
    m_holder->setFocusPolicy(Qt::StrongFocus);
    // It is one pixel in the corner, and the track and arrow boxes, created after it, are stacked
    // above it and cover it.
    m_holder->setGeometry(0, 0, 1, 1);
    // Its focus arrivals and key presses pass through eventFilter, so the keys follow this bar's
    // own mapping.
    m_holder->installEventFilter(this);
    // Focus given to the ScrollBar itself goes to the holder.
    setFocusProxy(m_holder);

    m_track = panel(this, u"Picture"_s + bar, accessibleName, TrackColour);
    const std::array<QString, 2> ends{startName, endName};
    const std::array<Qt::ArrowType, 2> directions = vertical
                                                        ? std::array{Qt::UpArrow, Qt::DownArrow}
                                                        : std::array{Qt::LeftArrow, Qt::RightArrow};
    // Start and Finish index each two-element array, so each pass builds one end with its matching
    // name part and arrow direction.
    for (int end : {Start, Finish}) {
        m_arrowBoxes[end] =
            panel(this, u"Picture"_s + bar + ends[end] + u'0', accessibleName, BoxColour);
        m_arrows[end] = new ArrowPicture(directions[end], m_arrowBoxes[end]);
        nameWidget(m_arrows[end], u"Picture"_s + bar + ends[end], accessibleName);
        // Centres the arrow in the box's square: with Across 240 and ArrowImage 120 the inset is
        // 60 twips on each side.
        const int inset = px((Geometry::Across - Geometry::ArrowImage) / 2);
        m_arrows[end]->setGeometry(inset, inset, px(Geometry::ArrowImage),
                                   px(Geometry::ArrowImage));
        // The arrow and its box are both watched: the arrow starts and stops the repeat, while the
        // box around it only takes the focus.
        m_arrows[end]->installEventFilter(this);
        m_arrowBoxes[end]->installEventFilter(this);

        m_repeat[end] = new QTimer(this);
        m_repeat[end]->setObjectName(u"Timer"_s + bar + ends[end]);
        TimeScale::setInterval(*m_repeat[end], RepeatMs);
        // The lambda captures the loop's int and casts it back, so each timer steps its own end.
        connect(m_repeat[end], &QTimer::timeout, this,
                [this, end] { arrowTick(static_cast<End>(end)); });
    }
    m_thumb = panel(this, u"Picture"_s + bar + u"滑块"_s, accessibleName, MarkColour);
    // Tracking lets eventFilter see moves with no button held, which record the grab point before
    // a drag begins.
    m_thumb->setMouseTracking(true);
    m_thumb->installEventFilter(this);
    m_track->installEventFilter(this);
    // The thumb is created after the arrow boxes and would stack above them; raising the boxes
    // keeps the thumb sliding under the ends.
    m_arrowBoxes[Start]->raise();
    m_arrowBoxes[Finish]->raise();

    m_followUp = new QTimer(this);
    m_followUp->setObjectName(u"Timer"_s + bar + u"辅助"_s);
    m_followUp->setSingleShot(true);
    TimeScale::setInterval(*m_followUp, FollowUpMs);
    // The thumb follows a value change only after FollowUpMs without another one, since each
    // change restarts this single-shot timer, so a burst of key steps moves it once.
    connect(m_followUp, &QTimer::timeout, this, &ScrollBar::placeThumbFromValue);
    connect(m_holder, &QScrollBar::valueChanged, this, [this](int value) {
        m_followUp->start();
        emit Change(value);
    });

    if (vertical) {
        setFixedWidth(px(Geometry::Across));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setFixedHeight(px(Geometry::Across));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The first placement uses the size known now; showEvent places the thumb again once the
    // layout has given the bar its length.
    resizeStep();
    placeThumbFromValue();
}

int ScrollBar::Value() const
{
    return m_holder->value();
}

void ScrollBar::setValue(int value)
{
    // A value that Geometry::isValue rejects is dropped, but the layout is refreshed either way.
    if (Geometry::isValue(value))
        m_holder->setValue(value);
    resizeStep();
}

void ScrollBar::setLargeChange(const QString &percentText)
{
    // The thumb length is fixed here from the current track length; resizeStep keeps it and moves
    // only the track and ends.
    const int change = Geometry::largeChange(percentText);
    m_holder->setPageStep(change);
    m_thumbLength = Geometry::thumbLength(trackLength(), change);
    resizeStep();
}

QSize ScrollBar::sizeHint() const
{
    // Six bar thicknesses long and one thick, turned for the vertical bar.
    const QSize size(px(6 * Geometry::Across), px(Geometry::Across));
    return m_orientation == Qt::Vertical ? size.transposed() : size;
}

QWidget *ScrollBar::holder() const
{
    return m_holder;
}

int ScrollBar::trackLength() const
{
    // The bar's pixel length in twips: with 15 twips per pixel, 200 pixels is 3000 twips.
    return (m_orientation == Qt::Vertical ? height() : width()) * Twips::PerPixel;
}

int ScrollBar::along(const QPoint &pixels) const
{
    return (m_orientation == Qt::Vertical ? pixels.y() : pixels.x()) * Twips::PerPixel;
}

QRect ScrollBar::across(int startTwips, int lengthTwips, int insetTwips, int thicknessTwips) const
{
    // Turned for the vertical bar: along runs down, across runs right.
    if (m_orientation == Qt::Vertical)
        return QRect(px(insetTwips), px(startTwips), px(thicknessTwips), px(lengthTwips));
    return QRect(px(startTwips), px(insetTwips), px(lengthTwips), px(thicknessTwips));
}

// Fits the track and the end arrow to the bar's length; the thumb keeps its
// start.
void ScrollBar::resizeStep()
{
    const int length = trackLength();
    m_track->setGeometry(across(0, length, 0, Geometry::Across));
    m_arrowBoxes[Start]->setGeometry(across(0, Geometry::ArrowBoxLength, 0, Geometry::Across));
    // The finish box starts one thickness before the end of the bar and sits flush with it when
    // ArrowBoxLength equals Across.
    m_arrowBoxes[Finish]->setGeometry(
        across(length - Geometry::Across, Geometry::ArrowBoxLength, 0, Geometry::Across));
    // The thumb keeps its old start; it is not recomputed from the value here.
    placeThumb(m_thumbStart);
}

void ScrollBar::placeThumb(int start)
{
    m_thumbStart = start;
    m_thumb->setGeometry(across(start, m_thumbLength, Geometry::ThumbInset, Geometry::ThumbAcross));
}

void ScrollBar::placeThumbFromValue()
{
    // Stopping the follow-up timer first means a pending timeout will not place the thumb a second
    // time.
    m_followUp->stop();
    placeThumb(Geometry::thumbStart(trackLength(), m_thumbLength, Value()));
}

void ScrollBar::takeFocus()
{
    // A holder that already has the focus gets no new FocusIn, so the signal is sent here;
    // otherwise the FocusIn caught in eventFilter sends it.
    if (m_holder->hasFocus())
        emit focusReceived();
    else
        m_holder->setFocus(Qt::MouseFocusReason);
}

void ScrollBar::arrowTick(End end)
{
    const int value = Value();
    // The repeat stops on the tick that takes the last step: with Maximum 100, a tick at 99 stops
    // the timer and still sets 100.
    if (value == (end == Finish ? Geometry::Maximum - 1 : Geometry::Minimum + 1))
        m_repeat[end]->stop();
    setValue(end == Finish ? value + 1 : value - 1);
    // Placed at once, so a held arrow moves the thumb on every tick rather than after the
    // follow-up delay.
    placeThumbFromValue();
}

void ScrollBar::arrowPressed(End end, bool down)
{
    // A pressed box shows the mark colour until the release.
    fillBackground(m_arrowBoxes[end], down ? MarkColour : BoxColour);
    if (down) {
        m_repeat[end]->start();
        takeFocus();
    } else {
        m_repeat[end]->stop();
    }
}

// Left and up step back, right and down forward, in either orientation; the
// page keys by the large change.
bool ScrollBar::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // triggerAction moves by the holder's single or page step, keeps the value in range and
        // emits valueChanged, which starts the thumb follow-up.
        m_holder->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_holder->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        m_holder->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        m_holder->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    default:
        // Unhandled keys are not consumed and reach the QScrollBar's own key handling.
        return false;
    }
}

bool ScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_holder) {
        if (event->type() == QEvent::FocusIn)
            emit focusReceived();
        else if (event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent *>(event)->key());
        // Returning false lets FocusIn and every other holder event through to the holder.
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A double click counts as a press, so a quick second click on an arrow starts the repeat
    // again.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool left = mouse->button() == Qt::LeftButton;

    for (int end : {Start, Finish}) {
        if (watched == m_arrows[end]) {
            if (left && (press || type == QEvent::MouseButtonRelease))
                arrowPressed(static_cast<End>(end), press);
            // The arrow consumes every mouse event, but only a left press or release changes the
            // repeat.
            return true;
        }
        // A press on the box outside the arrow only takes the focus; it does not step.
        if (watched == m_arrowBoxes[end]) {
            if (press)
                takeFocus();
            return true;
        }
    }
    if (watched == m_track) {
        if (press && left) {
            const int length = trackLength();
            // clickedStart gives the thumb a new start from the click position and the old start,
            // and the value is then derived from that start.
            placeThumb(Geometry::clickedStart(along(mouse->position().toPoint()), m_thumbStart,
                                              m_thumbLength));
            setValue(Geometry::valueAt(length, m_thumbLength, m_thumbStart));
            takeFocus();
        }
        return true;
    }
    if (watched == m_thumb) {
        const int position = along(mouse->position().toPoint());
        // Hover moves record the grab point in the thumb's own coordinates.
        if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
            m_grab = position;
        } else if (press) {
            takeFocus();
        } else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            const int length = trackLength();
            // The thumb moves with each accepted drag step, so position minus grab is the movement
            // since the last placement: a grab at 300 and a move to 450 take a start of 600 to
            // 750.
            const int start = m_thumbStart + position - m_grab;
            if (Geometry::dragAllowed(length, m_thumbLength, start)) {
                setValue(Geometry::valueAt(length, m_thumbLength, m_thumbStart));
                placeThumb(start);
            }
        }
        // The thumb consumes all of its mouse events.
        return true;
    }
    return false;
}

void ScrollBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeStep();
}

// The thumb first stands where the value puts it on the bar's laid-out length.
void ScrollBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed only on the first show; later shows keep the thumb where it is.
    if (!m_placedOnShow) {
        m_placedOnShow = true;
        placeThumbFromValue();
    }
}
