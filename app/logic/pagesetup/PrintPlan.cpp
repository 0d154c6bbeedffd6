#include "pagesetup/PrintPlan.h"

#include "base/TextRules.h"
#include "pagesetup/PrintArguments.h"

#include <algorithm>
#include <cmath>

namespace {

// The margin a shift text gives, from the paper's edge: never beyond the
// edge, where the page would print cut off on a paper narrower than itself,
// and never wider than the largest page, so that any text the settings hold
// ("1e300") still gives a paper.
double margin(double baseUnits, const QString &shift)
{
    const double twips =
        (baseUnits + TextRules::leadingNumber(shift)) * PrintPlan::TwipsPerShiftUnit;
    if (std::isnan(twips))
        return 0;
    return std::clamp(twips, 0.0, double(PrintArguments::MaxTwips));
}

} // namespace

PrintPlan::PrintPlan(double controlWidth, double controlHeight, int orientation,
                     const QString &shiftRight, const QString &shiftDown)
    : m_width(controlWidth), m_height(controlHeight), m_landscape(orientation == Landscape),
      m_marginLeft(margin(1.5, shiftRight)), m_marginTop(margin(2, shiftDown))
{
}

QRectF PrintPlan::sourceRect(int n) const
{
    return {column(n) * tileWidth(), row(n) * tileHeight(), tileWidth(), tileHeight()};
}

QRectF PrintPlan::targetRect(int n) const
{
    return sourceRect(n).translated(m_marginLeft, m_marginTop);
}

QSize PrintPlan::paperSize() const
{
    const auto whole = [](double twips) { return static_cast<int>(std::lround(twips)); };
    if (m_landscape)
        return {whole(2 * m_marginTop + m_height), whole(400 + 2 * m_marginLeft + m_width)};
    return {whole(2 * m_marginLeft + m_width), whole(100 + 2 * m_marginTop + m_height)};
}
