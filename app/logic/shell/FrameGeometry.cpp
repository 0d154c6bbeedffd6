/*
 * Computes window geometry in twips, with frame pieces in pixels at 15 twips each. arrange places
 * the background, border pieces, title buttons, status row, left column, scroll bars, main frame
 * and work area for a window size. It also decides from the visible views whether each scroll bar
 * shows. resize and move turn a mouse drag from an anchor into the window rectangles to apply and
 * the anchor to continue from. maximised gives the maximised window's rectangle.
 */
#include "logic/shell/FrameGeometry.h"

#include <algorithm>

namespace FrameGeometry {

namespace {

// Twips per pixel: a width of 9000 twips is 600 pixels.
constexpr int PerPixel = 15;

// Fixed places of the design (twips inside the background panel).
constexpr int ColumnTop = 1560;
constexpr int MainFrameLeft = 2880;
constexpr int WorkAreaInset = 10;
constexpr int BarThickness = 255;
constexpr int HScrollLeft = 5400;
// Between two status panes, as between the panes at 50, 3050 and 6050.
constexpr int StatusPaneGap = 100;

int atLeastZero(int value)
{
    return std::max(0, value);
}

} // namespace

// The shown part as a percentage of the whole, with up to 15 significant digits; shown 3000 of
// 6000 gives "50". A zero or negative whole counts as fully shown.
QString shareText(int shown, int whole)
{
    if (whole <= 0)
        return QStringLiteral("100");
    return QString::number(double(shown) / double(whole) * 100.0, 'g', 15);
}

Layout arrange(int width, int height, const std::array<ViewSize, 2> &views)
{
    const int W = width;
    const int H = height;
    const int w = W / PerPixel;
    const int h = H / PerPixel;
    const int t = FrameThickness;
    Layout layout;
    layout.background = QRect(0, 0, W, H);

    // Eight border pieces of thickness t, in order: top-left, top, top-right, left, right,
    // bottom-left, bottom, bottom-right. The edge lengths clamp at zero when the window is
    // narrower than two thicknesses.
    layout.framePixels = {QRect(0, 0, t, t),
                          QRect(t, 0, atLeastZero(w - 2 * t), t),
                          QRect(w - t, 0, t, t),
                          QRect(0, t, t, atLeastZero(h - 2 * t)),
                          QRect(w - t, t, t, atLeastZero(h - 2 * t)),
                          QRect(0, h - t, t, t),
                          QRect(t, h - t, atLeastZero(w - 2 * t), t),
                          QRect(w - t, h - t, t, t)};

    layout.titleButtonLeft = {W - 1060, W - 710, W - 360};
    layout.corner = QPoint(W - 380, H - 350);
    layout.statusTop = H - 350;
    for (int i = 0; i < 3; ++i)
        layout.statusPanes[i] =
            QRect(StatusPaneLeft[i], layout.statusTop, StatusPaneWidth, StatusPaneHeight);
    // The first pane, with the clock and the progress, takes the rest of the
    // row up to a gap before the grip.
    layout.statusPanes[0].setWidth(
        std::max(StatusPaneWidth, layout.corner.x() - StatusPaneLeft[0] - StatusPaneGap));
    layout.balloonTopPixels = h - 310;
    layout.assistantTop = H - 2600;

    layout.leftFrameHeight = atLeastZero(H - 1800 - 120);
    layout.leftPaneHeightPixels = atLeastZero(h - 413 - 8);

    // For H = 9000 the left frame is 9000 - 1920 = 7080 and the main frame 7080 - 293 = 6787.
    const int mainFrameHeight = atLeastZero(layout.leftFrameHeight - 30 - 255 - 8);
    layout.vScroll = QRect(W - 350, ColumnTop, BarThickness, mainFrameHeight);
    layout.hScroll = QRect(HScrollLeft, H - 620, 0, BarThickness);
    const int workAreaHeight = atLeastZero(mainFrameHeight - 50);

    int mainFrameWidth = atLeastZero(W - 3000 - 8);
    // Every visible view overwrites both bar decisions, so the last visible view decides them.
    // With no visible view the bars keep their defaults and the frame keeps the full width.
    for (const ViewSize &view : views) {
        if (!view.visible)
            continue;
        // A view that fills the work area never gets a bar.
        const bool tall = !view.fillsWorkArea && view.height >= workAreaHeight;
        layout.vBar.shown = tall;
        if (tall) {
            layout.vBar.largeChange = shareText(workAreaHeight, view.height);
            // A vertical bar narrows the frame by its thickness before the width test, so that bar
            // can bring on the horizontal one.
            mainFrameWidth = atLeastZero(W - 3000 - BarThickness - 8);
        } else {
            mainFrameWidth = atLeastZero(W - 3000 - 8);
        }
        const int workAreaWidth = atLeastZero(mainFrameWidth - 50);
        const bool wide = !view.fillsWorkArea && view.width >= workAreaWidth;
        layout.hBar.shown = wide;
        if (wide)
            layout.hBar.largeChange = shareText(workAreaWidth, view.width);
    }
    layout.hScroll.setWidth(atLeastZero(mainFrameWidth - 2520));
    layout.mainFrame = QRect(MainFrameLeft, ColumnTop, mainFrameWidth, mainFrameHeight);
    layout.workArea = QRect(MainFrameLeft + WorkAreaInset, ColumnTop + WorkAreaInset,
                            atLeastZero(mainFrameWidth - 50), workAreaHeight);
    layout.viewButtonTop = H - 600;
    layout.toolbarBandWidth = atLeastZero(W - 240);
    layout.toolbarWidth = atLeastZero(W - 500);
    return layout;
}

// A maximised window gets no steps. Each axis is applied on its own and adds its own step,
// horizontal first. The anchor moves only on an axis that changed, so a move refused by the
// minimum size keeps measuring from the old anchor. Example: a right edge 800 wide dragged by dx =
// 40 gives one step 840 wide.
Drag resize(const QRect &window, Piece piece, QPoint pos, QPoint anchor, bool maximised)
{
    Drag drag{{}, anchor};
    if (maximised)
        return drag;
    QRect g = window;
    const int dx = pos.x() - anchor.x();
    const int dy = pos.y() - anchor.y();

    const bool across = dx != 0;
    const bool along = dy != 0;
    const bool left = piece == Piece::Left || piece == Piece::TopLeft || piece == Piece::BottomLeft;
    const bool right =
        piece == Piece::Right || piece == Piece::TopRight || piece == Piece::BottomRight;
    const bool top = piece == Piece::Top || piece == Piece::TopLeft || piece == Piece::TopRight;
    const bool bottom =
        piece == Piece::Bottom || piece == Piece::BottomLeft || piece == Piece::BottomRight;

    // The horizontal part comes first; each part is tested on its own. A part
    // the mouse did not move changes nothing and is left out.
    if (across && right && g.width() + dx >= MinimumWidth) {
        g.setWidth(g.width() + dx);
        drag.steps << g;
        drag.anchor.setX(pos.x());
    } else if (across && left && g.width() - dx >= MinimumWidth) {
        const int newWidth = g.width() - dx;
        // Dragging the left edge moves it by dx and takes dx off the width, so the right edge
        // stays put.
        g.moveLeft(g.left() + dx);
        g.setWidth(newWidth);
        drag.steps << g;
        drag.anchor.setX(pos.x());
    }
    if (along && bottom && g.height() + dy >= MinimumHeight) {
        g.setHeight(g.height() + dy);
        drag.steps << g;
        drag.anchor.setY(pos.y());
    } else if (along && top && g.height() - dy >= MinimumHeight) {
        const int newHeight = g.height() - dy;
        g.moveTop(g.top() + dy);
        g.setHeight(newHeight);
        drag.steps << g;
        drag.anchor.setY(pos.y());
    }
    return drag;
}

// Gives at most one step, the window shifted by the mouse offset, and the anchor moves up to the
// mouse.
Drag move(const QRect &window, QPoint pos, QPoint anchor, bool maximised)
{
    Drag drag{{}, anchor};
    if (maximised || pos == anchor)
        return drag;
    drag.steps << window.translated(pos - anchor);
    drag.anchor = pos;
    return drag;
}

// Insets 60 at the top and left and takes 100 off each size, leaving 40 at the right and bottom:
// an available area of 1920 by 1080 at the origin gives (60, 60), 1820 by 980.
QRect maximised(const QRect &available)
{
    return QRect(available.left() + 60, available.top() + 60, available.width() - 100,
                 available.height() - 100);
}

} // namespace FrameGeometry
