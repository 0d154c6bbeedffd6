/*
 * Checks the scroll bar's twip arithmetic: where the thumb stands for a value, which value a thumb
 * position gives back, how long the thumb is for a typed large change, where dragging and track
 * clicks may put it, and how wheel deltas become steps and clamped values. Each test is data
 * driven. A _data slot adds named columns and rows, and the slot of the same name fetches them by
 * those names and compares one ScrollGeometry call. Most tables share a track of 1860 and a thumb
 * of 300, so their numbers can be checked against each other.
 */
#include "logic/shell/ScrollGeometry.h"

#include <QTest>

using namespace ScrollGeometry;
using namespace Qt::StringLiterals;

class TestScrollGeometry : public QObject
{
    Q_OBJECT

private slots:
    void thumbStartFromValue_data();
    void thumbStartFromValue();
    void valueFromThumb_data();
    void valueFromThumb();
    void valueAndThumbAgree();
    void heldValues_data();
    void heldValues();
    void thumbLengthFromText_data();
    void thumbLengthFromText();
    void dragLimits_data();
    void dragLimits();
    void trackClick_data();
    void trackClick();
    void wheelSteps_data();
    void wheelSteps();
    void wheelResults_data();
    void wheelResults();
};

void TestScrollGeometry::thumbStartFromValue_data()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start");

    // Travel of 1000 twips: 280 to 1280.
    QTest::newRow("value 0 at the start arrow") << 1860 << 300 << 0 << 280;
    QTest::newRow("value 100 at the end arrow") << 1860 << 300 << 100 << 1280;
    QTest::newRow("value 50 halfway") << 1860 << 300 << 50 << 780;
    QTest::newRow("value 1") << 1860 << 300 << 1 << 290;
    // The vertical thumb is 450 long, and at value 100 it ends 280 before the track's end: 3010 -
    // 280 - 450 = 2280, which is also 280 plus a travel of 3010 - 560 - 450 = 2000.
    QTest::newRow("vertical design thumb") << 3010 << 450 << 100 << 3010 - 280 - 450;
    // Track 663 leaves 663 - 560 - 100 = 3 twips of travel. Value 50 gives 1.5, which rounds up to
    // 2, so the start is 282.
    QTest::newRow("fractions to the nearest twip") << 663 << 100 << 50 << 280 + 2;
}

void TestScrollGeometry::thumbStartFromValue()
{
    QFETCH(int, track);
    QFETCH(int, thumb);
    QFETCH(int, value);
    QFETCH(int, start);
    QCOMPARE(thumbStart(track, thumb, value), start);
}

// valueAt inverts thumbStart by computing (start - 280) · 100 / travel and rounding. With a travel
// of 1000, 294 gives 1.4 → 1 and 296 gives 1.6 → 2. Starts outside 280..1280 are not clamped: 255
// gives -2.5 → -3 and 1305 gives 102.5 → 103.
void TestScrollGeometry::valueFromThumb_data()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("value");

    QTest::newRow("travel start") << 1860 << 300 << 280 << 0;
    QTest::newRow("travel end") << 1860 << 300 << 1280 << 100;
    QTest::newRow("rounded down") << 1860 << 300 << 294 << 1;
    QTest::newRow("rounded up") << 1860 << 300 << 296 << 2;
    QTest::newRow("before the travel") << 1860 << 300 << 255 << -3;
    QTest::newRow("after the travel") << 1860 << 300 << 1305 << 103;
    // Track 860 leaves 860 - 560 - 300 = 0 twips of travel, and the expected value is then 0.
    QTest::newRow("no room to travel") << 860 << 300 << 280 << 0;
}

void TestScrollGeometry::valueFromThumb()
{
    QFETCH(int, track);
    QFETCH(int, thumb);
    QFETCH(int, start);
    QFETCH(int, value);
    QCOMPARE(valueAt(track, thumb, start), value);
}

// Round trip over every value from Minimum to Maximum on four tracks. Three of them have travels
// (340, 3145, 14140) that are not multiples of 100, so rounding in either direction must never
// drift by one.
void TestScrollGeometry::valueAndThumbAgree()
{
    for (int track : {1200, 1860, 4005, 15000})
        for (int value = Minimum; value <= Maximum; ++value)
            QCOMPARE(valueAt(track, HorizontalThumb, thumbStart(track, HorizontalThumb, value)),
                     value);
}

// isValue accepts exactly the closed range 0 to 100, so both neighbours of that range are refused.
void TestScrollGeometry::heldValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("held");

    QTest::newRow("0") << 0 << true;
    QTest::newRow("100") << 100 << true;
    QTest::newRow("57") << 57 << true;
    QTest::newRow("150 refused") << 150 << false;
    QTest::newRow("-1 refused") << -1 << false;
    QTest::newRow("101 refused") << 101 << false;
}

void TestScrollGeometry::heldValues()
{
    QFETCH(int, value);
    QFETCH(bool, held);
    QCOMPARE(isValue(value), held);
}

// largeChange reads the leading number after blanks, drops its fraction and any trailing text, and
// holds it to 0..100; text without a number gives 0. thumbLength takes that percentage of the
// track less 560: 1560 gives 1000 · 50% = 500, 1060 gives 500 · 80% = 400, and a 300 track gives
// 0.
void TestScrollGeometry::thumbLengthFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("length");

    QTest::newRow("whole number") << u"50"_s << 1560 << 50 << 500;
    QTest::newRow("fraction dropped") << u"33.9"_s << 1560 << 33 << 330;
    QTest::newRow("leading blanks and trailing text") << u" 80%"_s << 1060 << 80 << 400;
    QTest::newRow("no number") << u"宽"_s << 1560 << 0 << 0;
    QTest::newRow("empty") << QString() << 1560 << 0 << 0;
    QTest::newRow("negative held at 0") << u"-20"_s << 1560 << 0 << 0;
    QTest::newRow("huge held at 100") << u"1e300"_s << 1560 << 100 << 1000;
    QTest::newRow("track shorter than its arrows") << u"50"_s << 300 << 50 << 0;
}

void TestScrollGeometry::thumbLengthFromText()
{
    QFETCH(QString, text);
    QFETCH(int, track);
    QFETCH(int, change);
    QFETCH(int, length);
    QCOMPARE(largeChange(text), change);
    QCOMPARE(thumbLength(track, largeChange(text)), length);
}

// The allowed range reaches 25 twips past the travel 280..1280 on each side, and valueAt maps its
// two ends to -3 and 103.
void TestScrollGeometry::dragLimits_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("allowed");

    // Track 1860, thumb 300: the thumb may start from 255 to 1305.
    QTest::newRow("on the start arrow's end") << 255 << true;
    QTest::newRow("into the start arrow") << 254 << false;
    QTest::newRow("inside") << 700 << true;
    QTest::newRow("on the end arrow's start") << 1305 << true;
    QTest::newRow("into the end arrow") << 1306 << false;
}

void TestScrollGeometry::dragLimits()
{
    QFETCH(int, start);
    QFETCH(bool, allowed);
    QCOMPARE(dragAllowed(1860, 300, start), allowed);
}

// clickedStart moves the thumb only as far as needed to reach the click. A click before it makes
// the thumb start there; a click after it makes the thumb end there (1200 - 300 = 900). A click
// from 700 to 1000, edges included, leaves it at 700.
void TestScrollGeometry::trackClick_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("start");

    // The thumb stands from 700 to 1000.
    QTest::newRow("before the thumb: starts there") << 400 << 400;
    QTest::newRow("after the thumb: ends there") << 1200 << 900;
    QTest::newRow("on the thumb: stays") << 850 << 700;
    QTest::newRow("on its start edge") << 700 << 700;
    QTest::newRow("on its end edge") << 1000 << 700;
}

void TestScrollGeometry::trackClick()
{
    QFETCH(int, position);
    QFETCH(int, start);
    QCOMPARE(clickedStart(position, 700, 300), start);
}

// A notch is 120 of delta; the view bar moves 2 per notch and the record scroller 1. The step is
// delta · per-notch / 120 truncated toward zero: 100 gives 200/120 → 1 on the view bar and 100/120
// → 0 on the record scroller, and -179 gives -358/120 → -2.
void TestScrollGeometry::wheelSteps_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<WheelBar>("bar");
    QTest::addColumn<int>("step");

    QTest::newRow("view bar, notch away") << 120 << WheelBar::View << 2;
    QTest::newRow("view bar, notch toward") << -120 << WheelBar::View << -2;
    QTest::newRow("record scroller, notch away") << 120 << WheelBar::Record << 1;
    QTest::newRow("record scroller, notch toward") << -120 << WheelBar::Record << -1;
    QTest::newRow("two notches") << 240 << WheelBar::Record << 2;
    QTest::newRow("view bar, fraction dropped") << 100 << WheelBar::View << 1;
    QTest::newRow("record scroller, part of a notch") << 100 << WheelBar::Record << 0;
    QTest::newRow("toward, fraction dropped") << -179 << WheelBar::View << -2;
}

void TestScrollGeometry::wheelSteps()
{
    QFETCH(int, delta);
    QFETCH(WheelBar, bar);
    QFETCH(int, step);
    QCOMPARE(wheelStep(delta, bar), step);
}

// wheelResult subtracts the step and clamps the result to 0..100, so a negative step, toward the
// user, raises the value. For example 98 - (-2) = 100, 99 - (-2) = 101 held at 100, and 1 - 2 = -1
// held at 0.
void TestScrollGeometry::wheelResults_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("result");

    QTest::newRow("toward the user at 99 reaches 100") << 99 << -1 << 100;
    QTest::newRow("and 100 stays") << 100 << -1 << 100;
    QTest::newRow("view bar toward the user at 99") << 99 << -2 << 100;
    QTest::newRow("view bar toward the user at 98") << 98 << -2 << 100;
    QTest::newRow("away at 1 stops at 0") << 1 << 2 << 0;
    QTest::newRow("away at 0 stays") << 0 << 1 << 0;
    QTest::newRow("away in the middle") << 50 << 2 << 48;
    QTest::newRow("toward in the middle") << 50 << -1 << 51;
    QTest::newRow("no step") << 37 << 0 << 37;
}

void TestScrollGeometry::wheelResults()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, result);
    QCOMPARE(wheelResult(value, step), result);
}

// Runs the slots without constructing any application object.
QTEST_APPLESS_MAIN(TestScrollGeometry)
#include "tst_scrollgeometry.moc"
