#pragma once

#include <QString>

// The print program's command line: the report view control's width, "*",
// its height, "O" and the print orientation, as the control writes it
// (" 12000* 9000O2"). Width and height are twips and may carry blanks and a
// fraction; each counts by its integer part, rounded down.
namespace PrintArguments {

// The largest width or height the print program lays out: 16384 pixels at
// 15 twips per pixel, beyond what a web view can draw in one piece.
constexpr qint64 MaxTwips = 16384 * 15;
// The most copies of one print job.
constexpr int MaxCopies = 999;

struct Reading
{
    qint64 width = 0;
    qint64 height = 0;
    // 1 portrait, 2 landscape.
    int orientation = 0;
    // Empty when the text was read; otherwise what is wrong with it, in a
    // sentence for the user.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the argument text. Refused: no "*", no "O" after it, a width or
// height that is not a number or whose integer part is not between 1 and
// MaxTwips, an orientation whose integer part is neither 1 nor 2.
Reading read(const QString &text);

} // namespace PrintArguments
