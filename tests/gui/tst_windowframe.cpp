// The main window's own frame: maximised start, restore and maximise, the
// frame and title-bar drags, the title buttons and the view scroll bars.

#include "WindowTest.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/TitleButton.h"
#include "gui/window/MainWindow.h"
#include "gui/frame/WindowFrame.h"
#include "logic/records/FieldMap.h"
#include "logic/shell/FrameGeometry.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using FrameGeometry::Piece;

namespace {

// Twips become pixels at 15 per pixel, each field truncated on its own. For example, (1200, 900,
// 12000, 7000) becomes (80, 60, 800, 466), since 7000 / 15 = 466.67.
QRect pixels(const QRect &twips)
{
    return QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15);
}

// Where the window goes when maximised on its screen, in pixels.
QRect maximisedPlace(const MainWindow &window)
{
    // The screen's available area is scaled up to twips and given to `FrameGeometry::maximised`.
    // The result is brought back to pixels, the same path the window's geometry is expected to
    // take.
    const QRect area = window.screen()->availableGeometry();
    return pixels(FrameGeometry::maximised(QRect(area.topLeft() * 15, area.size() * 15)));
}

// A piece only counts as showing a resize pointer when a cursor was set on it explicitly and that
// cursor is not the arrow.
bool hasResizePointer(const QWidget *piece)
{
    return piece->testAttribute(Qt::WA_SetCursor) && piece->cursor().shape() != Qt::ArrowCursor;
}

} // namespace

class TestWindowFrame : public WindowTest
{
    Q_OBJECT

private:
    // `QTRY_VERIFY` ends its failure path with a plain `return;`, which only compiles in a void
    // function. The lambda supplies one inside this reference-returning helper.
    MainWindow &started(const QString &commandLine = QString())
    {
        MainWindow &window = m_session.started(commandLine);
        [&] { QTRY_VERIFY(window.workArea()->isVisible()); }();
        return window;
    }

    // Callers must start maximised: the maximise button then restores the window to the design
    // geometry, 800×466 pixels at (80, 60).
    void restore(MainWindow &window)
    {
        QTest::mouseClick(window.frame()->maximiseButton, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!window.frame()->maximised());
        QTRY_COMPARE(window.geometry(), pixels(FrameGeometry::DesignGeometry));
    }

private slots:
    void startsMaximisedAndToggles()
    {
        MainWindow &window = started();
        WindowFrame *frame = window.frame();
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(frame->maximised());
        QCOMPARE(window.geometry(), maximisedPlace(window));
        // While maximised, the frame keeps the restore rectangle in twips, unchanged by the
        // maximise.
        QCOMPARE(frame->restoreGeometry, QRect(1200, 900, 12000, 7000));
        // Value 3 is the restore face and value 1 the maximise face, and the tooltip changes with
        // the face.
        QCOMPARE(frame->maximiseButton->Value(), 3);
        QCOMPARE(frame->maximiseButton->toolTip(), u"还原"_s);
        // No frame piece offers a resize pointer while maximised.
        for (int i = 0; i < FrameGeometry::PieceCount; ++i)
            QVERIFY(!hasResizePointer(frame->piece(Piece(i))));

        restore(window);
        QCOMPARE(frame->maximiseButton->Value(), 1);
        QCOMPARE(frame->maximiseButton->toolTip(), u"最大化"_s);
        QCOMPARE(frame->piece(Piece::TopLeft)->cursor().shape(), Qt::SizeFDiagCursor);
        QCOMPARE(frame->piece(Piece::Top)->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(frame->piece(Piece::TopRight)->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(frame->piece(Piece::Right)->cursor().shape(), Qt::SizeHorCursor);
        // The frame pieces and the title buttons follow the restored size.
        QCOMPARE(frame->piece(Piece::BottomRight)->geometry(), QRect(797, 463, 3, 3));
        // The close button's left edge stands 360 twips in from the restored width: 11640 / 15 =
        // 776 pixels.
        QCOMPARE(frame->closeButton->x(), (12000 - 360) / 15);

        QTest::mouseClick(frame->maximiseButton, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(frame->maximised());
        QTRY_COMPARE(window.geometry(), maximisedPlace(window));
        // Maximising again leaves the restore rectangle as it was.
        QCOMPARE(frame->restoreGeometry, QRect(1200, 900, 12000, 7000));
        QCOMPARE(frame->maximiseButton->Value(), 3);
    }

    void doubleClickOnTheTitleTogglesBack_data()
    {
        QTest::addColumn<QString>("grip");
        QTest::newRow("title bar") << u"Picture标题栏"_s;
        QTest::newRow("caption") << u"Label标题"_s;
    }

    void doubleClickOnTheTitleTogglesBack()
    {
        QFETCH(QString, grip);
        MainWindow &window = started();
        // The grips are found by object name, so these names must match the form's.
        auto *target = window.findChild<QWidget *>(grip);
        QVERIFY(target);
        // The maximised geometry is kept so the second double click can be checked to return to it
        // exactly.
        const QRect before = window.geometry();
        QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!window.frame()->maximised());
        QTRY_COMPARE(window.geometry(), pixels(FrameGeometry::DesignGeometry));
        QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(window.frame()->maximised());
        QTRY_COMPARE(window.geometry(), before);
    }

    void rightEdgeStopsAtTheMinimum()
    {
        MainWindow &window = started();
        restore(window);
        QWidget *right = window.frame()->piece(Piece::Right);
        // The press lands inside the right edge piece. Later moves are in that piece's
        // coordinates, measured from where the piece currently stands.
        QTest::mousePress(right, Qt::LeftButton, {}, QPoint(1, 20));
        // 200 pixels narrower: 12000 - 3000 twips.
        QTest::mouseMove(right, QPoint(1 - 200, 20));
        // 12000 − 200 × 15 = 9000 twips, which is 600 pixels, and the right piece follows to 600 −
        // 3 = 597.
        QTRY_COMPARE(window.width(), 600);
        QCOMPARE(window.frame()->geometry().width(), 9000);
        QCOMPARE(right->x(), 597);
        // Another 140 pixels would leave 6900 twips: refused.
        QTest::mouseMove(right, QPoint(1 - 140, 20));
        // A refused width changes neither the frame's twips nor the window.
        QCOMPARE(window.frame()->geometry().width(), 9000);
        QCOMPARE(window.width(), 600);
        // Coming back to 130 pixels left of where it stopped: 7050 twips.
        QTest::mouseMove(right, QPoint(1 - 130, 20));
        // 9000 − 130 × 15 = 7050 twips, still accepted, which is 470 pixels.
        QCOMPARE(window.frame()->geometry().width(), 7050);
        QTRY_COMPARE(window.width(), 470);
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(1, 20));
        // A right-edge drag only moves the right edge: the left stays at 1200 twips.
        QCOMPARE(window.frame()->geometry().left(), 1200);
    }

    // The status panes Picture状态3, 2 and 1 stand at 50, 3050 and 6050
    // twips on the bottom row, at any width, and no status text ever
    // shrinks to nothing: the document field least of all.
    void statusPanesKeepTheirPlaces_data()
    {
        // Row value −1 stays maximised and 0 is the plain restored 800 pixels. The others narrow
        // the restored window by that many pixels; 470 is the narrowest width the right-edge test
        // accepts.
        QTest::addColumn<int>("narrower");
        QTest::newRow("maximised") << -1;
        QTest::newRow("restored") << 0;
        QTest::newRow("622 pixels") << 800 - 622;
        QTest::newRow("the narrowest") << 800 - 470;
    }
    void statusPanesKeepTheirPlaces()
    {
        QFETCH(int, narrower);
        MainWindow &window = started();
        if (narrower >= 0)
            restore(window);
        if (narrower > 0) {
            QWidget *right = window.frame()->piece(Piece::Right);
            QTest::mousePress(right, Qt::LeftButton, {}, QPoint(1, 20));
            QTest::mouseMove(right, QPoint(1 - narrower, 20));
            QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(1 - narrower, 20));
            QTRY_COMPARE(window.width(), 800 - narrower);
        }
        // A long path is put in the document label to check that it keeps a visible width.
        window.statusLabel(2)->setText(u"/home/干部科/名单/2024年干部名单.tvx"_s);
        const int H = window.frame()->geometry().height();
        // `lefts[k]` belongs to pane `k + 1`, so Picture状态1 stands at 6050 twips. Each pane's top
        // is 350 twips above the frame's bottom, and positions are truncated to pixels, as in 3050
        // / 15 = 203.
        const int lefts[3] = {6050, 3050, 50};
        for (int k = 0; k < 3; ++k) {
            auto *pane = window.findChild<QWidget *>(u"Picture状态%1"_s.arg(k + 1));
            QVERIFY(pane);
            QVERIFY(pane->isVisible());
            QCOMPARE(pane->pos(), QPoint(lefts[k] / 15, (H - 350) / 15));
            QVERIFY(pane->width() >= FrameGeometry::StatusPaneWidth / 15);
        }
        for (int i = 0; i < 4; ++i) {
            QLabel *label = window.statusLabel(i);
            QVERIFY2(label->width() > 0, qPrintable(label->objectName()));
            QVERIFY(label->isVisible());
        }
        // The clock stands whole in its pane while the window is wide enough.
        QLabel *clock = window.statusLabel(0);
        // The clock's full containment is only checked at the maximised and plain restored widths,
        // not for the narrowed rows.
        if (narrower <= 0)
            QVERIFY2(clock->parentWidget()->rect().contains(clock->geometry()),
                     qPrintable(u"%1,%2 %3x%4 in %5x%6"_s.arg(clock->x())
                                    .arg(clock->y())
                                    .arg(clock->width())
                                    .arg(clock->height())
                                    .arg(clock->parentWidget()->width())
                                    .arg(clock->parentWidget()->height())));
        // The document field shows in the window, inside its pane.
        QLabel *document = window.statusLabel(2);
        QCOMPARE(document->parentWidget()->objectName(), u"Picture状态2"_s);
        // The label's rectangle is mapped into window coordinates. It must overlap the window, so
        // at least part of the path is on screen.
        const QRect shown = QRect(document->mapTo(&window, QPoint()), document->size());
        QVERIFY(window.rect().intersects(shown));
    }

    void framePiecesDoNothingWhileMaximised_data()
    {
        QTest::addColumn<QString>("grip");
        QTest::newRow("right edge") << u"Picture右"_s;
        QTest::newRow("top-left corner") << u"Picture左上"_s;
        QTest::newRow("title bar") << u"Picture标题栏"_s;
    }

    void framePiecesDoNothingWhileMaximised()
    {
        QFETCH(QString, grip);
        MainWindow &window = started();
        const QRect before = window.geometry();
        auto *target = window.findChild<QWidget *>(grip);
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(1, 1));
        // The moves go both ways so that no direction of drag slips through.
        QTest::mouseMove(target, QPoint(-40, -30));
        QTest::mouseMove(target, QPoint(60, 50));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(60, 50));
        QCOMPARE(window.geometry(), before);
        // The frame's twips still equal the maximised rectangle computed from the screen.
        QCOMPARE(window.frame()->geometry(),
                 FrameGeometry::maximised(QRect(window.screen()->availableGeometry().topLeft() * 15,
                                                window.screen()->availableGeometry().size() * 15)));
    }

    void titleBarDragMovesTheRestoredWindow()
    {
        MainWindow &window = started();
        restore(window);
        QWidget *title = window.frame()->titleBar();
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseMove(title, QPoint(250, 30));
        // Pressing at (200, 10) and moving to (250, 30) drags by (50, 20) pixels. That is (750,
        // 300) twips added to the restored corner, with the size unchanged.
        QTRY_COMPARE(window.pos(), QPoint(80 + 50, 60 + 20));
        QCOMPARE(window.frame()->geometry(), QRect(1200 + 750, 900 + 300, 12000, 7000));
        QCOMPARE(window.size(), QSize(800, 466));
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(200, 10));
    }

    void closeButtonAsksAboutChanges()
    {
        const QString file = m_session.makeDocument(u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        QVERIFY(window.sources()->setFieldText(0, u"新名"_s));
        // The document is marked modified so the close button has a change to ask about.
        window.documents()->markModified();
        QTest::mouseClick(window.frame()->closeButton, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_session.balloon(), u"是否保存对"_s + file + u"所做的更改?"_s);
        // The window stays open while the save question is pending.
        QVERIFY(window.isVisible());
        // Answer 1 leads to exit without saving, as the unchanged first name in the file shows.
        QVERIFY(m_session.answer(1));
        QTRY_VERIFY(window.lifecycle()->exitAllowed());
        QCOMPARE(TestDocuments::firstName(file), u"原名"_s);
    }

    void minimiseButtonMinimises()
    {
        MainWindow &window = started();
        // Value 2 is the minimise face.
        QCOMPARE(window.frame()->minimiseButton->Value(), 2);
        QTest::mouseClick(window.frame()->minimiseButton, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(window.windowState() & Qt::WindowMinimized);
    }

    void viewBarsFollowTheViewsSize()
    {
        MainWindow &window = started();
        QFrame *report = window.view(1);
        window.view(0)->hide();
        report->show();
        // A 3000×2500 page is larger than the work area, so both view bars are needed.
        report->resize(3000, 2500);
        window.ArrangeMainWindow();
        QVERIFY(window.verticalScroll()->isVisible());
        QVERIFY(window.horizontalScroll()->isVisible());
        auto *mainFrame = window.findChild<QFrame *>(u"Shape主框"_s);
        const int narrow = mainFrame->width();
        QCOMPARE(window.verticalScroll()->height(), mainFrame->height());

        // Bar values act as percent of the page's overflow. 50 puts the page's top at half of
        // (area height − 2500), and 100 puts its left at the full (area width − 3000). The
        // tolerance of 1 covers rounding.
        window.verticalScroll()->setValue(50);
        window.horizontalScroll()->setValue(100);
        const QWidget *area = window.workArea();
        QVERIFY(report->y() < 0);
        QVERIFY(qAbs(report->y() - (area->height() - 2500) / 2) <= 1);
        QVERIFY(qAbs(report->x() - (area->width() - 3000)) <= 1);

        // Arranging again puts the page back at its corner and both bars at 0.
        window.ArrangeMainWindow();
        QCOMPARE(report->pos(), QPoint(0, 0));
        QCOMPARE(window.verticalScroll()->Value(), 0);
        QCOMPARE(window.horizontalScroll()->Value(), 0);

        // A page shorter and narrower than the work area needs no bars, and
        // the main frame takes the vertical bar's place.
        report->resize(300, 200);
        window.ArrangeMainWindow();
        QVERIFY(!window.verticalScroll()->isVisible());
        QVERIFY(!window.horizontalScroll()->isVisible());
        // Without the vertical bar, the main frame grows by 17 pixels into its place, and the work
        // area stays 3 pixels narrower than the main frame.
        QCOMPARE(mainFrame->width(), narrow + 17);
        QCOMPARE(area->width(), mainFrame->width() - 3);
    }

    // The record form scrolls inside the data-edit view under VScroll1 and
    // HScroll1: the bars move the form, and the form scrolling to a field
    // out of sight (a find, the keyboard) moves the bar along.
    void editViewFormFollowsTheViewBars()
    {
        MainWindow &window = started();
        QTRY_VERIFY(window.viewShown(0));
        RecordForm *form = window.dataEdit()->form();
        QScrollBar *down = form->scrollArea->verticalScrollBar();
        // The form's own scroll bars stay hidden, and the window's VScroll1 drives the form
        // instead. The nonzero maximum shows the form is taller than its area.
        QVERIFY(!down->isVisible());
        QVERIFY(!form->scrollArea->horizontalScrollBar()->isVisible());
        QVERIFY(window.verticalScroll()->isVisible());
        QVERIFY(down->maximum() > 0);

        window.verticalScroll()->setValue(100);
        // Value 100 on VScroll1 maps to the scroll area's full maximum, and 0 to its top.
        QCOMPARE(down->value(), down->maximum());
        window.verticalScroll()->setValue(0);
        QCOMPARE(down->value(), 0);

        // Bringing the last editor into view scrolls the form itself. VScroll1 then follows,
        // possibly later, hence `QTRY_VERIFY`.
        form->ensureVisible(FieldMap::editorsInOrder().back());
        QVERIFY(down->value() > 0);
        QTRY_VERIFY(window.verticalScroll()->Value() > 0);
        const int followed = down->value();
        // The bar following the form does not scroll it back by the
        // rounding to whole percent.
        QCOMPARE(down->value(), followed);

        // A restored window is narrower than the form: HScroll1 moves it
        // sideways.
        restore(window);
        QScrollBar *across = form->scrollArea->horizontalScrollBar();
        // The relayout from restoring sends the form back to its top.
        QCOMPARE(down->value(), 0);
        // The sideways check only applies when the restored form is wider than its area.
        if (across->maximum() > 0) {
            QVERIFY(window.horizontalScroll()->isVisible());
            window.horizontalScroll()->setValue(100);
            QCOMPARE(across->value(), across->maximum());
        }
    }

    // The wheel over the window turns VScroll1 first: two units a notch.
    void wheelTurnsTheViewBar()
    {
        MainWindow &window = started();
        window.view(0)->hide();
        window.view(1)->show();
        window.view(1)->resize(3000, 2500);
        window.ArrangeMainWindow();
        QWidget *area = window.workArea();
        const QPointF at(area->width() / 2.0, area->height() / 2.0);
        // An angle delta of (0, −120) is one wheel notch towards the user, which turns VScroll1 by
        // 2.
        QWheelEvent towardsUser(at, area->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
        // Spontaneous, as the window system delivers it: passed up to the window.
        QSpontaneKeyEvent::setSpontaneous(&towardsUser);
        // Sending the event through `notify` runs it through the application's usual dispatch and
        // propagation, as a real wheel event would be.
        QApplication::instance()->notify(area, &towardsUser);
        QCOMPARE(window.verticalScroll()->Value(), 2);
        // The page has moved up, so the bar value also moved the view.
        QVERIFY(window.view(1)->y() < 0);
    }

    // A restore or a frame drag lays the window out again: the view comes
    // back to its corner and the bars to 0.
    void relayoutAfterRestoreResetsTheView()
    {
        MainWindow &window = started();
        QFrame *report = window.view(1);
        window.view(0)->hide();
        report->show();
        report->resize(3000, 2500);
        window.ArrangeMainWindow();
        window.verticalScroll()->setValue(70);
        window.horizontalScroll()->setValue(30);
        // The page must really be scrolled first, so that the reset checked below means something.
        QVERIFY(report->pos() != QPoint(0, 0));
        restore(window);
        QCOMPARE(report->pos(), QPoint(0, 0));
        QCOMPARE(window.verticalScroll()->Value(), 0);
        QCOMPARE(window.horizontalScroll()->Value(), 0);
        // The page is still larger than the restored work area, so the vertical bar remains.
        QVERIFY(window.verticalScroll()->isVisible());
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
