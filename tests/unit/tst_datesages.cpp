// Year counts, report date patterns and the date/age tool's conversions.

#include "logic/base/TextRules.h"
#include "logic/records/DatesAges.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QDate Today2026(2026, 12, 12);
constexpr int Fails = -1;

} // namespace

class TestDatesAges : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the typed text, the day to count up to and the full years expected. For
    // example, 1970-5-20 counted to 12 December 2026 gives 2026 − 1970 = 56, because 20 May has
    // already passed.
    void fullYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("years");

        QTest::newRow("four digits, dashes") << u"1970-5-20"_s << Today2026 << 56;
        QTest::newRow("four digits, dots") << u"1970.5.20"_s << Today2026 << 56;
        QTest::newRow("four digits, Chinese") << u"1970年5月20日"_s << Today2026 << 56;
        // A two-digit year takes the latest century that does not put it after the year counted
        // to. Here "70" is 1970.
        QTest::newRow("two digits") << u"70-5-20"_s << Today2026 << 56;
        QTest::newRow("two digits, this year") << u"26-1-1"_s << Today2026 << 0;
        QTest::newRow("two digits, 2000") << u"00-1-1"_s << Today2026 << 26;
        // "27" cannot be 2027, which lies after 2026, so it is 1927. That gives 2026 − 1927 = 99,
        // since 1 January has passed.
        QTest::newRow("two digits, a year ahead wraps") << u"27-1-1"_s << Today2026 << 99;
        QTest::newRow("over a century") << u"1920-1-1"_s << Today2026 << 106;
        // 2026 − 1920 = 106, less one because 31 December is not yet reached on the 12th, so 105.
        QTest::newRow("over a century, birthday ahead") << u"1920-12-31"_s << Today2026 << 105;
        QTest::newRow("early in the year") << u"2001-3-4"_s << Today2026 << 25;
        QTest::newRow("late in the year") << u"1999-12-31"_s << Today2026 << 26;
        QTest::newRow("only the year given") << u"1970"_s << Today2026 << 56;
        // An unreadable month and day still leave the year. The count then matches the year-only
        // row above, 56.
        QTest::newRow("month and day unreadable") << u"1970-99-99"_s << Today2026 << 56;
        // 31 December 2026 is still ahead of the 12th, so the count would fall below zero. The row
        // expects no value at all, not 0 or −1.
        QTest::newRow("later this year") << u"2026-12-31"_s << Today2026 << Fails;
        QTest::newRow("next year") << u"2027-1-1"_s << Today2026 << Fails;
        QTest::newRow("empty") << QString() << Today2026 << Fails;
        // Two-digit years are read only in the dashed form. The Chinese and dotted forms with two
        // digits give no value.
        QTest::newRow("two-digit year, Chinese") << u"70年5月20日"_s << Today2026 << Fails;
        QTest::newRow("two-digit year, dots") << u"70.5.20"_s << Today2026 << Fails;
        QTest::newRow("letters before the dash") << u"ab-5-20"_s << Today2026 << Fails;
        QTest::newRow("sign before the dash") << u"+7-5-20"_s << Today2026 << Fails;
        // Input is not trimmed before counting, and only ASCII digits are read, as the next row
        // shows.
        QTest::newRow("leading blank") << u" 1970-5-20"_s << Today2026 << Fails;
        QTest::newRow("fullwidth digits") << u"１９７０-5-20"_s << Today2026 << Fails;
        QTest::newRow("free text") << u"不详"_s << Today2026 << Fails;

        // Both sides of a birthday: a full date counts once its day is
        // reached, a year and month once its month is.
        const QDate to(2026, 12, 13);
        // 2026 − 1978 = 48, less one because the 18th comes after the 13th, so 47. The next two
        // rows reach the day and count 48.
        QTest::newRow("day: birthday to come") << u"1978-12-18"_s << to << 47;
        QTest::newRow("day: birthday today") << u"1978-12-13"_s << to << 48;
        QTest::newRow("day: birthday passed") << u"1978-12-12"_s << to << 48;
        QTest::newRow("day: son, to come") << u"2008.12.20"_s << to << 17;
        QTest::newRow("day: Chinese, to come") << u"1978年12月18日"_s << to << 47;
        QTest::newRow("day: two digits, to come") << u"78-12-18"_s << to << 47;
        QTest::newRow("day: two digits, passed") << u"78-12-1"_s << to << 48;
        // A year and month count once the month is reached. On 13 December "1978.12" gives 48; on
        // 30 November it gives 47.
        QTest::newRow("month: this month") << u"1978.12"_s << to << 48;
        QTest::newRow("month: next month") << u"1978.12"_s << QDate(2026, 11, 30) << 47;
        QTest::newRow("month: Chinese") << u"1978年12月"_s << QDate(2026, 11, 30) << 47;
        QTest::newRow("month: compact") << u"197812"_s << QDate(2026, 11, 30) << 47;
        QTest::newRow("day: compact") << u"19781218"_s << to << 47;
        // A bare year counts from its first day, so on 1 January 2026 the count is already 48.
        QTest::newRow("year: whole year") << u"1978"_s << QDate(2026, 1, 1) << 48;
        // In a common year, a 29 February birthday is reached on 1 March and not on 28 February:
        // 25 on the 28th, then 26.
        QTest::newRow("29 February, common year") << u"2000-2-29"_s << QDate(2026, 2, 28) << 25;
        QTest::newRow("29 February, 1 March") << u"2000-2-29"_s << QDate(2026, 3, 1) << 26;
        // On 1 January 2002, "55" cannot be 2055, so it is 1955. 2002 − 1955 = 47, less one
        // because 1 March is still ahead, so 46.
        QTest::newRow("two digits in 2002") << u"55-3-1"_s << QDate(2002, 1, 1) << 46;
        QTest::newRow("four digits in 2002") << u"1950-3-1"_s << QDate(2002, 1, 1) << 51;
    }

    void fullYears()
    {
        QFETCH(QString, text);
        QFETCH(QDate, to);
        QFETCH(int, years);
        // The Fails marker becomes std::nullopt. The optional compare then fails both on a missing
        // value and on a wrong count.
        const std::optional<int> expected =
            years == Fails ? std::nullopt : std::optional<int>(years);
        QCOMPARE(DatesAges::fullYears(text, to), expected);
    }

    // A partial date counts at the end of its period. A year and month gives the month's last day,
    // and a bare year gives 31 December.
    void countingDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");

        QTest::newRow("form date") << u"2026.12.13"_s << QDate(2026, 12, 13);
        QTest::newRow("file date") << u"20261213"_s << QDate(2026, 12, 13);
        QTest::newRow("year and month") << u"2026.11"_s << QDate(2026, 11, 30);
        // 2026 is not a leap year, so February 2026 ends on the 28th.
        QTest::newRow("file year and month") << u"202602"_s << QDate(2026, 2, 28);
        QTest::newRow("year") << u"2026"_s << QDate(2026, 12, 31);
        QTest::newRow("empty") << QString() << QDate();
        QTest::newRow("free text") << u"待定"_s << QDate();
        // Month 13 is no calendar month, so no date comes back.
        QTest::newRow("not a calendar date") << u"20261345"_s << QDate();
    }

    void countingDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // value_or maps a missing date to a null QDate, which is what the QDate() rows expect.
        QCOMPARE(DatesAges::countingDate(text).value_or(QDate()), date);
    }

    // Covers the eleven numbered patterns, 0 to 10. Each row checks the caption, the pattern text,
    // and the pattern applied to two sample dates.
    void patterns_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("of1970");
        QTest::addColumn<QString>("of2002");

        QTest::newRow("0") << 0 << u"形如 2002年1月1日"_s << u"yyyy年m月d日"_s << u"1970年5月20日"_s
                           << u"2002年1月1日"_s;
        QTest::newRow("1") << 1 << u"形如 02年1月1日"_s << u"yy年m月d日"_s << u"70年5月20日"_s
                           << u"02年1月1日"_s;
        QTest::newRow("2") << 2 << u"形如 2002-1-1"_s << u"yyyy-m-d"_s << u"1970-5-20"_s
                           << u"2002-1-1"_s;
        QTest::newRow("3") << 3 << u"形如 2002-01-01"_s << u"yyyy-mm-dd"_s << u"1970-05-20"_s
                           << u"2002-01-01"_s;
        // yy keeps the last two digits of the year; m and d drop leading zeros, while mm and dd
        // pad to two digits.
        QTest::newRow("4") << 4 << u"形如 02-1-1"_s << u"yy-m-d"_s << u"70-5-20"_s << u"02-1-1"_s;
        QTest::newRow("5") << 5 << u"形如 02-01-01"_s << u"yy-mm-dd"_s << u"70-05-20"_s
                           << u"02-01-01"_s;
        QTest::newRow("6") << 6 << u"形如 2002.1.1"_s << u"yyyy.m.d"_s << u"1970.5.20"_s
                           << u"2002.1.1"_s;
        QTest::newRow("7") << 7 << u"形如 2002.01.01"_s << u"yyyy.mm.dd"_s << u"1970.05.20"_s
                           << u"2002.01.01"_s;
        QTest::newRow("8") << 8 << u"形如 02.1.1"_s << u"yy.m.d"_s << u"70.5.20"_s << u"02.1.1"_s;
        QTest::newRow("9") << 9 << u"形如 02.01.01"_s << u"yy.mm.dd"_s << u"70.05.20"_s
                           << u"02.01.01"_s;
        // Pattern 10 has no day, so 20 May 1970 renders as 1970.05.
        QTest::newRow("10") << 10 << u"形如 2002.01"_s << u"yyyy.mm"_s << u"1970.05"_s
                            << u"2002.01"_s;
    }

    void patterns()
    {
        QFETCH(int, k);
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QFETCH(QString, of1970);
        QFETCH(QString, of2002);
        QCOMPARE(DatesAges::patternCaption(k), caption);
        QCOMPARE(DatesAges::patternText(k), pattern);
        QCOMPARE(DatesAges::renderDate(u"1970-5-20"_s, k), of1970);
        QCOMPARE(DatesAges::renderDate(u"2002-1-1"_s, k), of2002);
        // Each caption shows its own pattern applied to 1 January 2002.
        QCOMPARE(u"形如 "_s + DatesAges::renderDate(u"2002-1-1"_s, k), caption);
    }

    void patternsOutsideTheTen_data()
    {
        QTest::addColumn<int>("k");
        // The indexes just outside 0..10 have no caption and no pattern, and leave the date text
        // exactly as given.
        QTest::newRow("-1") << -1;
        QTest::newRow("11") << 11;
    }

    void patternsOutsideTheTen()
    {
        QFETCH(int, k);
        QCOMPARE(DatesAges::patternCaption(k), QString());
        QCOMPARE(DatesAges::patternText(k), QString());
        QCOMPARE(DatesAges::renderDate(u"1970-5-20"_s, k), u"1970-5-20"_s);
    }

    void renderDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("expected");

        // Before rendering, a two-digit year is widened the same way fullYears reads it: "70"
        // becomes 1970 and "05" becomes 2005.
        QTest::newRow("two-digit year") << u"70-5-20"_s << 0 << u"1970年5月20日"_s;
        QTest::newRow("two-digit year, 20xx") << u"05-3-4"_s << 3 << u"2005-03-04"_s;
        QTest::newRow("from Chinese") << u"1970年5月20日"_s << 3 << u"1970-05-20"_s;
        QTest::newRow("from slashes") << u"2001/12/3"_s << 7 << u"2001.12.03"_s;
        QTest::newRow("leading zeros dropped") << u"2002-01-01"_s << 2 << u"2002-1-1"_s;
        QTest::newRow("blanks around") << u" 1970-5-20 "_s << 6 << u"1970.5.20"_s;
        // Text that cannot be read as a date comes back unchanged. That covers empty text, free
        // text, an impossible calendar date and a plain number.
        QTest::newRow("empty") << QString() << 0 << QString();
        QTest::newRow("free text") << u"不详"_s << 0 << u"不详"_s;
        QTest::newRow("not a calendar date") << u"1970-13-45"_s << 3 << u"1970-13-45"_s;
        QTest::newRow("plain number") << u"1234"_s << 0 << u"1234"_s;
        QTest::newRow("no option") << u"1970-5-20"_s << -1 << u"1970-5-20"_s;
        // A year and month alone take the pattern's year and month.
        QTest::newRow("year-month, characters") << u"1975.03"_s << 0 << u"1975年3月"_s;
        // "1975.3" under yy.mm cuts the year to 75 and pads the month to 03, and the day part of
        // the pattern is not used.
        QTest::newRow("year-month, yy.mm") << u"1975.3"_s << 9 << u"75.03"_s;
        QTest::newRow("year-month, yyyy-m") << u"1975年3月"_s << 2 << u"1975-3"_s;
        QTest::newRow("year-month, yy年m月") << u"1975-03"_s << 1 << u"75年3月"_s;
        // A year and month with month 13 is not a date, so it is returned as typed.
        QTest::newRow("year-month, month 13") << u"1975.13"_s << 0 << u"1975.13"_s;
    }

    void renderDate()
    {
        QFETCH(QString, text);
        QFETCH(int, k);
        QFETCH(QString, expected);
        QCOMPARE(DatesAges::renderDate(text, k), expected);
    }

    // A template's own pattern holds whatever option is set.
    void renderDateAs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        // A full date under a pattern without a day loses its day: 1978-3-18 becomes 1978.03.
        QTest::newRow("full date, year.month") << u"1978-3-18"_s << u"yyyy.mm"_s << u"1978.03"_s;
        QTest::newRow("year-month, year.month") << u"1978.3"_s << u"yyyy.mm"_s << u"1978.03"_s;
        QTest::newRow("Chinese, year.month") << u"1978年3月"_s << u"yyyy.mm"_s << u"1978.03"_s;
        QTest::newRow("full date, Chinese")
            << u"2005.7.1"_s << u"yyyy年m月d日"_s << u"2005年7月1日"_s;
        // A year and month under a pattern with a day drop the day and its separator, so no ".dd"
        // is left over.
        QTest::newRow("year-month, day dropped") << u"1978.03"_s << u"yyyy.mm.dd"_s << u"1978.03"_s;
        QTest::newRow("free text") << u"不详"_s << u"yyyy.mm"_s << u"不详"_s;
    }

    void renderDateAs()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(DatesAges::renderDateAs(text, pattern), expected);
    }

    // A pattern is accepted only with a year in it. Markup, empty text and the long double pattern
    // are refused.
    void isDatePattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("taken");
        QTest::newRow("year.month") << u"yyyy.mm"_s << true;
        QTest::newRow("Chinese") << u"yyyy年m月d日"_s << true;
        QTest::newRow("two-digit year") << u"yy-m-d"_s << true;
        QTest::newRow("no year") << u"mm.dd"_s << false;
        QTest::newRow("markup") << u"yyyy<b>"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("too long") << u"yyyy.mm.dd yyyy.mm"_s << false;
    }

    void isDatePattern()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, taken);
        QCOMPARE(DatesAges::isDatePattern(pattern), taken);
    }

    // Each result is 15 June of today's year minus the years typed, and one year earlier when
    // today falls before 15 June.
    void yearsToDate_data()
    {
        QTest::addColumn<QString>("yearsBox");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");

        // 2026 − 45 = 1981. 12 December is past 15 June, so the result stays 1981-6-15.
        QTest::newRow("45") << u"45"_s << Today2026 << u"1981-6-15"_s;
        QTest::newRow("45岁") << u"45岁"_s << Today2026 << u"1981-6-15"_s;
        QTest::newRow("blank first") << u" 45"_s << Today2026 << u"1981-6-15"_s;
        // Only the leading run of digits is read, so 45.7 and "45岁" both give 45.
        QTest::newRow("fraction dropped") << u"45.7"_s << Today2026 << u"1981-6-15"_s;
        // Empty text, 0 and text without digits all count as 0 years, which gives this year's 15
        // June.
        QTest::newRow("empty") << QString() << Today2026 << u"2026-6-15"_s;
        QTest::newRow("0") << u"0"_s << Today2026 << u"2026-6-15"_s;
        QTest::newRow("no number") << u"岁"_s << Today2026 << u"2026-6-15"_s;
        QTest::newRow("over a century") << u"106"_s << Today2026 << u"1920-6-15"_s;
        // 1 January is before 15 June, so 2002 − 47 − 1 = 1954. On 15 June itself the extra year
        // is not taken, giving 1955.
        QTest::newRow("in 2002, before mid-year") << u"47"_s << QDate(2002, 1, 1) << u"1954-6-15"_s;
        QTest::newRow("on 15 June") << u"47"_s << QDate(2002, 6, 15) << u"1955-6-15"_s;
        // Only the leading digits count: no sign, exponent or thousands comma.
        QTest::newRow("minus") << u"-5"_s << Today2026 << u"2026-6-15"_s;
        QTest::newRow("plus") << u"+5"_s << Today2026 << u"2026-6-15"_s;
        // "1e2" and "1,234" both read as 1, giving 2026 − 1 = 2025. A leading sign stops the read
        // before any digit, so those rows give 0 years.
        QTest::newRow("exponent") << u"1e2"_s << Today2026 << u"2025-6-15"_s;
        QTest::newRow("thousands comma") << u"1,234"_s << Today2026 << u"2025-6-15"_s;
        QTest::newRow("endless digits") << QString(40, u'9') << Today2026 << u"-9999997973-6-15"_s;
    }

    void yearsToDate()
    {
        QFETCH(QString, yearsBox);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(DatesAges::yearsToDate(yearsBox, today), expected);
    }

    // The year has two digits and the month and day have no padding: 5 October 2009 gives
    // "09-10-5".
    void todayText_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");

        QTest::newRow("2002-1-1") << QDate(2002, 1, 1) << u"02-1-1"_s;
        QTest::newRow("2026-12-12") << Today2026 << u"26-12-12"_s;
        QTest::newRow("2009-10-5") << QDate(2009, 10, 5) << u"09-10-5"_s;
    }

    void todayText()
    {
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(DatesAges::todayText(today), expected);
    }

    // What the tool writes into a date field passes the date test and counts
    // back to what it was made from.
    void toolOutputCountsBack_data()
    {
        // The leap day checks that the 15 June rule and the round trip hold when today is 29
        // February.
        QTest::addColumn<QDate>("today");
        QTest::newRow("2002-1-1") << QDate(2002, 1, 1);
        QTest::newRow("2026-12-12") << Today2026;
        QTest::newRow("2000-2-29") << QDate(2000, 2, 29);
    }

    void toolOutputCountsBack()
    {
        QFETCH(QDate, today);

        // What the tool writes for today must read back as today and count 0 years.
        const QString now = DatesAges::todayText(today);
        QCOMPARE(TextRules::readDate(now), std::optional<QDate>(today));
        QCOMPARE(DatesAges::fullYears(now, today), std::optional<int>(0));

        // back repeats yearsToDate's own rule: one year further back when today is before 15 June.
        // On 1 January 2002 with 45 years, that gives 1956-6-15.
        const int back = today < QDate(today.year(), 6, 15) ? 1 : 0;
        for (const int years : {0, 1, 45, 99, 100}) {
            const QString date = DatesAges::yearsToDate(QString::number(years), today);
            QCOMPARE(TextRules::readDate(date),
                     std::optional<QDate>(QDate(today.year() - years - back, 6, 15)));
            // fullYears from that 15 June to today must give back the years it was made from. This
            // ties yearsToDate and fullYears to the same mid-year rule.
            QCOMPARE(DatesAges::fullYears(date, today), std::optional<int>(years));
        }
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object, since the checks here
// only call the date functions.
QTEST_APPLESS_MAIN(TestDatesAges)
#include "tst_datesages.moc"
