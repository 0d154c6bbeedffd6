/*
 * Checks the page setup rules that turn typed centimetres into control sizes in twips, and the
 * print plan built from those sizes. Widths lose a 3 cm margin and heights lose 4 cm, or 2.6 cm
 * under the landscape rule, at 567 twips per centimetre. Each size is refused above a limit that
 * grows with the work area. The plan adds margins set by the typed page shift to reach a paper
 * size, and cuts the page into twelve tiles placed at those margins. Presets, the orientation code
 * and the pane around the control are checked against fixed values.
 */
#include "logic/pagesetup/PageSetup.h"
#include "logic/pagesetup/PrintPlan.h"

#include <QTest>

using PageSetup::Sizing;

namespace {

// A work area of 15360 twips (1024 pixels), whose four widths allow control
// sizes up to 61440 twips.
constexpr double WorkArea = 15360;

} // namespace

class TestPageSetup : public QObject
{
    Q_OBJECT

private slots:
    void controlWidth_data();
    void controlWidth();
    void controlHeight_data();
    void controlHeight();
    void limitFollowsTheWorkArea();
    void orientationCode();
    void paneAroundTheControl();
    void presets();
    void paper_data();
    void paper();
    void tiles();
    void shiftMovesEveryTile_data();
    void shiftMovesEveryTile();
};

void TestPageSetup::controlWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("twips");
    QTest::addColumn<QString>("refusal");

    const QString large = PageSetup::WidthTooLarge;
    const QString small = PageSetup::WidthTooSmall;
    // Accepted rows expect (cm - 3) x 567 twips: 18.2 cm gives 15.2 x 567 = 8618.4.
    QTest::newRow("start") << "18.2" << 8618.4 << "";
    QTest::newRow("A4 portrait") << "21" << 10206.0 << "";
    QTest::newRow("A4 landscape") << "29.7" << 15138.9 << "";
    // Blanks around the number are ignored.
    QTest::newRow("blanks around") << " 21 " << 10206.0 << "";
    // Unreadable text counts as too large, not as zero. Empty, blank, letters, a number followed
    // by a unit and a number that overflows a double all get WidthTooLarge.
    QTest::newRow("empty") << "" << 0.0 << large;
    QTest::newRow("blank") << "  " << 0.0 << large;
    QTest::newRow("text") << "abc" << 0.0 << large;
    QTest::newRow("number then text") << "21cm" << 0.0 << large;
    QTest::newRow("huge") << "1e400" << 0.0 << large;
    // With WorkArea 15360 the limit is 3 + 4 x 15360 / 567, about 111.36 cm, so 111.5 is refused
    // and 111.35 is kept.
    QTest::newRow("beyond the limit") << "111.5" << 0.0 << large;
    QTest::newRow("just within the limit") << "111.35" << (111.35 - 3) * 567 << "";
    // A width that leaves nothing after the 3 cm margin gets WidthTooSmall; this includes zero and
    // any negative.
    QTest::newRow("margin only") << "3" << 0.0 << small;
    QTest::newRow("less than the margin") << "2.9" << 0.0 << small;
    QTest::newRow("zero") << "0" << 0.0 << small;
    QTest::newRow("negative") << "-5" << 0.0 << small;
    QTest::newRow("hugely negative") << "-1e300" << 0.0 << small;
}

void TestPageSetup::controlWidth()
{
    QFETCH(QString, text);
    QFETCH(double, twips);
    QFETCH(QString, refusal);

    // Checks the refusal text, and that accepted() holds exactly when that text is empty. The
    // twips are compared only for accepted rows.
    const Sizing sizing = PageSetup::controlWidth(text, WorkArea);
    QCOMPARE(sizing.refusal, refusal);
    QCOMPARE(sizing.accepted(), refusal.isEmpty());
    if (sizing.accepted())
        QCOMPARE(sizing.twips, twips);
}

void TestPageSetup::controlHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("landscapeRule");
    QTest::addColumn<double>("twips");
    QTest::addColumn<QString>("refusal");

    const QString large = PageSetup::HeightTooLarge;
    const QString small = PageSetup::HeightTooSmall;
    // Upright heights lose 4 cm: 25.7 cm gives 21.7 x 567 = 12303.9. Under the landscape rule they
    // lose 2.6 cm, so 21 cm gives 18.4 x 567 = 10432.8.
    QTest::newRow("start") << "25.7" << false << 12303.9 << "";
    QTest::newRow("A4 portrait") << "29.7" << false << 14571.9 << "";
    QTest::newRow("A4 landscape") << "21" << true << 10432.8 << "";
    QTest::newRow("empty") << "" << false << 0.0 << large;
    QTest::newRow("text") << "高" << true << 0.0 << large;
    QTest::newRow("huge") << "9e99" << false << 0.0 << large;
    // The limit is taken on the upright margin even in landscape.
    QTest::newRow("limit upright") << "112.4" << false << 0.0 << large;
    QTest::newRow("limit landscape") << "112.4" << true << 0.0 << large;
    // 112.3 lies below the 4 + 61440 / 567 ≈ 112.36 cm limit, so in landscape it is kept. This
    // holds even though (112.3 - 2.6) x 567 = 62199.9 twips is more than four work-area widths.
    QTest::newRow("below limit landscape") << "112.3" << true << (112.3 - 2.6) * 567 << "";
    QTest::newRow("margin only") << "4" << false << 0.0 << small;
    // 3 cm is more than the 2.6 cm landscape margin and leaves 0.4 x 567 = 226.8 twips. It is not
    // more than the 4 cm upright margin, so the same text is refused without the rule.
    QTest::newRow("landscape between margins") << "3" << true << (3 - 2.6) * 567 << "";
    QTest::newRow("upright between margins") << "3" << false << 0.0 << small;
    QTest::newRow("landscape margin only") << "2.6" << true << 0.0 << small;
    QTest::newRow("zero") << "0" << true << 0.0 << small;
    QTest::newRow("negative") << "-1" << false << 0.0 << small;
}

void TestPageSetup::controlHeight()
{
    QFETCH(QString, text);
    QFETCH(bool, landscapeRule);
    QFETCH(double, twips);
    QFETCH(QString, refusal);

    // Unlike the width test, only the refusal text and the twips of accepted rows are compared
    // here.
    const Sizing sizing = PageSetup::controlHeight(text, landscapeRule, WorkArea);
    QCOMPARE(sizing.refusal, refusal);
    if (sizing.accepted())
        QCOMPARE(sizing.twips, twips);
}

void TestPageSetup::limitFollowsTheWorkArea()
{
    // 3 + 4 x 15360 / 567 is about 111.36 cm.
    QVERIFY(PageSetup::controlWidth(u"111.35"_qs, 15360).accepted());
    QVERIFY(!PageSetup::controlWidth(u"111.37"_qs, 15360).accepted());
    // Two more twips of work area raise the limit by 8 / 567 cm, to about 111.374, which is just
    // enough for 111.37.
    QVERIFY(PageSetup::controlWidth(u"111.37"_qs, 15362).accepted());
    // With 11000 twips the limit drops to 3 + 44000 / 567, about 80.6 cm.
    QVERIFY(!PageSetup::controlWidth(u"111.35"_qs, 11000).accepted());
    // Heights use 4 cm in place of 3, so their limit on this work area is about 112.36 cm.
    QVERIFY(PageSetup::controlHeight(u"112.35"_qs, false, 15360).accepted());
    QVERIFY(!PageSetup::controlHeight(u"112.37"_qs, false, 15360).accepted());
}

void TestPageSetup::orientationCode()
{
    // Gives "2" only when both arguments are true, and "1" in the other three cases.
    QCOMPARE(PageSetup::orientationCode(true, true), u"2"_qs);
    QCOMPARE(PageSetup::orientationCode(true, false), u"1"_qs);
    QCOMPARE(PageSetup::orientationCode(false, true), u"1"_qs);
    QCOMPARE(PageSetup::orientationCode(false, false), u"1"_qs);
}

void TestPageSetup::paneAroundTheControl()
{
    const double width = PageSetup::controlWidth(u"21"_qs, WorkArea).twips;
    const double height = PageSetup::controlHeight(u"29.7"_qs, false, WorkArea).twips;
    // The pane is 300 twips wider than the control (10206 + 300) and 3015 twips taller (14571.9 +
    // 3015).
    QCOMPARE(PageSetup::paneWidth(width), 10506.0);
    QCOMPARE(PageSetup::paneHeight(height), 17586.9);
}

void TestPageSetup::presets()
{
    const auto &table = PageSetup::presets();
    // presetForKey must return the address of the entry in this same table, which the pointer
    // comparison in the loop checks.
    QCOMPARE(table.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        const PageSetup::Preset &preset = table[n - 1];
        QCOMPARE(preset.key, u"key预设页面设置"_qs + QString::number(n));
        QCOMPARE(PageSetup::presetForKey(preset.key), &preset);
        // Even presets are the landscape turn of the odd one before them.
        QCOMPARE(preset.landscape, n % 2 == 0);
        if (n % 2 == 0) {
            QCOMPARE(preset.widthText, table[n - 2].heightText);
            QCOMPARE(preset.heightText, table[n - 2].widthText);
        }
    }
    QCOMPARE(table[3].widthText, u"29.7"_qs);
    QCOMPARE(table[3].heightText, u"21"_qs);
    QCOMPARE(table[0].heightText, u"42"_qs);
    QCOMPARE(table[4].heightText, u"36.4"_qs);
    QCOMPARE(table[6].widthText, u"18.2"_qs);
    // A key without a number, a number past eight and an empty key all find no preset.
    QCOMPARE(PageSetup::presetForKey(u"key预设页面设置"_qs), nullptr);
    QCOMPARE(PageSetup::presetForKey(u"key预设页面设置9"_qs), nullptr);
    QCOMPARE(PageSetup::presetForKey(u""_qs), nullptr);
}

void TestPageSetup::paper_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("shiftRight");
    QTest::addColumn<QString>("shiftDown");
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<bool>("landscape");

    // Side margins are (1.5 + right shift) x 447 twips and top and bottom margins (2 + down shift)
    // x 447. Here that gives 12000 + 2 x 670.5 = 13341 wide and 9000 + 2 x 894 + 100 = 10888 high;
    // the extra 100 goes on the height.
    QTest::newRow("portrait") << 12000.0 << 9000.0 << 1 << ""
                              << "" << QSize(13341, 10888) << false;
    // Orientation 2 puts the page's height across the paper, 9000 + 1788 = 10788. Its width goes
    // down the paper with 400 extra: 12000 + 1341 + 400 = 13741.
    QTest::newRow("landscape") << 12000.0 << 9000.0 << 2 << ""
                               << "" << QSize(10788, 13741) << true;
    // A shift of 1 to the right makes each side margin 2.5 x 447 = 1117.5, so the width is 12000 +
    // 2235 = 14235.
    QTest::newRow("shift right") << 12000.0 << 9000.0 << 1 << "1"
                                 << "" << QSize(14235, 10888) << false;
    QTest::newRow("shift down") << 12000.0 << 9000.0 << 1 << ""
                                << "1" << QSize(13341, 11782) << false;
    // The shift reads a leading number and ignores what follows, so "1cm" counts as 1. Text with
    // no leading number, such as "abc", counts as no shift.
    QTest::newRow("shift texts") << 12000.0 << 9000.0 << 1 << "1cm"
                                 << "abc" << QSize(14235, 10888) << false;
    // Margins that would go below zero stay at zero. This leaves only the page plus the 100 twips
    // on the height.
    QTest::newRow("negative shift") << 12000.0 << 9000.0 << 1 << "-1.5"
                                    << "-2" << QSize(12000, 9100) << false;
    // A shift past the paper's edge or past any paper keeps a paper that
    // holds the page.
    QTest::newRow("shift past the edge") << 12000.0 << 9000.0 << 1 << "-5"
                                         << "-30" << QSize(12000, 9100) << false;
    // A right shift of 1e300 is held to a margin of 245760 twips, which in landscape lands on the
    // paper's height. The huge negative down shift leaves the 9000-twip page as the width.
    QTest::newRow("shift past any paper")
        << 12000.0 << 9000.0 << 2 << "1e300"
        << "-1e300" << QSize(9000, 400 + 2 * 245760 + 12000) << true;
    // Sizes with fractions are rounded. 10432.8 + 1788 = 12220.8 becomes 12221, and 15138.9 + 1341
    // + 400 = 16879.9 becomes 16880.
    QTest::newRow("A4 landscape") << 15138.9 << 10432.8 << 2 << ""
                                  << "" << QSize(12221, 16880) << true;
    QTest::newRow("A4 portrait") << 10206.0 << 14571.9 << 1 << ""
                                 << "" << QSize(11547, 16460) << false;
    // An orientation that is neither 1 nor 2 gives the portrait paper.
    QTest::newRow("unknown orientation") << 12000.0 << 9000.0 << 0 << ""
                                         << "" << QSize(13341, 10888) << false;
}

void TestPageSetup::paper()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, orientation);
    QFETCH(QString, shiftRight);
    QFETCH(QString, shiftDown);
    QFETCH(QSize, paper);
    QFETCH(bool, landscape);

    const PrintPlan plan(width, height, orientation, {shiftRight, shiftDown});
    QCOMPARE(plan.paperSize(), paper);
    QCOMPARE(plan.landscape(), landscape);
}

void TestPageSetup::tiles()
{
    // With no shift the margins are 1.5 x 447 = 670.5 and 2 x 447 = 894. Each tile is a third of
    // the page width and a quarter of its height.
    const PrintPlan plan(12000, 9000, PrintPlan::Portrait, {});
    QCOMPARE(plan.marginLeft(), 670.5);
    QCOMPARE(plan.marginTop(), 894.0);
    QCOMPARE(plan.tileWidth(), 4000.0);
    QCOMPARE(plan.tileHeight(), 2250.0);
    QCOMPARE(plan.targetRect(1), QRectF(670.5, 894, 4000, 2250));
    QCOMPARE(plan.sourceRect(1), QRectF(0, 0, 4000, 2250));

    // Reading order: three across, four down; the tiles cover the page once.
    QRectF covered;
    // Tiles are numbered from 1. Tile n sits in row (n - 1) / 3 and column (n - 1) % 3, and its
    // target is its source moved by the margins.
    for (int n = 1; n <= PrintPlan::Tiles; ++n) {
        QCOMPARE(PrintPlan::row(n), (n - 1) / 3);
        QCOMPARE(PrintPlan::column(n), (n - 1) % 3);
        covered = covered.united(plan.sourceRect(n));
        QCOMPARE(plan.targetRect(n), plan.sourceRect(n).translated(670.5, 894));
    }
    QCOMPARE(covered, QRectF(0, 0, 12000, 9000));
    // Tile 6 is in row 1, column 2, so its source starts 2 x 4000 = 8000 across and 1 x 2250 down.
    QCOMPARE(plan.sourceRect(6), QRectF(8000, 2250, 4000, 2250));
    QCOMPARE(plan.sourceRect(12), QRectF(8000, 6750, 4000, 2250));
}

void TestPageSetup::shiftMovesEveryTile_data()
{
    QTest::addColumn<QString>("shiftRight");
    QTest::addColumn<QString>("shiftDown");
    QTest::addColumn<QPointF>("move");

    // The expected move is the typed shift times 447 twips on each axis.
    QTest::newRow("right 1") << "1"
                             << "" << QPointF(447, 0);
    QTest::newRow("right 1.5") << "1.5"
                               << "" << QPointF(670.5, 0);
    QTest::newRow("down 2") << ""
                            << "2" << QPointF(0, 894);
    // Blanks before the number and any unit after it are ignored, so " 1厘米" moves 447 and "0.5cm"
    // moves 223.5.
    QTest::newRow("both with units") << " 1厘米"
                                     << "0.5cm" << QPointF(447, 223.5);
    // Text with no leading number moves nothing.
    QTest::newRow("not numbers") << "右"
                                 << "x1" << QPointF(0, 0);
}

void TestPageSetup::shiftMovesEveryTile()
{
    QFETCH(QString, shiftRight);
    QFETCH(QString, shiftDown);
    QFETCH(QPointF, move);

    const PrintPlan plain(12000, 9000, PrintPlan::Portrait, {});
    const PrintPlan shifted(12000, 9000, PrintPlan::Portrait, {shiftRight, shiftDown});
    // Every tile moves by the same amount, so the shift changes only where the page lands, not how
    // it is cut.
    for (int n = 1; n <= PrintPlan::Tiles; ++n)
        QCOMPARE(shifted.targetRect(n), plain.targetRect(n).translated(move));
    // Typing 1.5 to the right starts the page (1.5 + 1.5) x 447 from the edge.
    if (shiftRight == u"1.5")
        QCOMPARE(shifted.targetRect(1).left(), 3 * 447.0);
}

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestPageSetup)
#include "tst_pagesetup.moc"
