#include "logic/records/DatesAges.h"

#include "logic/base/TextRules.h"

#include <QStringView>

#include <algorithm>

namespace DatesAges {

using namespace Qt::StringLiterals;

namespace {

struct DatePattern
{
    QString caption;
    QString text;
};

const DatePattern &datePattern(int k)
{
    static const DatePattern patterns[PatternCount] = {
        {u"形如 2002年1月1日"_s, u"yyyy年m月d日"_s},
        {u"形如 02年1月1日"_s, u"yy年m月d日"_s},
        {u"形如 2002-1-1"_s, u"yyyy-m-d"_s},
        {u"形如 2002-01-01"_s, u"yyyy-mm-dd"_s},
        {u"形如 02-1-1"_s, u"yy-m-d"_s},
        {u"形如 02-01-01"_s, u"yy-mm-dd"_s},
        {u"形如 2002.1.1"_s, u"yyyy.m.d"_s},
        {u"形如 2002.01.01"_s, u"yyyy.mm.dd"_s},
        {u"形如 02.1.1"_s, u"yy.m.d"_s},
        {u"形如 02.01.01"_s, u"yy.mm.dd"_s},
    };
    static const DatePattern none;
    return k >= 0 && k < PatternCount ? patterns[k] : none;
}

bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString written(const QDate &date, QStringView pattern)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = pattern.sliced(i);
        if (rest.startsWith(u"yyyy")) {
            out += QString::number(date.year()).rightJustified(4, u'0');
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            out += twoDigits(date.year() % 100);
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            out += twoDigits(date.month());
            i += 2;
        } else if (rest.startsWith(u"m")) {
            out += QString::number(date.month());
            i += 1;
        } else if (rest.startsWith(u"dd")) {
            out += twoDigits(date.day());
            i += 2;
        } else if (rest.startsWith(u"d")) {
            out += QString::number(date.day());
            i += 1;
        } else {
            out += pattern.at(i);
            i += 1;
        }
    }
    return out;
}

} // namespace

std::optional<int> yearCount(const QString &dateText, const QDate &today)
{
    const QStringView text(dateText);
    if (text.size() >= 3 && text.at(2) == u'-') {
        const QStringView year = text.first(2);
        if (!allDigits(year))
            return std::nullopt;
        // A two-digit year carries no century: count modulo 100.
        const int years = today.year() % 100 - year.toInt();
        return years < 0 ? years + 100 : years;
    }
    if (text.size() < 4 || !allDigits(text.first(4)))
        return std::nullopt;
    const int years = today.year() - text.first(4).toInt();
    if (years < 0)
        return std::nullopt;
    return years;
}

QString renderDate(const QString &text, int pattern)
{
    if (pattern < 0 || pattern >= PatternCount)
        return text;
    const QString &patternText = datePattern(pattern).text;
    if (const auto date = TextRules::readDate(text))
        return written(*date, patternText);
    // A year and month take the pattern's part before the day: "yyyy年m月",
    // "yy.mm".
    if (const auto yearMonth = TextRules::readYearMonth(text)) {
        const qsizetype day = patternText.indexOf(u'd');
        const bool characters = patternText.contains(u'日');
        const QString part = patternText.left(characters ? day : day - 1);
        return written(QDate(yearMonth->year, yearMonth->month, 1), part);
    }
    return text;
}

QString patternCaption(int k)
{
    return datePattern(k).caption;
}

QString patternText(int k)
{
    return datePattern(k).text;
}

QString yearsToDate(const QString &yearsBox, const QDate &today)
{
    // Digits only, after leading blanks: no sign, exponent, thousands comma or
    // fraction counts ("-5" gives 0 years, "1e2" and "1,234" give 1). Past
    // ten digits the number stops growing, far beyond any year.
    constexpr qint64 Ceiling = 9'999'999'999;
    qint64 years = 0;
    qsizetype i = 0;
    while (i < yearsBox.size() && yearsBox.at(i) == u' ')
        ++i;
    for (; i < yearsBox.size() && yearsBox.at(i) >= u'0' && yearsBox.at(i) <= u'9'; ++i)
        years = std::min(Ceiling, years * 10 + yearsBox.at(i).digitValue());
    return QString::number(today.year() - years) + u"-6-15"_s;
}

QString todayText(const QDate &today)
{
    return written(today, u"yy-m-d");
}

} // namespace DatesAges
