#pragma once

#include <QRect>

// Units and page sizes that several layers use, named once here.

// Window positions and sizes are designed in twips.
namespace Twips {
constexpr int PerPixel = 15;
constexpr int PerPoint = 20;
constexpr int toPixels(int twips)
{
    return twips / PerPixel;
}
inline QRect toPixels(const QRect &twips)
{
    return QRect(toPixels(twips.left()), toPixels(twips.top()), toPixels(twips.width()),
                 toPixels(twips.height()));
}
} // namespace Twips

// Page sizes are set in centimetres; the report view control is the page
// less its margins: 3 cm of the width and 4 cm of the height.
namespace PageSize {
constexpr double TwipsPerCm = 567;
constexpr double StartWidthCm = 18.2;
constexpr double StartHeightCm = 25.7;
constexpr double controlWidth(double widthCm)
{
    return (widthCm - 3) * TwipsPerCm;
}
constexpr double controlHeight(double heightCm)
{
    return (heightCm - 4) * TwipsPerCm;
}
} // namespace PageSize
