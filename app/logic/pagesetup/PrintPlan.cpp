#include "logic/pagesetup/PrintPlan.h"

#include "logic/base/TextRules.h"
#include "logic/pagesetup/PrintArguments.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The margin a shift text gives, from the paper's edge: never beyond the
// edge, where the page would print cut off on a paper narrower than itself,
// and never wider than the largest page, so that any text the settings hold
// ("1e300") still gives a paper.
double margin(double baseUnits, double shift)
{
    const double twips = (baseUnits + shift) * PrintPlan::TwipsPerShiftUnit;
    if (std::isnan(twips))
        return 0;
    return std::clamp(twips, 0.0, double(PrintArguments::MaxTwips));
}

} // namespace

PrintPlan::PrintPlan(double controlWidth, double controlHeight, int orientation,
                     const PageShift &shift)
    : m_width(controlWidth), m_height(controlHeight), m_landscape(orientation == Landscape),
      m_shiftRight(TextRules::leadingNumber(shift.right)),
      m_shiftDown(TextRules::leadingNumber(shift.down)), m_marginLeft(margin(1.5, m_shiftRight)),
      m_marginTop(margin(2, m_shiftDown))
{
}

QString PrintPlan::refusal() const
{
    // Written so that a NaN fails every test.
    const auto within = [](double value, double low, double high) {
        return value >= low && value <= high;
    };
    if (!within(m_shiftRight, MinShiftRight, MaxShift) ||
        !within(m_shiftDown, MinShiftDown, MaxShift))
        return u"页面平移超出了范围：向右应在 %1 到 %3 之间，向下应在 %2 到 %3 之间。"
               u"请在“页面平移”中改正后再试。"_s.arg(MinShiftRight)
                   .arg(MinShiftDown)
                   .arg(MaxShift);
    const double largest = double(PrintArguments::MaxTwips);
    if (!within(m_width, MinControlTwips, largest) || !within(m_height, MinControlTwips, largest))
        return u"报表页面的大小（%1×%2缇）不在 %3 到 %4 缇之间，无法输出。请改正页面设置后再试。"_s
            .arg(m_width)
            .arg(m_height)
            .arg(MinControlTwips)
            .arg(largest);
    return QString();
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
