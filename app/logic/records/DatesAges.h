#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates and the years counted from them: the year count of a date field, the
// report date patterns, and the conversions of the record form's date/age tool.
namespace DatesAges {

constexpr int PatternCount = 10;

// Whole years from the year of the date text to today's year; month and day
// play no part. A text whose third character is "-" gives its year as two
// digits and counts modulo 100 ("70-5-20" in 2026 gives 56); any other text
// must begin with a four-digit year no later than today's. nullopt when no
// year can be read.
std::optional<int> yearCount(const QString &dateText, const QDate &today);

// The text written with report pattern k (0 to PatternCount - 1) when it reads
// as a date; a year and month alone are written with the pattern's year and
// month ("1975年3月", "75.03"); any other text, or any other k, comes back
// unchanged.
QString renderDate(const QString &text, int pattern);
// "形如 2002年1月1日" ...; "" outside 0 to PatternCount - 1.
QString patternCaption(int k);
// "yyyy年m月d日" ...; "" outside 0 to PatternCount - 1. "yyyy" is the
// four-digit year, "yy" its last two digits, "m" and "d" month and day without
// a leading zero, "mm" and "dd" with one; other characters are copied.
QString patternText(int k);

// The middle of the year the digits at the start of the years box (leading
// blanks skipped) lie back from today: "45岁" in 2026 gives "1981-6-15"; a
// box that begins with no digit ("", "-5", "+5") gives this year's.
QString yearsToDate(const QString &yearsBox, const QDate &today);
// Today as "yy-m-d" ("02-1-1").
QString todayText(const QDate &today);

} // namespace DatesAges
