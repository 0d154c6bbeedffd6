/*
 * Places the report page on a PDF sheet in points. forPlan converts the plan's control size and
 * margins from twips and then asks presetOf whether the control matches a preset. On a match, the
 * sheet is that preset's paper and the page shrinks to fit beside its offset. Otherwise the sheet
 * is the plan's paper, turned when the plan is landscape.
 */
#include "logic/pagesetup/PdfPaper.h"

#include "logic/base/Names.h"
#include "logic/pagesetup/PageSetup.h"

#include <algorithm>
#include <cmath>

namespace {

// 72 points per inch divided by 2.54 centimetres per inch.
constexpr double PointsPerCm = 72 / 2.54;

double points(double twips)
{
    return twips / Twips::PerPoint;
}

// Gives 0 for text that is not a number.
double centimetres(const QString &text)
{
    return text.toDouble();
}

} // namespace

int PdfPaper::presetOf(const PrintPlan &plan)
{
    const auto &presets = PageSetup::presets();
    for (size_t i = 0; i < presets.size(); ++i) {
        const PageSetup::Preset &preset = presets[i];
        if (preset.landscape != plan.landscape())
            continue;
        const double width = PageSize::controlWidth(centimetres(preset.widthText));
        // A landscape preset is measured under the landscape rule, with a 2.6 cm height margin.
        // For example, preset 4 (21 cm high) gives (21 - 2.6) x 567 = 10432.8 twips.
        const double height =
            preset.landscape
                ? (centimetres(preset.heightText) - PageSetup::LandscapeHeightMarginCm) *
                      PageSize::TwipsPerCm
                : PageSize::controlHeight(centimetres(preset.heightText));
        // The control takes whole pixels.
        if (std::abs(plan.controlWidth() - width) < Twips::PerPixel &&
            std::abs(plan.controlHeight() - height) < Twips::PerPixel)
            return int(i) + 1;
    }
    return 0;
}

PdfPaper PdfPaper::forPlan(const PrintPlan &plan)
{
    PdfPaper paper;
    paper.page = QSizeF(points(plan.controlWidth()), points(plan.controlHeight()));
    paper.offset = QPointF(points(plan.marginLeft()), points(plan.marginTop()));
    // presetOf returns 0 when nothing matches, so only a real preset number from 1 to 8 enters
    // this branch.
    if (const int preset = presetOf(plan)) {
        // A preset's width and height are the paper as it lies.
        const PageSetup::Preset &chosen = PageSetup::presets()[preset - 1];
        paper.sheet = QSizeF(centimetres(chosen.widthText) * PointsPerCm,
                             centimetres(chosen.heightText) * PointsPerCm);
        // The room left between the offset and the far edge of the sheet, as a fraction of the
        // page.
        const double across = (paper.sheet.width() - paper.offset.x()) / paper.page.width();
        const double down = (paper.sheet.height() - paper.offset.y()) / paper.page.height();
        // Including 1.0 in the minimum means the page is shrunk but never enlarged.
        paper.scale = std::min({1.0, across, down});
        return paper;
    }
    const QSize upright = plan.paperSize();
    // paperSize() gives the upright sides, so they are swapped to make a landscape sheet wider
    // than high.
    paper.sheet = plan.landscape() ? QSizeF(points(upright.height()), points(upright.width()))
                                   : QSizeF(points(upright.width()), points(upright.height()));
    return paper;
}
