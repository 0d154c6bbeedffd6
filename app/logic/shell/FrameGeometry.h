#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

// The main window's arithmetic, free of widgets: where every region stands
// for a window of a given width and height, how the drawn frame resizes and
// moves the window, and where the window goes when maximised. Window places
// and sizes are in twips unless a name says pixels.
namespace FrameGeometry {

constexpr int MinimumWidth = 7000;
constexpr int MinimumHeight = 6800;
// The restored window as designed; it starts maximised and returns here.
constexpr QRect DesignGeometry(1200, 900, 12000, 7000);
// The drawn frame is this many pixels thick on every side.
constexpr int FrameThickness = 3;
// The title bar across the top and where its caption is drawn.
constexpr int TitleHeight = 420;
constexpr QPoint CaptionPosition(500, 100);

// The status row: three panes Picture状态1, 状态2 and 状态3, each at least
// this wide and this high; the first reaches on to the resize grip.
constexpr int StatusPaneWidth = 2900;
constexpr int StatusPaneHeight = 300;
constexpr std::array<int, 3> StatusPaneLeft = {6050, 3050, 50};

// The eight frame pieces Picture左上 … Picture右下, in the order they are placed.
enum class Piece { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };
constexpr int PieceCount = 8;

// A view inside the work area. The data-edit view scrolls its form itself and
// fills the work area; the data-application view has the size of its page.
struct ViewSize
{
    bool visible = false;
    bool fillsWorkArea = false;
    int width = 0;
    int height = 0;
};

// One of the two view scroll bars after a layout.
struct ViewBar
{
    bool shown = false;
    // The visible share in percent, as the text the bar's LargeChange takes.
    QString largeChange;
};

struct Layout
{
    QRect background;
    // Picture左上, 上, 右上, 左, 右, 左下, 下, 右下 in window pixels.
    std::array<QRect, PieceCount> framePixels;
    // Left of xpmin, xpmr and xpclose.
    std::array<int, 3> titleButtonLeft{};
    // Picture角 and the status panes.
    QPoint corner;
    int statusTop = 0;
    // Picture状态1, 状态2 and 状态3. None is ever narrower than
    // StatusPaneWidth: on a narrow window the first runs past the edge
    // rather than vanish.
    std::array<QRect, 3> statusPanes;
    int balloonTopPixels = 0;
    int assistantTop = 0;
    int leftFrameHeight = 0;
    int leftPaneHeightPixels = 0;
    // Shape主框 (its left and top are fixed) and the work area inside it.
    QRect mainFrame;
    QRect workArea;
    // VScroll1 and HScroll1 places and what they show.
    QRect vScroll;
    QRect hScroll;
    ViewBar vBar;
    ViewBar hBar;
    int viewButtonTop = 0;
    int toolbarBandWidth = 0;
    int toolbarWidth = 0;
};

// Places every region of a window width × height twips showing views.
// Sizes that would come out negative on a tiny window are 0.
Layout arrange(int width, int height, const std::array<ViewSize, 2> &views);

// The visible share shown / whole × 100 as text, the way LargeChange reads it.
QString shareText(int shown, int whole);

// A drag on a frame piece from anchor to pos (both in twips, in one
// coordinate system that stays put while the window changes). Each accepted
// part of the drag is one step: the window's new geometry, after which the
// window is laid out again. The anchor follows every accepted part, so a
// part refused below the minimum waits until the mouse comes back.
struct Drag
{
    QList<QRect> steps;
    QPoint anchor;
};
Drag resize(const QRect &window, Piece piece, QPoint pos, QPoint anchor, bool maximised);

// A drag on the title bar: the window follows the mouse while restored.
Drag move(const QRect &window, QPoint pos, QPoint anchor, bool maximised);

// The maximised window inside the screen's available area (both in twips).
QRect maximised(const QRect &available);

} // namespace FrameGeometry
