// The paper of a PDF: the eight presets are known again from the report view
// control's size and get their own paper to the tenth of a millimetre, the
// page at the page shift's margins and shrunk only when it would not fit;
// shifts and sizes beyond the limits are refused.

#include "logic/base/Names.h"
#include "logic/pagesetup/PdfPaper.h"
#include "logic/pagesetup/PrintPlan.h"

#include <QTest>

namespace {

// 72 points to the inch divided by 25.4 millimetres to the inch, about 2.835 points per
// millimetre.
constexpr double PointsPerMm = 72 / 25.4;

// The control as the main window sizes it: whole pixels.
double wholePixels(double twips)
{
    // int() drops the fraction of a twip before the pixel conversion, and the result is turned
    // back into twips.
    return Twips::toPixels(int(twips)) * double(Twips::PerPixel);
}

} // namespace

class TestPdfPaper : public QObject
{
    Q_OBJECT

private slots:
    void presetsGetTheirOwnPaper_data()
    {
        QTest::addColumn<double>("widthCm");
        QTest::addColumn<double>("heightCm");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("preset");
        QTest::newRow("A3") << 29.7 << 42.0 << false << 1;
        QTest::newRow("A3 landscape") << 42.0 << 29.7 << true << 2;
        QTest::newRow("A4") << 21.0 << 29.7 << false << 3;
        QTest::newRow("A4 landscape") << 29.7 << 21.0 << true << 4;
        QTest::newRow("B4") << 25.7 << 36.4 << false << 5;
        QTest::newRow("B4 landscape") << 36.4 << 25.7 << true << 6;
        QTest::newRow("B5") << 18.2 << 25.7 << false << 7;
        QTest::newRow("B5 landscape") << 25.7 << 18.2 << true << 8;
    }

    void presetsGetTheirOwnPaper()
    {
        QFETCH(double, widthCm);
        QFETCH(double, heightCm);
        QFETCH(bool, landscape);
        QFETCH(int, preset);
        // Sizes are derived as in the page setup: the width less 3 cm, and the height less 2.6 cm
        // in landscape or 4 cm upright, times 567.
        const double width = wholePixels((widthCm - 3) * 567);
        const double height = wholePixels((heightCm - (landscape ? 2.6 : 4)) * 567);
        const PrintPlan plan(width, height, landscape ? PrintPlan::Landscape : PrintPlan::Portrait,
                             {});
        QCOMPARE(PdfPaper::presetOf(plan), preset);
        const PdfPaper paper = PdfPaper::forPlan(plan);
        // The sheet is the preset's own size in points, checked to within 0.01; for A4, 21 cm is
        // 210 x 2.835 ≈ 595.3 pt.
        QVERIFY(qAbs(paper.sheet.width() - widthCm * 10 * PointsPerMm) < 0.01);
        QVERIFY(qAbs(paper.sheet.height() - heightCm * 10 * PointsPerMm) < 0.01);
        // The offset is the unshifted margin in points at 20 twips per point: 670.5 / 20 = 33.525
        // and 894 / 20 = 44.7.
        QCOMPARE(paper.offset, QPointF(670.5 / 20, 894.0 / 20));
        QCOMPARE(paper.scale, 1.0);
    }

    void otherPagesKeepThePrintoutsPaper()
    {
        // Portrait A4 texts with the landscape box ticked are no preset.
        const PrintPlan plan(wholePixels(18 * 567), wholePixels(27.1 * 567), PrintPlan::Landscape,
                             {});
        QCOMPARE(PdfPaper::presetOf(plan), 0);
        const PdfPaper paper = PdfPaper::forPlan(plan);
        const QSize upright = plan.paperSize();
        // With no preset, the sheet is the plan's paper with its sides swapped, converted to
        // points at 20 twips each.
        QCOMPARE(paper.sheet, QSizeF(upright.height() / 20.0, upright.width() / 20.0));
        QCOMPARE(paper.scale, 1.0);
    }

    void aPageThatWouldNotFitIsShrunk()
    {
        // A4: the page is 510 pt wide; shifted 10 further right it starts at
        // 257 pt of a 595 pt sheet.
        const PrintPlan plan(wholePixels(18 * 567), wholePixels(25.7 * 567), PrintPlan::Portrait,
                             {QStringLiteral("10"), QString()});
        // The right edge would fall at 257 + 510 = 767 pt, past the sheet, so the scale comes out
        // near (595.3 - 257) / 510.3 ≈ 0.66.
        const PdfPaper paper = PdfPaper::forPlan(plan);
        // The 25.7 cm height plus the 4 cm upright margin is 29.7, so the plan still counts as
        // preset 3.
        QCOMPARE(PdfPaper::presetOf(plan), 3);
        QVERIFY(paper.scale < 1);
        // After scaling, the page's right edge lands on the sheet's right edge.
        QVERIFY(qAbs(paper.offset.x() + paper.page.width() * paper.scale - paper.sheet.width()) <
                0.01);
    }

    void refusesShiftsAndSizesBeyondTheLimits_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("down");
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << 12000.0 << QString() << QString() << false;
        // -1.5 right and -2 down bring the margins exactly to zero and are accepted; one tenth
        // further is refused.
        QTest::newRow("at the left edge")
            << 12000.0 << QStringLiteral("-1.5") << QStringLiteral("-2") << false;
        QTest::newRow("at the largest shift")
            << 12000.0 << QStringLiteral("10") << QStringLiteral("10") << false;
        QTest::newRow("past the left edge")
            << 12000.0 << QStringLiteral("-1.6") << QString() << true;
        QTest::newRow("past the top edge")
            << 12000.0 << QString() << QStringLiteral("-2.1") << true;
        QTest::newRow("-50") << 12000.0 << QStringLiteral("-50") << QString() << true;
        QTest::newRow("1e30") << 12000.0 << QStringLiteral("1e30") << QString() << true;
        QTest::newRow("1e308") << 12000.0 << QStringLiteral("1e308") << QString() << true;
        QTest::newRow("99999999 down")
            << 12000.0 << QString() << QStringLiteral("99999999") << true;
        // 15 twips is one whole pixel and is accepted. Anything smaller, including no page at all,
        // is refused.
        QTest::newRow("one pixel") << 15.0 << QString() << QString() << false;
        QTest::newRow("under a pixel") << 14.0 << QString() << QString() << true;
        QTest::newRow("no page") << 0.0 << QString() << QString() << true;
    }

    void refusesShiftsAndSizesBeyondTheLimits()
    {
        QFETCH(double, width);
        QFETCH(QString, right);
        QFETCH(QString, down);
        QFETCH(bool, refused);
        const PrintPlan plan(width, 9000, PrintPlan::Portrait, {right, down});
        // A refusal is reported as text through refusal(), not by failing construction; an
        // accepted plan gives an empty text.
        QCOMPARE(!plan.refusal().isEmpty(), refused);
    }
};

QTEST_GUILESS_MAIN(TestPdfPaper)
#include "tst_pdfpaper.moc"
