// The drawn scroll bars: arrows held down, track clicks, thumb drags, keys
// on the value holder, and the mouse wheel in the real window turning the
// scroller that was clicked last.

#include "TestPointer.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/WheelRouter.h"
#include "logic/records/RecordSources.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace Qt::StringLiterals;

namespace {

// The bars stand 400 pixels long: 6000 twips.
constexpr int LengthPx = 400;

QColor fill(QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

// A mouse event delivered straight to the part, so that no timer runs in
// between two of them.
void mouse(QWidget *part, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    QMouseEvent event(type, at, part->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(part, &event);
}

void press(QWidget *part, QPoint at)
{
    mouse(part, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void release(QWidget *part, QPoint at)
{
    mouse(part, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QList<int> values(const QSignalSpy &spy)
{
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toInt();
    return list;
}

QString personName(int n)
{
    return u"干部%1"_s.arg(n);
}

} // namespace

class TestScrollBars : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;
    std::unique_ptr<QWidget> m_host;

    // A bar on a window of its own, active so that the holder takes the focus.
    ScrollBar *makeBar(Qt::Orientation orientation)
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(LengthPx + 40, LengthPx + 40);
        auto *bar = new ScrollBar(orientation, u"HScroll测试"_s, u"测试"_s, m_host.get());
        bar->setGeometry(orientation == Qt::Vertical ? QRect(10, 10, 17, LengthPx)
                                                     : QRect(10, 10, LengthPx, 17));
        // Another control holds the focus first, so that each test sees the
        // holder take it.
        auto *other = new QLineEdit(m_host.get());
        other->move(60, 60);
        other->setFocus();
        TestPointer::park();
        m_host->show();
        m_host->activateWindow();
        if (!QTest::qWaitForWindowActive(m_host.get()))
            qWarning("the test window did not become active");
        return bar;
    }

    static QWidget *part(ScrollBar *bar, const QString &name)
    {
        return bar->findChild<QWidget *>(name);
    }

    // A point on a part, given along the bar and across it, in pixels.
    static QPoint at(ScrollBar *bar, int along, int across = 6)
    {
        return bar->orientation() == Qt::Vertical ? QPoint(across, along) : QPoint(along, across);
    }

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }
    RecordForm *form() { return window().dataEdit()->form(); }
    int position(int source)
    {
        const auto *rows = window().sources()->findChild<DataSource *>(u"Data(%1)"_s.arg(source));
        return rows->Recordset().absolutePosition();
    }

    // A document of count persons named 干部0 onwards.
    QString makePeople(int count)
    {
        return TestDocuments::makePeople(
            m_session.path(u"名单.tvx"_s), count,
            [](int person, int editor) { return editor == 0 ? personName(person) : QString(); });
    }

    // A wheel turn over a control that does not scroll, as the window system
    // delivers it: passed up to the main window.
    void turnWheel(QWidget *over, int delta)
    {
        const QPointF point(4, 4);
        QWheelEvent event(point, over->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(over, &event);
    }

    void clickView(int v)
    {
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(%1)"_s.arg(v));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup()
    {
        m_host.reset();
        m_session.end();
    }

    void heldArrowRunsToTheEndAndStops_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("right arrow from 97")
            << Qt::Horizontal << u"右"_s << 97 << QList<int>{98, 99, 100};
        QTest::newRow("left arrow from 3") << Qt::Horizontal << u"左"_s << 3 << QList<int>{2, 1, 0};
        QTest::newRow("down arrow from 97")
            << Qt::Vertical << u"下"_s << 97 << QList<int>{98, 99, 100};
        QTest::newRow("up arrow from 3") << Qt::Vertical << u"上"_s << 3 << QList<int>{2, 1, 0};
    }

    void heldArrowRunsToTheEndAndStops()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QString, arrow);
        QFETCH(int, from);
        QFETCH(QList<int>, steps);
        ScrollBar *bar = makeBar(orientation);
        const QString name = orientation == Qt::Vertical ? u"垂直滚动条"_s : u"水平滚动条"_s;
        QWidget *image = part(bar, u"Picture"_s + name + arrow);
        QWidget *box = part(bar, u"Picture"_s + name + arrow + u'0');
        auto *timer = bar->findChild<QTimer *>(u"Timer"_s + name + arrow);
        QVERIFY(image && box && timer);
        bar->setValue(from);
        QSignalSpy changes(bar, &ScrollBar::Change);

        press(image, QPoint(3, 3));
        QCOMPARE(fill(box), QColor(148, 160, 113));
        QVERIFY(timer->isActive());
        QTRY_VERIFY(!timer->isActive());
        QCOMPARE(values(changes), steps);
        QCOMPARE(bar->Value(), steps.last());
        QVERIFY(bar->holder()->hasFocus());
        // The thumb stands where the last value puts it.
        const int thumb = orientation == Qt::Vertical ? 450 : 300;
        QCOMPARE(bar->thumbStart(), steps.last() == 0 ? 280 : 6000 - 280 - thumb);

        release(image, QPoint(3, 3));
        QCOMPARE(fill(box), QColor(236, 233, 216));
        QCOMPARE(changes.count(), steps.size());
    }

    void trackClickMovesThumbAndValue_data()
    {
        QTest::addColumn<int>("clickPx");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("settled");
        // Track 6000 twips, thumb 300, value 50: the thumb stands at 2850-3150.
        QTest::newRow("before the thumb: it starts at the click") << 40 << 600 << 6 << 588;
        QTest::newRow("after the thumb: it ends at the click") << 300 << 4200 << 76 << 4186;
    }

    void trackClickMovesThumbAndValue()
    {
        QFETCH(int, clickPx);
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(int, settled);
        ScrollBar *bar = makeBar(Qt::Horizontal);
        bar->setValue(50);
        QTRY_COMPARE(bar->thumbStart(), 2850);
        QWidget *track = part(bar, u"Picture水平滚动条"_s);
        QWidget *thumb = part(bar, u"Picture水平滚动条滑块"_s);
        QSignalSpy focus(bar, &ScrollBar::focusReceived);

        press(track, at(bar, clickPx));
        QCOMPARE(bar->thumbStart(), start);
        QCOMPARE(thumb->x(), start / 15);
        QCOMPARE(bar->Value(), value);
        QVERIFY(bar->holder()->hasFocus());
        QCOMPARE(focus.count(), 1);
        // The follow-up puts the thumb where its value belongs.
        QTRY_COMPARE(bar->thumbStart(), settled);
    }

    void thumbDragStaysWithinLimits()
    {
        ScrollBar *bar = makeBar(Qt::Horizontal);
        QWidget *thumb = part(bar, u"Picture水平滚动条滑块"_s);
        QCOMPARE(bar->thumbStart(), 280);
        QSignalSpy changes(bar, &ScrollBar::Change);
        auto drag = [&](int x) {
            mouse(thumb, QEvent::MouseMove, QPoint(x, 6), Qt::NoButton, Qt::LeftButton);
        };

        // Rest on the thumb 5 pixels in, then press and pull.
        mouse(thumb, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton, Qt::NoButton);
        press(thumb, QPoint(5, 6));
        QVERIFY(bar->holder()->hasFocus());
        drag(25);
        QCOMPARE(bar->thumbStart(), 580);
        // The value follows the thumb's place before the move.
        QCOMPARE(bar->Value(), 0);
        drag(25);
        QCOMPARE(bar->thumbStart(), 880);
        QCOMPARE(bar->Value(), 6);
        // Into the end arrow: nothing happens.
        drag(425);
        QCOMPARE(bar->thumbStart(), 880);
        QCOMPARE(bar->Value(), 6);
        // Back to the start of the travel, then 15 twips into the start
        // arrow's inset, which is allowed, and no further.
        drag(-35);
        QCOMPARE(bar->thumbStart(), 280);
        QCOMPARE(bar->Value(), 12);
        drag(4);
        QCOMPARE(bar->thumbStart(), 265);
        QCOMPARE(bar->Value(), 0);
        drag(4);
        QCOMPARE(bar->thumbStart(), 265);
        release(thumb, QPoint(4, 6));
        QCOMPARE(values(changes), (QList<int>{6, 12, 0}));
        QTRY_COMPARE(bar->thumbStart(), 280);
    }

    void valuesOutsideTheRangeAreIgnored_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("150") << 150;
        QTest::newRow("-1") << -1;
        QTest::newRow("57 is taken") << 57;
    }

    void valuesOutsideTheRangeAreIgnored()
    {
        QFETCH(int, value);
        ScrollBar *bar = makeBar(Qt::Horizontal);
        bar->setValue(20);
        QSignalSpy changes(bar, &ScrollBar::Change);
        // Resized out of sight, the bar is laid out again by the value write.
        bar->hide();
        bar->setGeometry(10, 10, 300, 17);
        bar->setValue(value);
        QCOMPARE(part(bar, u"Picture水平滚动条"_s)->width(), 300);
        QCOMPARE(part(bar, u"Picture水平滚动条右0"_s)->x(), 300 - 17);
        const bool taken = value >= 0 && value <= 100;
        QCOMPARE(bar->Value(), taken ? value : 20);
        QCOMPARE(changes.count(), taken ? 1 : 0);
    }

    // Every part lies on the bar where its place along the bar puts it:
    // the end arrow at the far end, the thumb at its start and inset.
    void partsLieOnTheBar_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("vertical") << Qt::Vertical;
        QTest::newRow("horizontal") << Qt::Horizontal;
    }

    void partsLieOnTheBar()
    {
        QFETCH(Qt::Orientation, orientation);
        ScrollBar *bar = makeBar(orientation);
        bar->setValue(50);
        QTRY_COMPARE(bar->thumbStart(), (LengthPx * 15 - 510 - 50 - bar->thumbLength()) / 2 + 280);
        const bool vertical = orientation == Qt::Vertical;
        const QString side = vertical ? u"垂直滚动条"_s : u"水平滚动条"_s;
        const QRect onBar = bar->rect();
        const QRect endBox =
            part(bar, u"Picture"_s + side + (vertical ? u"下0"_s : u"右0"_s))->geometry();
        const QRect thumb = part(bar, u"Picture"_s + side + u"滑块"_s)->geometry();
        // The end box is longer than the bar leaves it, as drawn: it runs
        // past the end and is cut there.
        QCOMPARE(vertical ? endBox.left() : endBox.top(), 0);
        QVERIFY(onBar.contains(thumb));
        QCOMPARE(vertical ? endBox.top() : endBox.left(), LengthPx - 17);
        QCOMPARE(vertical ? thumb.top() : thumb.left(), bar->thumbStart() / 15);
        QCOMPARE(vertical ? thumb.left() : thumb.top(), 25 / 15);
    }

    void largeChangeSetsTheThumb_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QString>("share");
        QTest::addColumn<int>("length");
        QTest::newRow("half, horizontal") << Qt::Horizontal << u"50"_s << 2720;
        QTest::newRow("a fifth, vertical, as text with a fraction")
            << Qt::Vertical << u"20.7"_s << 1088;
        QTest::newRow("no number") << Qt::Vertical << u"半"_s << 0;
    }

    void largeChangeSetsTheThumb()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QString, share);
        QFETCH(int, length);
        ScrollBar *bar = makeBar(orientation);
        QCOMPARE(bar->thumbLength(), orientation == Qt::Vertical ? 450 : 300);
        const int start = bar->thumbStart();
        bar->setLargeChange(share);
        QCOMPARE(bar->thumbLength(), length);
        QWidget *thumb = part(bar, orientation == Qt::Vertical ? u"Picture垂直滚动条滑块"_s
                                                               : u"Picture水平滚动条滑块"_s);
        QCOMPARE(orientation == Qt::Vertical ? thumb->height() : thumb->width(), length / 15);
        // The thumb keeps its place until the value moves it.
        QCOMPARE(bar->thumbStart(), start);
    }

    void keysOnTheHolder_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QString>("share");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << Qt::Horizontal << QString() << 0 << int(Qt::Key_Right) << 10;
        QTest::newRow("left") << Qt::Horizontal << QString() << 30 << int(Qt::Key_Left) << 20;
        QTest::newRow("down, horizontal")
            << Qt::Horizontal << QString() << 30 << int(Qt::Key_Down) << 40;
        QTest::newRow("page up, horizontal")
            << Qt::Horizontal << QString() << 30 << int(Qt::Key_PageUp) << 20;
        QTest::newRow("left at 5") << Qt::Horizontal << QString() << 5 << int(Qt::Key_Left) << 0;
        QTest::newRow("page down, horizontal")
            << Qt::Horizontal << QString() << 0 << int(Qt::Key_PageDown) << 10;
        QTest::newRow("page down, share 25")
            << Qt::Horizontal << u"25"_s << 0 << int(Qt::Key_PageDown) << 25;
        QTest::newRow("up") << Qt::Vertical << QString() << 100 << int(Qt::Key_Up) << 90;
        QTest::newRow("down") << Qt::Vertical << QString() << 50 << int(Qt::Key_Down) << 60;
        QTest::newRow("right, vertical")
            << Qt::Vertical << QString() << 50 << int(Qt::Key_Right) << 60;
        QTest::newRow("page down at 95, vertical")
            << Qt::Vertical << QString() << 95 << int(Qt::Key_PageDown) << 100;
        QTest::newRow("page up, vertical")
            << Qt::Vertical << QString() << 100 << int(Qt::Key_PageUp) << 10;
    }

    void keysOnTheHolder()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QString, share);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        ScrollBar *bar = makeBar(orientation);
        QCOMPARE(bar->Value(), orientation == Qt::Vertical ? 100 : 0);
        if (!share.isEmpty())
            bar->setLargeChange(share);
        bar->setValue(from);
        QSignalSpy focus(bar, &ScrollBar::focusReceived);
        bar->holder()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(bar->holder()->hasFocus());
        QCOMPARE(focus.count(), 1);
        QTest::keyClick(bar->holder(), Qt::Key(key));
        QCOMPARE(bar->Value(), to);
    }

    void wheelStepsTheRecordScroller()
    {
        const QString file = makePeople(50);
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        ScrollBar *bar = form()->personScroll;
        bar->setValue(99);
        QCOMPARE(position(1), 49);
        QTest::mouseClick(part(bar, u"Picture水平滚动条滑块"_s), Qt::LeftButton);
        QCOMPARE(window().wheelRouter()->WheelTarget(), int(WheelRouter::FormPersons));

        // Toward the user: down to 100, and no further.
        turnWheel(form()->controlBar, -120);
        QCOMPARE(bar->Value(), 100);
        turnWheel(form()->controlBar, -120);
        QCOMPARE(bar->Value(), 100);
        QCOMPARE(position(1), 49);
        // Away from the user: one unit per notch.
        turnWheel(form()->controlBar, 240);
        QCOMPARE(bar->Value(), 98);
        QCOMPARE(position(1), 48);
        QCOMPARE(form()->editors[0]->fieldText(), personName(48));
        QVERIFY(bar->holder()->hasFocus());
        // Another control taking the focus leaves the wheel on the scroller.
        QTest::mouseClick(form()->editors[0]->viewport(), Qt::LeftButton);
        QCOMPARE(window().wheelRouter()->WheelTarget(), int(WheelRouter::FormPersons));
    }

    void wheelFollowsTheScrollerClickedLast()
    {
        const QString file = makePeople(50);
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        ScrollBar *edit = form()->personScroll;
        QTest::mouseClick(part(edit, u"Picture水平滚动条右0"_s), Qt::LeftButton);
        QCOMPARE(window().wheelRouter()->WheelTarget(), int(WheelRouter::FormPersons));

        clickView(1);
        ScrollBar *report = pane()->personScroll;
        QTRY_VERIFY(report->isVisible());
        // The report view's first showing may take the window's activation
        // away under a display without a window manager.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QWidget *track = part(report, u"Picture水平滚动条"_s);
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() / 2, 6));
        QCOMPARE(window().wheelRouter()->WheelTarget(), int(WheelRouter::ReportPersons));
        const int clicked = report->Value();
        QVERIFY(clicked > 10 && clicked < 90);
        QCOMPARE(position(1), clicked * 49 / 100);
        const int editValue = edit->Value();

        turnWheel(pane()->controlBar, 120);
        QCOMPARE(report->Value(), clicked - 1);
        QCOMPARE(position(1), (clicked - 1) * 49 / 100);
        QCOMPARE(edit->Value(), editValue);

        // Back in the data-edit view the report's scroller is out of sight:
        // the wheel leaves it alone until the record scroller is clicked.
        clickView(0);
        QTRY_VERIFY(edit->isVisible());
        turnWheel(form()->controlBar, 120);
        QCOMPARE(report->Value(), clicked - 1);
        QTest::mouseClick(part(edit, u"Picture水平滚动条"_s), Qt::LeftButton, {},
                          QPoint(part(edit, u"Picture水平滚动条"_s)->width() - 30, 6));
        QCOMPARE(window().wheelRouter()->WheelTarget(), int(WheelRouter::FormPersons));
        const int before = edit->Value();
        turnWheel(form()->controlBar, -120);
        QCOMPARE(edit->Value(), before + 1);
        QCOMPARE(report->Value(), clicked - 1);
    }
};

QTEST_MAIN(TestScrollBars)
#include "tst_scrollbars.moc"
