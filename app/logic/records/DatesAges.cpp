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
        // Year and month, as the approval form writes 出生年月.
        {u"形如 2002.01"_s, u"yyyy.mm"_s},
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

namespace {

// A year, month and day, a year and month, or a year alone, as much as the
// text gives.
struct Reading
{
    int year = 0;
    int month = 0; // 0: the text gives the year alone
    int day = 0;   // 0: the text gives no day
};

// Digits only: "20261213", "202612".
std::optional<Reading> compactReading(QStringView text)
{
    if (!allDigits(text))
        return std::nullopt;
    if (text.size() == 8) {
        const QDate date(text.first(4).toInt(), text.sliced(4, 2).toInt(), text.sliced(6).toInt());
        if (date.isValid())
            return Reading{date.year(), date.month(), date.day()};
    } else if (text.size() == 6) {
        const int month = text.sliced(4).toInt();
        if (month >= 1 && month <= 12)
            return Reading{text.first(4).toInt(), month, 0};
    } else if (text.size() == 4) {
        return Reading{text.toInt(), 0, 0};
    }
    return std::nullopt;
}

// Month and day of a text whose year is already known, where it has them.
Reading monthAndDay(const QString &text, int year)
{
    if (const auto date = TextRules::readDate(text); date && date->year() % 100 == year % 100)
        return {year, date->month(), date->day()};
    if (const auto yearMonth = TextRules::readYearMonth(text); yearMonth && yearMonth->year == year)
        return {year, yearMonth->month, 0};
    if (const auto compact = compactReading(QStringView(text)); compact && compact->year == year)
        return *compact;
    return {year, 0, 0};
}

// Whether the anniversary of reading's month and day is still to come in
// to's year. A 29 February birthday is reached on 1 March of a common year.
bool anniversaryAhead(const Reading &reading, const QDate &to)
{
    if (reading.month == 0)
        return false;
    if (to.month() != reading.month)
        return to.month() < reading.month;
    return reading.day != 0 && to.day() < reading.day;
}

} // namespace

std::optional<int> fullYears(const QString &dateText, const QDate &to)
{
    const QStringView text(dateText);
    if (text.size() >= 3 && text.at(2) == u'-') {
        const QStringView year = text.first(2);
        if (!allDigits(year))
            return std::nullopt;
        // A two-digit year carries no century: count modulo 100.
        const Reading reading = monthAndDay(dateText, year.toInt());
        const int years = to.year() % 100 - year.toInt() - (anniversaryAhead(reading, to) ? 1 : 0);
        return (years % 100 + 100) % 100;
    }
    if (text.size() < 4 || !allDigits(text.first(4)))
        return std::nullopt;
    const Reading reading = monthAndDay(dateText, text.first(4).toInt());
    const int years = to.year() - reading.year - (anniversaryAhead(reading, to) ? 1 : 0);
    if (years < 0)
        return std::nullopt;
    return years;
}

std::optional<QDate> countingDate(const QString &text)
{
    if (const auto date = TextRules::readDate(text))
        return *date;
    std::optional<Reading> reading;
    if (const auto yearMonth = TextRules::readYearMonth(text))
        reading = Reading{yearMonth->year, yearMonth->month, 0};
    else
        reading = compactReading(QStringView(text).trimmed());
    if (!reading || reading->year < 1800)
        return std::nullopt;
    if (reading->day != 0)
        return QDate(reading->year, reading->month, reading->day);
    const QDate first(reading->year, reading->month == 0 ? 12 : reading->month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

QString renderDate(const QString &text, int pattern)
{
    if (pattern < 0 || pattern >= PatternCount)
        return text;
    return renderDateAs(text, datePattern(pattern).text);
}

QString renderDateAs(const QString &text, QStringView patternText)
{
    if (const auto date = TextRules::readDate(text))
        return written(*date, patternText);
    // A year and month take the pattern's part before the day: "yyyy年m月",
    // "yy.mm".
    if (const auto yearMonth = TextRules::readYearMonth(text)) {
        QStringView part = patternText;
        if (const qsizetype day = patternText.indexOf(u'd'); day >= 0) {
            const bool characters = patternText.contains(u'日');
            part = patternText.first(characters ? day : std::max<qsizetype>(0, day - 1));
        }
        return written(QDate(yearMonth->year, yearMonth->month, 1), part);
    }
    return text;
}

QString blankForm(QStringView patternText)
{
    // An ideographic blank for each number: two for a four-digit year.
    QString out;
    for (qsizetype i = 0; i < patternText.size();) {
        const QStringView rest = patternText.sliced(i);
        if (rest.startsWith(u"yyyy")) {
            out += u"\u3000\u3000"_s;
            i += 4;
        } else if (rest.startsWith(u"yy") || rest.startsWith(u"mm") || rest.startsWith(u"dd")) {
            out += u'\u3000';
            i += 2;
        } else if (rest.front() == u'm' || rest.front() == u'd') {
            out += u'\u3000';
            i += 1;
        } else {
            out += rest.front();
            i += 1;
        }
    }
    return out;
}

bool isDatePattern(QStringView patternText)
{
    static const QString Between = u"年月日.-/ "_s;
    if (patternText.isEmpty() || patternText.size() > 16 || !patternText.contains(u"yy"))
        return false;
    return std::all_of(patternText.begin(), patternText.end(), [](QChar c) {
        return c == u'y' || c == u'm' || c == u'd' || Between.contains(c);
    });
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
    // The middle of the year, a year further back while 15 June is still to
    // come, so that the date counts back to the same full years.
    const bool midYearAhead = today < QDate(today.year(), 6, 15);
    return QString::number(today.year() - years - (midYearAhead ? 1 : 0)) + u"-6-15"_s;
}

QString todayText(const QDate &today)
{
    return written(today, u"yy-m-d");
}

} // namespace DatesAges
