/*
 * Turns a sex and a birth text into a retirement date: birthDate reads the text, statutoryAge
 * takes the rule whose sex equals the trimmed sex and raises its base age, and date adds that age
 * to the birth date.
 */
#include "logic/records/Retirement.h"

#include "logic/base/TextRules.h"

using namespace Qt::StringLiterals;

namespace Retirement {

namespace {

struct Rule
{
    QString sex;
    int baseYears;
    // The first month of birth whose retirement is put off.
    int firstYear;
    // The most months the age is raised by.
    int maximumMonths;
};

// One month more for every this many months of birth.
constexpr int MonthsPerStep = 4;

const Rule Rules[] = {
    {u"男"_s, 60, 1965, 36},
    {u"女"_s, 55, 1970, 36},
};

} // namespace

std::optional<Age> statutoryAge(const QString &sex, const QDate &birth)
{
    if (!birth.isValid())
        return std::nullopt;
    const QString written = sex.trimmed();
    for (const Rule &rule : Rules) {
        if (written != rule.sex)
            continue;
        // Months counted from January of firstYear, 0-based: a man born in March 1966 gives 12 + 3
        // - 1 = 14.
        const int monthsSince = (birth.year() - rule.firstYear) * 12 + birth.month() - 1;
        // Births before the rule's first month keep the base age.
        if (monthsSince < 0)
            return Age{rule.baseYears, 0};
        // The first month of birth already adds one: 14 / 4 + 1 = 4, so 60 years 4 months; January
        // 1977 gives 144 / 4 + 1 = 37, capped at 36, so 63 years.
        const int raised = std::min(monthsSince / MonthsPerStep + 1, rule.maximumMonths);
        return Age{rule.baseYears + raised / 12, raised % 12};
    }
    return std::nullopt;
}

std::optional<QDate> birthDate(const QString &text)
{
    if (const auto date = TextRules::readDate(text))
        return *date;
    if (const auto yearMonth = TextRules::readYearMonth(text))
        return QDate(yearMonth->year, yearMonth->month, 1);
    return std::nullopt;
}

std::optional<QDate> date(const QString &sex, const QString &birthText)
{
    const std::optional<QDate> birth = birthDate(birthText);
    if (!birth)
        return std::nullopt;
    const std::optional<Age> age = statutoryAge(sex, *birth);
    if (!age)
        return std::nullopt;
    return birth->addYears(age->years).addMonths(age->months);
}

} // namespace Retirement
