#pragma once

#include "logic/shell/FrameGeometry.h"

#include <QObject>
#include <array>

class QFrame;
class QScrollArea;
class QWidget;
class ScrollBar;
class ScrollFollower;
class WheelRouter;

// The work area's scroll bars VScroll1 and HScroll1 and the mouse wheel.
// The bars move the report view inside the work area; the record form
// scrolls inside the data-edit view, and the bars drive it and follow it.
// The wheel turns whichever scroll bar took the focus last.
class ViewScrolling : public QObject
{
    Q_OBJECT
public:
    // The bars are made on parent (the window's background); reportView is
    // the data-application view they move.
    ViewScrolling(QWidget *parent, QFrame &reportView);

    ScrollBar *vertical() const { return m_vertical; }
    ScrollBar *horizontal() const { return m_horizontal; }
    WheelRouter *wheelRouter() const { return m_wheelRouter; }

    // The record form's scrolled area, which the bars drive and follow.
    void followForm(const QScrollArea &formArea);
    // The wheel over window turns the view bars or the two record scrollers.
    void routeWheel(QWidget &window, ScrollBar &formScroller, ScrollBar &reportScroller);
    // After a layout: the bars' places and shares, back at 0; shown only
    // with a document. The form is followed while it is on show.
    void place(const FrameGeometry::Layout &layout, bool document, bool formShown);

private:
    void scrollDown(int value);
    void scrollAcross(int value);

    QFrame &m_reportView;
    ScrollBar *m_vertical;
    ScrollBar *m_horizontal;
    WheelRouter *m_wheelRouter = nullptr;
    std::array<ScrollFollower *, 2> m_formFollowers{};
    // The work area in twips, as the last layout placed it.
    QRect m_workArea;
};
