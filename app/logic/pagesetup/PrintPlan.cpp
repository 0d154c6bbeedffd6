#include "pagesetup/PrintPlan.h"

#include "base/TextRules.h"

#include <cmath>

PrintPlan::PrintPlan(double controlWidth, double controlHeight, int orientation,
                     const QString &shiftRight, const QString &shiftDown)
    : m_width(controlWidth), m_height(controlHeight), m_landscape(orientation == Landscape),
      m_marginLeft((1.5 + TextRules::leadingNumber(shiftRight)) * TwipsPerShiftUnit),
      m_marginTop((2 + TextRules::leadingNumber(shiftDown)) * TwipsPerShiftUnit)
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
