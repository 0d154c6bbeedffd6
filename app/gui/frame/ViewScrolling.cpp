/*
 * Owns the view's two scroll bars. It places them from the frame layout and moves the report view
 * in proportion to their values. It also lets the form area's scroll bars follow them and hands
 * wheel input to a router over these bars and the two person scrollers. The scrolling arithmetic
 * uses the work area stored by the last call to place.
 */
#include "gui/frame/ViewScrolling.h"

#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/ScrollFollower.h"
#include "gui/widgets/WheelRouter.h"
#include "logic/base/Names.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {
constexpr int px(int twips)
{
    return Twips::toPixels(twips);
}
} // namespace

ViewScrolling::ViewScrolling(QWidget *parent, QFrame &reportView)
    : QObject(parent), m_reportView(reportView)
{
    m_vertical = new ScrollBar(Qt::Vertical, u"VScroll1"_s, u"视图垂直滚动条"_s, parent);
    m_horizontal = new ScrollBar(Qt::Horizontal, u"HScroll1"_s, u"视图水平滚动条"_s, parent);
    // Hidden until place finds a document open and a layout that shows them.
    m_vertical->hide();
    m_horizontal->hide();
    connect(m_vertical, &ScrollBar::Change, this, &ViewScrolling::scrollDown);
    connect(m_horizontal, &ScrollBar::Change, this, &ViewScrolling::scrollAcross);
}

void ViewScrolling::followForm(const QScrollArea &formArea)
{
    // The form area's own bars are driven from the view bars, one follower per direction.
    m_formFollowers = {new ScrollFollower(*m_vertical, *formArea.verticalScrollBar(), this),
                       new ScrollFollower(*m_horizontal, *formArea.horizontalScrollBar(), this)};
}

void ViewScrolling::routeWheel(QWidget &window, ScrollBar &formScroller, ScrollBar &reportScroller)
{
    // Parented to the window, which owns it.
    m_wheelRouter = new WheelRouter(&window);
    m_wheelRouter->setBar(WheelRouter::ViewVertical, m_vertical);
    m_wheelRouter->setBar(WheelRouter::ViewHorizontal, m_horizontal);
    m_wheelRouter->setBar(WheelRouter::FormPersons, &formScroller);
    m_wheelRouter->setBar(WheelRouter::ReportPersons, &reportScroller);
}

void ViewScrolling::place(const FrameGeometry::Layout &layout, bool document, bool formShown)
{
    m_workArea = layout.workArea;
    m_vertical->setGeometry(Twips::toPixels(layout.vScroll));
    m_horizontal->setGeometry(Twips::toPixels(layout.hScroll));
    for (ScrollFollower *follower : m_formFollowers) {
        // Followers act only while the form is shown.
        if (follower)
            follower->setEnabled(formShown);
    }
    const std::array<std::pair<ScrollBar *, const FrameGeometry::ViewBar *>, 2> bars = {
        std::pair{m_vertical, &layout.vBar}, std::pair{m_horizontal, &layout.hBar}};
    for (const auto &[bar, place] : bars) {
        if (place->shown) {
            bar->setLargeChange(place->largeChange);
            // Each call to place puts a bar that the layout shows back at its start.
            bar->setValue(0);
        }
        // A bar the layout hides keeps its old value and step; either bar shows only while a
        // document is open.
        bar->setVisible(place->shown && document);
    }
}

// value acts as hundredths of the way from top 0 to the place where the view's bottom meets the
// work area's bottom. Example: a 6000-twip work area, a 9000-twip view and value 50 give 50 ×
// -3000 / 100 = -1500 twips.
void ViewScrolling::scrollDown(int value)
{
    // Only the report view moves; the data-edit view's form follows the bar.
    if (!m_reportView.isHidden())
        m_reportView.move(
            m_reportView.x(),
            px(value * (m_workArea.height() - m_reportView.height() * Twips::PerPixel) / 100));
}

// The same proportion across the width: at 0 the left edges meet, and at 100 the right edges.
void ViewScrolling::scrollAcross(int value)
{
    // The report's control bar is part of its view and goes sideways with it.
    if (!m_reportView.isHidden())
        m_reportView.move(
            px(value * (m_workArea.width() - m_reportView.width() * Twips::PerPixel) / 100),
            m_reportView.y());
}
