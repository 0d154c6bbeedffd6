#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The statutory retirement age as in force since 1 January 2025: men at 60
// and women cadres at 55, raised by one month for every four months of
// birth from January 1965 (men) and January 1970 (women) on, until 63 and
// 58 are reached.
namespace Retirement {

struct Age
{
    int years = 0;
    int months = 0;
};

// The age at which a person of that sex ("男" or "女", blanks around them
// allowed) born on birth retires; nullopt for any other sex or an invalid date.
std::optional<Age> statutoryAge(const QString &sex, const QDate &birth);

// A birth date as the record holds it: a full date, or a year and month
// (counted from its first day). nullopt when the text gives neither.
std::optional<QDate> birthDate(const QString &text);

// The day the person reaches the statutory age; nullopt when the sex or
// the birth date cannot be read.
std::optional<QDate> date(const QString &sex, const QString &birthText);

} // namespace Retirement
