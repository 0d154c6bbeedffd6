#pragma once

class QTimer;
class QObject;

// Every timer of the program takes its interval from here, so tests can run
// the program's waits (the 8-second balloon, the 5-second shutdown) quickly:
// ZANTHE_TIME_SCALE divides every interval (default 1).
namespace TimeScale {

// The divisor: ZANTHE_TIME_SCALE when it reads as a positive number, else 1.
double divisor();
// milliseconds divided by the scale, at least 1.
int scaled(int milliseconds);
// Sets the timer's interval to the scaled milliseconds; does not start it.
void setInterval(QTimer &timer, int milliseconds);
// Starts the timer with the scaled interval.
void start(QTimer &timer, int milliseconds);

} // namespace TimeScale
