#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Dates and the years counted from them: the year count of a date field, the
// report date patterns, and the conversions of the record form's date/age tool.
namespace DatesAges {

constexpr int PatternCount = 11;

// Full years (周岁) from the date text to the date `to`: a date with month and
// day counts a year only once that day is reached, a year and month once that
// month is reached, a year alone by years. A text whose third character is
// "-" gives its year as two digits and counts modulo 100 ("70-5-20" on
// 2026-5-20 gives 56, a day earlier 55); any other text must begin with a
// four-digit year, and a date after `to` fails. nullopt when no year can be
// read.
std::optional<int> fullYears(const QString &dateText, const QDate &to);

// The date ages are counted to by a person's 计算年龄时间 (as the form writes
// it or as an exchange file does: "2026.12.13", "20261213", "2026.12",
// "202612", "2026"); a year and month, or a year, count to its last day.
// nullopt when the text gives no date, so the report's cut-off counts.
std::optional<QDate> countingDate(const QString &text);

// The text written with report pattern k (0 to PatternCount - 1) when it reads
// as a date; a year and month alone are written with the pattern's year and
// month ("1975年3月", "75.03"); any other text, or any other k, comes back
// unchanged.
QString renderDate(const QString &text, int pattern);
// The same with a pattern of its own ("yyyy.mm"): a full date written with a
// pattern without a day loses its day; a year and month take the pattern's
// part before the day.
QString renderDateAs(const QString &text, QStringView patternText);
// The pattern with room for the numbers instead of them, for a date to be
// written in by hand: "yyyy年m月d日" gives "　　年　月　日".
QString blankForm(QStringView patternText);
// A pattern a template may name for a date ("[出生日期:yyyy.mm]"): the letters
// y, m and d, with 年, 月, 日, ".", "-", "/" and blanks between, and a year.
bool isDatePattern(QStringView patternText);
// "形如 2002年1月1日" ...; "" outside 0 to PatternCount - 1.
QString patternCaption(int k);
// "yyyy年m月d日" ...; "" outside 0 to PatternCount - 1. "yyyy" is the
// four-digit year, "yy" its last two digits, "m" and "d" month and day without
// a leading zero, "mm" and "dd" with one; other characters are copied.
QString patternText(int k);

// The middle of the year the digits at the start of the years box (leading
// blanks skipped) lie back from today, in full years: "45岁" in the second
// half of 2026 gives "1981-6-15", before 15 June "1980-6-15"; a box that
// begins with no digit ("", "-5", "+5") gives 0 years.
QString yearsToDate(const QString &yearsBox, const QDate &today);
// Today as "yy-m-d" ("02-1-1").
QString todayText(const QDate &today);

} // namespace DatesAges
