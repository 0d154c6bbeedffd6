#pragma once

#include <QString>

// The arithmetic of the drawn scroll bars, in twips along the bar. L is the
// track's length, T the thumb's length and v the value, 0 to 100. Each arrow
// box takes 255 twips at its end and the thumb keeps 25 more from it, so the
// thumb travels between 280 and L - 280 - T.
namespace ScrollGeometry {

constexpr int Across = 255;         // the bar's thickness and each arrow's span
constexpr int ArrowBoxLength = 285; // an arrow box along the bar
constexpr int ArrowImage = 205;     // the arrow picture, square, inside its box
constexpr int ThumbAcross = 205;    // the thumb's thickness
constexpr int ThumbInset = 25;      // thumb to track side, and thumb to arrow box
constexpr int VerticalThumb = 450;  // design thumb lengths, until a large change is set
constexpr int HorizontalThumb = 300;
constexpr int Minimum = 0;
constexpr int Maximum = 100;
constexpr int SmallChange = 10;
constexpr int VerticalLargeChange = 90;
constexpr int HorizontalLargeChange = 10;

// A value the bar holds; any other is refused and the value stays.
bool isValue(int value);

// The part of the track the thumb's start can run over, before the thumb.
int travel(int trackLength, int thumbLength);

// Where the thumb starts for value v.
int thumbStart(int trackLength, int thumbLength, int value);

// The value a thumb start stands for, to the nearest whole number. It lies
// outside 0 to 100 when the thumb stands beyond its travel; 0 when the
// thumb has no room to travel.
int valueAt(int trackLength, int thumbLength, int start);

// The large change a visible-share text asks for: the whole number it
// begins with, held to 0 to 100.
int largeChange(const QString &percentText);

// The thumb's length for a large change: that share of the track between
// the arrows and the thumb's insets.
int thumbLength(int trackLength, int largeChange);

// A dragged thumb may start anywhere from the start arrow's end to the end
// arrow's start.
bool dragAllowed(int trackLength, int thumbLength, int newStart);

// A click at position p on the track: the thumb jumps so that it starts at
// p when p lies before it, or ends at p when p lies after it.
int clickedStart(int position, int start, int thumbLength);

// Which bar the wheel turns: the two view bars go two units per notch, the
// record scrollers one.
enum class WheelBar { View, Record };

// The step a wheel distance makes (120 per notch, positive away from the
// user); fractions of a step are dropped.
int wheelStep(int delta, WheelBar bar);

// The value after a wheel step s: the value moves by -s and stays within
// 0 to 100.
int wheelResult(int value, int step);

} // namespace ScrollGeometry
