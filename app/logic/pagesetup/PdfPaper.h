#pragma once

#include "logic/pagesetup/PrintPlan.h"

#include <QPointF>
#include <QSizeF>

// Where the report page lies in a PDF file. A page set up as one of the
// eight presets goes onto exactly that paper (A4 is 210 x 297 mm), standing
// at the page shift's margins and shrunk only when it would not fit there;
// any other page gets the paper the printout takes, at the same margins.
// All in points (72 per inch).
struct PdfPaper
{
    // The sheet as it lies: a landscape sheet is wider than high.
    QSizeF sheet;
    // The report page itself, the report view control's size.
    QSizeF page;
    // From the sheet's top-left corner to the page's.
    QPointF offset;
    // 1, or less when the page would not fit on its preset paper.
    double scale = 1;

    static PdfPaper forPlan(const PrintPlan &plan);
    // The preset (1 to 8) whose report view control has the plan's size, to
    // within a pixel, and orientation; 0 when there is none.
    static int presetOf(const PrintPlan &plan);
};
