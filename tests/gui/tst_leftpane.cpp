// The left pane in the real window: the assistant guides it to a section,
// the link labels underline the one under the pointer, the scroll buttons
// move the inner area while held, and the lower button keeps to the pane's
// foot.

#include "WindowTest.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/MainWindow.h"
#include "logic/base/Names.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

class TestLeftPane : public WindowTest
{
    Q_OBJECT

private:
    QLabel *paneLabel(int k) const
    {
        return m_session.window->findChild<QLabel *>(u"Label窗格按钮(%1)"_s.arg(k));
    }
    // The labels that show underlined now.
    QList<int> underlined() const
    {
        QList<int> found;
        for (int k = 0; k <= 12; ++k) {
            if (paneLabel(k)->font().underline())
                found << k;
        }
        return found;
    }

private slots:
    void guideToLeftPane()
    {
        MainWindow &window = started();
        QCOMPARE(window.leftPane()->innerTop(), 230);
        window.leftPane()->GuideToLeftPane(1560);
        QCOMPARE(window.leftPane()->innerTop(), -1330);
        QCOMPARE(balloon(), u"请您注意左窗格的变化，请您在左窗格中与我对话。"_s);
        window.leftPane()->GuideToLeftPane(0);
        QCOMPARE(window.leftPane()->innerTop(), 230);
    }

    void underlineFollowsThePointer()
    {
        MainWindow &window = m_session.started();
        LeftPane *pane = window.leftPane();
        for (int k = 0; k <= 12; ++k)
            QVERIFY2(paneLabel(k), qPrintable(u"Label窗格按钮(%1)"_s.arg(k)));
        QCOMPARE(underlined(), QList<int>());

        // The recent documents, then the clipboard slots another area made.
        const struct
        {
            int section;
            int label;
        } path[] = {{PaneSection::Open, 1},       {PaneSection::Open, 3},
                    {PaneSection::Open, 0},       {PaneSection::Clipboard, 5},
                    {PaneSection::Clipboard, 12}, {PaneSection::Open, 4}};
        for (const auto &[section, label] : path) {
            pane->GuideToLeftPane(section);
            // From outside the pane, as a user comes back to it.
            QTest::mouseMove(window.workArea(), QPoint(5, 5));
            QTest::mouseMove(paneLabel(label), QPoint(4, paneLabel(label)->height() / 2));
            QTRY_COMPARE(underlined(), QList<int>{label});
        }
        // Straight from one label to its neighbour.
        QTest::mouseMove(paneLabel(3), QPoint(6, paneLabel(3)->height() / 2));
        QTRY_COMPARE(underlined(), QList<int>{3});
    }

    void holdingUpMovesDownPast200_data()
    {
        QTest::addColumn<int>("guideTo");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The pane starts at 230 and moves in 20-twip steps, so Top 0 is
        // never reached; the rule is the same from any place.
        QTest::newRow("first section") << 230 << 10 << 210;
        QTest::newRow("further down") << 2880 << -2650 << 210;
        QTest::newRow("just under the stop") << 40 << 190 << 210;
        QTest::newRow("already past it") << 0 << 230 << 230;
    }
    void holdingUpMovesDownPast200()
    {
        QFETCH(int, guideTo);
        QFETCH(int, from);
        QFETCH(int, to);
        MainWindow &window = m_session.started();
        LeftPane *pane = window.leftPane();
        pane->GuideToLeftPane(guideTo);
        QCOMPARE(pane->innerTop(), from);
        QTest::mousePress(pane->upButton, Qt::LeftButton);
        QVERIFY(pane->findChild<QTimer *>(u"Timer上"_s)->isActive());
        QTRY_VERIFY(!pane->findChild<QTimer *>(u"Timer上"_s)->isActive());
        QCOMPARE(pane->innerTop(), to);
        QCOMPARE(pane->inner()->y(), Twips::toPixels(to));
        QTest::mouseRelease(pane->upButton, Qt::LeftButton);
        QCOMPARE(pane->innerTop(), to);
    }

    void holdingDownMovesUpPastItsHeight()
    {
        MainWindow &window = m_session.started();
        LeftPane *pane = window.leftPane();
        const int height = pane->inner()->height() * Twips::PerPixel;
        QTest::mousePress(pane->downButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!pane->findChild<QTimer *>(u"Timer下"_s)->isActive(), 20000);
        QVERIFY(pane->innerTop() < -height);
        QVERIFY(pane->innerTop() >= -height - 20);
        QTest::mouseRelease(pane->downButton, Qt::LeftButton);
    }

    void releasingStops()
    {
        MainWindow &window = m_session.started();
        LeftPane *pane = window.leftPane();
        const int start = pane->innerTop();
        QTest::mousePress(pane->downButton, Qt::LeftButton);
        QTRY_VERIFY(pane->innerTop() <= start - 100);
        QTest::mouseRelease(pane->downButton, Qt::LeftButton);
        QVERIFY(!pane->findChild<QTimer *>(u"Timer下"_s)->isActive());
        const int stopped = pane->innerTop();
        QVERIFY(stopped > -pane->inner()->height() * Twips::PerPixel);
        // Only a button held down moves the pane: no tick is left to come.
        QCoreApplication::processEvents();
        QCOMPARE(pane->innerTop(), stopped);
    }

    void lowerButtonKeepsToTheFoot_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("short") << 240;
        QTest::newRow("tall") << 451;
    }
    void lowerButtonKeepsToTheFoot()
    {
        QFETCH(int, height);
        MainWindow &window = m_session.started();
        QFrame *pane = window.leftPane()->pane();
        pane->resize(pane->width(), height);
        const FlatButton *lower = window.leftPane()->downButton;
        QCOMPARE(lower->y(), Twips::toPixels(height * Twips::PerPixel - 180));
        QCOMPARE(lower->y() + lower->height(), height);
        QCOMPARE(window.leftPane()->upButton->y(), 0);
    }
};

QTEST_MAIN(TestLeftPane)
#include "tst_leftpane.moc"
