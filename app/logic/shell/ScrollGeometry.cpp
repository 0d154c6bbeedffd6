/*
 * Converts between the drawn scroll bar's values, thumb places and wheel turns. thumbStart and
 * valueAt use the same travel, so a drawn thumb and a dragged one agree on the value.
 */
#include "logic/shell/ScrollGeometry.h"

#include "logic/base/TextRules.h"

#include <QtGlobal>

#include <cmath>

namespace ScrollGeometry {

namespace {
constexpr int ArrowsAndInsets = 2 * Across + 2 * ThumbInset;
constexpr int TravelOrigin = Across + ThumbInset;
} // namespace

bool isValue(int value)
{
    return value >= Minimum && value <= Maximum;
}

int travel(int trackLength, int thumbLength)
{
    return trackLength - ArrowsAndInsets - thumbLength;
}

int thumbStart(int trackLength, int thumbLength, int value)
{
    // With track 3000 and thumb 450 the travel is 3000 - 560 - 450 = 1990, so value 50 starts the
    // thumb at 995 + 280 = 1275, and valueAt(3000, 450, 1275) gives 50 back.
    return qRound(double(travel(trackLength, thumbLength)) * value / Maximum) + TravelOrigin;
}

int valueAt(int trackLength, int thumbLength, int start)
{
    const int room = travel(trackLength, thumbLength);
    if (room <= 0)
        return Minimum;
    return qRound(double(start - TravelOrigin) * Maximum / room);
}

int largeChange(const QString &percentText)
{
    const double number = std::trunc(TextRules::leadingNumber(percentText));
    return int(qBound<double>(Minimum, number, Maximum));
}

int thumbLength(int trackLength, int largeChange)
{
    return qMax(0, largeChange * (trackLength - ArrowsAndInsets) / Maximum);
}

bool dragAllowed(int trackLength, int thumbLength, int newStart)
{
    return newStart >= Across && newStart <= trackLength - Across - thumbLength;
}

int clickedStart(int position, int start, int thumbLength)
{
    if (position < start)
        return position;
    if (position > start + thumbLength)
        return position - thumbLength;
    return start;
}

int wheelStep(int delta, WheelBar bar)
{
    return delta / (bar == WheelBar::View ? 60 : 120);
}

int wheelResult(int value, int step)
{
    // A step past either end first sets the value to that end. With value 1 and step 2 the value
    // becomes 0, and since -2 is no value it stays 0.
    if (value - step >= Maximum)
        value = Maximum;
    if (value - step <= Minimum)
        value = Minimum;
    if (isValue(value - step))
        value -= step;
    return value;
}

} // namespace ScrollGeometry
