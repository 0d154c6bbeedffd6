/*
 * Divides every timer interval by one scale, read once from ZANTHE_TIME_SCALE; setInterval and
 * start both pass through scaled, so a timer never gets an unscaled interval.
 */
#include "logic/base/TimeScale.h"

#include <QTimer>
#include <QtGlobal>
#include <cmath>

namespace TimeScale {

double divisor()
{
    static const double value = [] {
        bool ok = false;
        const double scale = qEnvironmentVariable("ZANTHE_TIME_SCALE").toDouble(&ok);
        return ok && scale > 0 && std::isfinite(scale) ? scale : 1.0;
    }();
    return value;
}

int scaled(int milliseconds)
{
    const double value = std::round(milliseconds / divisor());
    // Clamped to 1 through 1000000000 ms: with scale 1000, 300 ms rounds to 0 and becomes 1.
    return value < 1 ? 1 : value > 1e9 ? 1000000000 : int(value);
}

void setInterval(QTimer &timer, int milliseconds)
{
    timer.setInterval(scaled(milliseconds));
}

void start(QTimer &timer, int milliseconds)
{
    timer.start(scaled(milliseconds));
}

} // namespace TimeScale
