/*
 * Checks the window-frame arithmetic of FrameGeometry, which works in twips at 15 per pixel:
 * arrange places every region of a window of a given size for the two view slots, resize and move
 * turn a mouse position into the rectangles to apply in order plus the anchor for the next call,
 * and maximised fits the window into a screen's available area. The drag functions keep no state
 * between calls; the caller carries the rectangle and anchor from one call to the next, as
 * refusedDragWaitsForTheMouse does.
 */
#include "logic/shell/FrameGeometry.h"

#include <QTest>

using FrameGeometry::Piece;
using FrameGeometry::ViewSize;
using Rects = QList<QRect>;
using namespace Qt::StringLiterals;

// Registered so resize_data can keep a Piece in a column.
Q_DECLARE_METATYPE(Piece)

namespace {

// The data-edit view, which fills the work area, shown alone.
std::array<ViewSize, 2> editView()
{
    // The first slot is visible and fills the work area; the second stays at its default and is
    // not visible.
    return {ViewSize{.visible = true, .fillsWorkArea = true}, ViewSize{}};
}

// Only the second slot shows, at a size in twips; whether scroll bars appear depends on how that
// size compares with the work area.
std::array<ViewSize, 2> applicationView(int width, int height)
{
    return {ViewSize{}, ViewSize{.visible = true, .width = width, .height = height}};
}

} // namespace

class TestFrameGeometry : public QObject
{
    Q_OBJECT

private slots:
    // At 15000 by 9000 twips, 15 per pixel, the frame is 1000 by 600 pixels in eight pieces 3
    // pixels thick: 3 by 3 corners and edges 1000 - 2 * 3 = 994 long. The work area sits 10 twips
    // inside the main frame and 50 smaller each way (11992 to 11942, 6787 to 6737), and the
    // filling edit view needs no scroll bar.
    void regionsFollowTheWindowSize()
    {
        const auto layout = FrameGeometry::arrange(15000, 9000, editView());
        QCOMPARE(layout.background, QRect(0, 0, 15000, 9000));
        // 1000 × 600 pixels.
        const std::array<QRect, 8> frame = {QRect(0, 0, 3, 3),     QRect(3, 0, 994, 3),
                                            QRect(997, 0, 3, 3),   QRect(0, 3, 3, 594),
                                            QRect(997, 3, 3, 594), QRect(0, 597, 3, 3),
                                            QRect(3, 597, 994, 3), QRect(997, 597, 3, 3)};
        QCOMPARE(layout.framePixels, frame);
        QCOMPARE(layout.titleButtonLeft, (std::array<int, 3>{13940, 14290, 14640}));
        QCOMPARE(layout.corner, QPoint(14620, 8650));
        QCOMPARE(layout.statusTop, 8650);
        QCOMPARE(layout.balloonTopPixels, 290);
        QCOMPARE(layout.assistantTop, 6400);
        QCOMPARE(layout.leftFrameHeight, 7080);
        QCOMPARE(layout.leftPaneHeightPixels, 179);
        QCOMPARE(layout.mainFrame, QRect(2880, 1560, 11992, 6787));
        QCOMPARE(layout.workArea, QRect(2890, 1570, 11942, 6737));
        QCOMPARE(layout.vScroll, QRect(14650, 1560, 255, 6787));
        QCOMPARE(layout.hScroll, QRect(5400, 8380, 9472, 255));
        QVERIFY(!layout.vBar.shown);
        QVERIFY(!layout.hBar.shown);
        QCOMPARE(layout.viewButtonTop, 8400);
        QCOMPARE(layout.toolbarBandWidth, 14760);
        QCOMPARE(layout.toolbarWidth, 14500);
    }

    // Picture状态3, 2 and 1 at 50, 3050 and 6050 on the bottom row; the
    // first reaches on towards the grip, and none gets narrower than a pane.
    void statusPanes_data()
    {
        // The first pane ends 480 twips short of the right edge: 6050 + 8470 = 14520 for 15000. At
        // 9330 that would leave 2800, below a pane's 2900, so it stays 2900, as at the minimum
        // width and below it.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("firstWidth");
        QTest::newRow("wide") << 15000 << 8470;
        QTest::newRow("622 pixels") << 9330 << 2900;
        QTest::newRow("the minimum") << FrameGeometry::MinimumWidth << 2900;
        QTest::newRow("tiny") << 1000 << 2900;
    }
    void statusPanes()
    {
        QFETCH(int, width);
        QFETCH(int, firstWidth);
        const auto layout = FrameGeometry::arrange(width, 9000, editView());
        // Each pane is 300 high at the status row's top of 8650, so the row ends 50 above the 9000
        // window.
        QCOMPARE(layout.statusPanes[0], QRect(6050, 8650, firstWidth, 300));
        QCOMPARE(layout.statusPanes[1], QRect(3050, 8650, 2900, 300));
        QCOMPARE(layout.statusPanes[2], QRect(50, 8650, 2900, 300));
    }

    void viewBars_data()
    {
        // The vertical bar shows once the view is at least as high as the 6737 work area (6736 no,
        // 6737 yes); its share is work-area height over view height in percent, compared as text,
        // e.g. 6737 / 7000 = 96.2428571428571.
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<bool>("vShown");
        QTest::addColumn<QString>("vShare");
        QTest::addColumn<int>("mainFrameWidth");
        QTest::addColumn<bool>("hShown");
        QTest::addColumn<QString>("hShare");
        // Window 15000 × 9000: work area 6737 high; main frame 11992 wide
        // (work area 11942) without the vertical bar, 11737 (11687) with it.
        QTest::newRow("short and narrow")
            << 8000 << 6000 << false << QString() << 11992 << false << QString();
        QTest::newRow("short, as high as less one twip")
            << 8000 << 6736 << false << QString() << 11992 << false << QString();
        QTest::newRow("exactly as high")
            << 8000 << 6737 << true << u"100"_s << 11737 << false << QString();
        QTest::newRow("tall") << 8000 << 13474 << true << u"50"_s << 11737 << false << QString();
        QTest::newRow("tall, a share in decimals")
            << 8000 << 7000 << true << u"96.2428571428571"_s << 11737 << false << QString();
        // 11942 / 23884 gives 50. In the row after, 11700 fits the 11942 work area but not the
        // 11687 left once the vertical bar shows, so both bars appear: 11687 / 11700 gives
        // 99.8888888888889 and 6737 / 9000 gives 74.8555555555556.
        QTest::newRow("wide only")
            << 23884 << 6000 << false << QString() << 11992 << true << u"50"_s;
        // The vertical bar narrows the work area, so the width test sees 11687.
        QTest::newRow("tall makes it wide") << 11700 << 9000 << true << u"74.8555555555556"_s
                                            << 11737 << true << u"99.8888888888889"_s;
    }

    void viewBars()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, viewHeight);
        const auto layout =
            FrameGeometry::arrange(15000, 9000, applicationView(viewWidth, viewHeight));
        QTEST(layout.vBar.shown, "vShown");
        QTEST(layout.mainFrame.width(), "mainFrameWidth");
        QTEST(layout.hBar.shown, "hShown");
        QFETCH(bool, vShown);
        QFETCH(bool, hShown);
        // A share is only checked for a shown bar; the rows leave a hidden bar's share empty.
        if (vShown)
            QTEST(layout.vBar.largeChange, "vShare");
        if (hShown)
            QTEST(layout.hBar.largeChange, "hShare");
        // These hold for every row: the work area 50 narrower than the main frame, the horizontal
        // bar 2520 narrower, and the vertical bar as tall as the main frame.
        QCOMPARE(layout.workArea.width(), layout.mainFrame.width() - 50);
        QCOMPARE(layout.hScroll.width(), layout.mainFrame.width() - 2520);
        QCOMPARE(layout.vScroll.height(), layout.mainFrame.height());
    }

    void shortViewWidensTheMainFrame()
    {
        const auto tall = FrameGeometry::arrange(15000, 9000, applicationView(5000, 20000));
        const auto shortView = FrameGeometry::arrange(15000, 9000, applicationView(5000, 2000));
        QVERIFY(tall.vBar.shown);
        QVERIFY(!shortView.vBar.shown);
        // The vertical bar's 255 twips go back to the main frame when the view is short enough not
        // to need it.
        QCOMPARE(shortView.mainFrame.width() - tall.mainFrame.width(), 255);
    }

    void resize_data()
    {
        QTest::addColumn<Piece>("piece");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<Rects>("steps");
        QTest::addColumn<QPoint>("newAnchor");
        // g is the window before the drag and a the mouse point the drag last took; each row moves
        // the mouse to pos, so the change is pos - a, e.g. on the right edge 400 - 100 = 300 gives
        // width 9300.
        const QRect g(1500, 900, 9000, 8000);
        const QPoint a(100, 200);
        QTest::newRow("right edge grows")
            << Piece::Right << g << QPoint(400, 200) << a << false
            << Rects{QRect(1500, 900, 9300, 8000)} << QPoint(400, 200);
        QTest::newRow("right edge to exactly 7000")
            << Piece::Right << g << QPoint(-1900, 200) << a << false
            << Rects{QRect(1500, 900, 7000, 8000)} << QPoint(-1900, 200);
        // -1915 - 100 = -2015 would leave 6985 wide, below 7000, so no step is taken and the
        // anchor stays at a.
        QTest::newRow("right edge stops above 7000")
            << Piece::Right << g << QPoint(-1915, 200) << a << false << Rects{} << a;
        QTest::newRow("left edge moves the left")
            << Piece::Left << g << QPoint(400, 200) << a << false
            << Rects{QRect(1800, 900, 8700, 8000)} << QPoint(400, 200);
        // 2200 - 100 = 2100 moves the left edge in and would leave 6900 wide, so it is refused.
        QTest::newRow("left edge stops above 7000")
            << Piece::Left << g << QPoint(2200, 200) << a << false << Rects{} << a;
        QTest::newRow("bottom edge") << Piece::Bottom << g << QPoint(100, 500) << a << false
                                     << Rects{QRect(1500, 900, 9000, 8300)} << QPoint(100, 500);
        QTest::newRow("bottom edge stops above 6800")
            << Piece::Bottom << g << QPoint(100, -1100) << a << false << Rects{} << a;
        QTest::newRow("top edge moves the top")
            << Piece::Top << g << QPoint(100, -100) << a << false
            << Rects{QRect(1500, 600, 9000, 8300)} << QPoint(100, -100);
        // 1500 - 200 = 1300 would leave 6700 high, refused as in the bottom-edge row before.
        QTest::newRow("top edge stops above 6800")
            << Piece::Top << g << QPoint(100, 1500) << a << false << Rects{} << a;
        // Only the vertical change counts for the top edge; pos has the same y as a, so nothing
        // moves.
        QTest::newRow("top edge ignores sideways movement")
            << Piece::Top << g << QPoint(900, 200) << a << false << Rects{} << a;
        // Corners give the width step first, then the height step, each rectangle applied in turn.
        QTest::newRow("bottom-right, both parts")
            << Piece::BottomRight << g << QPoint(400, 500) << a << false
            << Rects{QRect(1500, 900, 9300, 8000), QRect(1500, 900, 9300, 8300)}
            << QPoint(400, 500);
        // -2900 - 100 = -3000 would leave 6000 wide, so only the height step comes and the new
        // anchor keeps a's x while taking pos's y.
        QTest::newRow("bottom-right, width refused, height taken")
            << Piece::BottomRight << g << QPoint(-2900, 500) << a << false
            << Rects{QRect(1500, 900, 9000, 8300)} << QPoint(100, 500);
        QTest::newRow("bottom-left")
            << Piece::BottomLeft << g << QPoint(400, 500) << a << false
            << Rects{QRect(1800, 900, 8700, 8000), QRect(1800, 900, 8700, 8300)}
            << QPoint(400, 500);
        QTest::newRow("top-right, height refused")
            << Piece::TopRight << g << QPoint(400, 1500) << a << false
            << Rects{QRect(1500, 900, 9300, 8000)} << QPoint(400, 200);
        // Both the left and top edges move: -300 each way gives left 1200 and top 600.
        QTest::newRow("top-left") << Piece::TopLeft << g << QPoint(-200, -100) << a << false
                                  << Rects{QRect(1200, 900, 9300, 8000),
                                           QRect(1200, 600, 9300, 8300)}
                                  << QPoint(-200, -100);
        QTest::newRow("maximised: nothing")
            << Piece::BottomRight << g << QPoint(400, 500) << a << true << Rects{} << a;
    }

    void resize()
    {
        QFETCH(Piece, piece);
        QFETCH(QRect, window);
        QFETCH(QPoint, pos);
        QFETCH(QPoint, anchor);
        QFETCH(bool, maximised);
        const auto drag = FrameGeometry::resize(window, piece, pos, anchor, maximised);
        QTEST(drag.steps, "steps");
        QTEST(drag.anchor, "newAnchor");
    }

    // Once refused at the minimum, the drag resumes only when the mouse comes
    // back past the width where it stopped.
    void refusedDragWaitsForTheMouse()
    {
        // Trace: -300 reaches 7000 and sets the anchor there; -400 would be 6900, refused, so the
        // anchor stays at -300; -200 is 100 past it, 7100; -250 gives 7050; -100 gives 7200.
        QRect g(0, 0, 7300, 8000);
        QPoint anchor(0, 0);
        const int xs[] = {-300, -400, -200, -250, -100};
        QList<int> widths;
        for (int x : xs) {
            const auto drag = FrameGeometry::resize(g, Piece::Right, QPoint(x, 0), anchor, false);
            if (!drag.steps.isEmpty())
                g = drag.steps.last();
            anchor = drag.anchor;
            widths << g.width();
        }
        QCOMPARE(widths, (QList<int>{7000, 7000, 7100, 7050, 7200}));
    }

    void move_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<Rects>("steps");
        QTest::newRow("restored") << false << Rects{QRect(1650, 750, 9000, 8000)};
        QTest::newRow("maximised") << true << Rects{};
    }

    void move()
    {
        QFETCH(bool, maximised);
        // The window moves by pos - anchor = (150, -150), from (1500, 900) to (1650, 750).
        const auto drag = FrameGeometry::move(QRect(1500, 900, 9000, 8000), QPoint(250, 50),
                                              QPoint(100, 200), maximised);
        QTEST(drag.steps, "steps");
        QCOMPARE(drag.anchor, maximised ? QPoint(100, 200) : QPoint(250, 50));
    }

    void maximisedInsideTheAvailableArea()
    {
        // 1920 by 1050 pixels is 28800 by 15750 twips; the window stands 60 in from the left and
        // top and is 100 smaller, so 40 short of the right and bottom. The second screen starts at
        // 28800, 450 and gives 28860, 510.
        QCOMPARE(FrameGeometry::maximised(QRect(0, 0, 1920 * 15, 1050 * 15)),
                 QRect(60, 60, 28700, 15650));
        QCOMPARE(FrameGeometry::maximised(QRect(1920 * 15, 30 * 15, 1280 * 15, 994 * 15)),
                 QRect(28860, 510, 19100, 14810));
    }

    // A screen smaller than the window's minimum still gives the maximised
    // window its place, and every region a size of at least nothing.
    void screenSmallerThanTheMinimum()
    {
        // 320 by 200 pixels is 4800 by 3000 twips, less 100 each way.
        const QRect g = FrameGeometry::maximised(QRect(0, 0, 320 * 15, 200 * 15));
        QCOMPARE(g, QRect(60, 60, 4700, 2900));
        QVERIFY(g.width() < FrameGeometry::MinimumWidth);
        // Both view sets are arranged at this under-minimum size, and no region may come out with
        // a negative size.
        for (const auto &views : {editView(), applicationView(9000, 9000)}) {
            const auto layout = FrameGeometry::arrange(g.width(), g.height(), views);
            for (const QRect &piece : layout.framePixels)
                QVERIFY(piece.width() >= 0 && piece.height() >= 0);
            for (const QRect &r :
                 {layout.mainFrame, layout.workArea, layout.vScroll, layout.hScroll})
                QVERIFY2(r.width() >= 0 && r.height() >= 0, qPrintable(QString::number(r.width())));
            QVERIFY(layout.leftFrameHeight >= 0 && layout.leftPaneHeightPixels >= 0);
            QVERIFY(layout.toolbarWidth >= 0 && layout.toolbarBandWidth >= 0);
        }
        // The frame cannot shrink it further, but can grow it to the minimum.
        QVERIFY(FrameGeometry::resize(g, Piece::Right, QPoint(-15, 0), QPoint(), false)
                    .steps.isEmpty());
        // With the anchor at (0, 0), +2300 takes 4700 to exactly 7000, while the -15 drag above is
        // refused because the window is already under the minimum.
        QCOMPARE(FrameGeometry::resize(g, Piece::Right, QPoint(2300, 0), QPoint(), false).steps,
                 Rects{QRect(60, 60, 7000, 2900)});
    }
};

QTEST_GUILESS_MAIN(TestFrameGeometry)
#include "tst_framegeometry.moc"
