/*
 * Unit tests for TextRules: reading dates, year-months and numbers, taking a number from the start
 * of text, formatting signed numbers, taking integer parts, rounding half to even, and the
 * wildcard Pattern with its whole-match, find and occursIn queries. Each data-driven test has a
 * _data slot that adds rows of input and expected result, and a slot of the same name that fetches
 * one row at a time and checks the TextRules calls against it. A rejected input is marked inside
 * the row itself, as an invalid QDate, a year of 0 or a start of -1. findAgreesWithCandidateOrder
 * checks Pattern against QRegularExpression on seeded random inputs, and the two tests ending in
 * Ends run the matcher on large inputs to show that the searches finish.
 */
#include "logic/base/TextRules.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using TextRules::Pattern;

namespace {

// Converts a UTF-8 literal so that the Chinese and emoji rows arrive as real characters; each
// emoji becomes a surrogate pair of two QChar units, and the find rows count both units in their
// start and length.
QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An unpaired high surrogate followed by the given text.
QString afterLoneSurrogate(const char *utf8)
{
    // Built by concatenation because an unpaired surrogate cannot be written in a UTF-8 literal;
    // index 0 holds the surrogate and the given text starts at index 1.
    return QString(QChar(0xD83D)) + str(utf8);
}

} // namespace

// Qt Test runs every private slot as a test, and runs each slot named X once per row of the table
// that X_data fills.
class TestTextRules : public QObject
{
    Q_OBJECT

private slots:
    void readDate_data();
    void readDate();
    void readYearMonth_data();
    void readYearMonth();
    void readNumber_data();
    void readNumber();
    void leadingNumber_data();
    void leadingNumber();
    void numberText_data();
    void numberText();
    void numberTextOfDoubles_data();
    void numberTextOfDoubles();
    void numberTextTakesEverySignedIntegerType();
    void integerPart_data();
    void integerPart();
    void roundHalfEven_data();
    void roundHalfEven();
    void matchesWhole_data();
    void matchesWhole();
    void find_data();
    void find();
    void occursIn_data();
    void occursIn();
    void findAgreesWithCandidateOrder();
    void findOnLongTextsEnds_data();
    void findOnLongTextsEnds();
    void searchOverManyShortFieldsEnds();
};

void TestTextRules::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("twoDigitYear");

    // An invalid QDate marks text that must be rejected, and twoDigitYear is only checked on
    // accepted rows.
    const QDate none;
    QTest::newRow("dashes") << str("1970-5-20") << QDate(1970, 5, 20) << false;
    QTest::newRow("slashes") << str("1970/5/20") << QDate(1970, 5, 20) << false;
    QTest::newRow("points") << str("1970.5.20") << QDate(1970, 5, 20) << false;
    QTest::newRow("leading zeros") << str("2002-01-01") << QDate(2002, 1, 1) << false;
    QTest::newRow("chinese") << str("1970年5月20日") << QDate(1970, 5, 20) << false;
    QTest::newRow("chinese two-digit") << str("02年1月1日") << QDate(2002, 1, 1) << true;
    QTest::newRow("two-digit 70") << str("70-5-20") << QDate(1970, 5, 20) << true;
    // The two-digit century pivot lies between 29 and 30: 00 to 29 land in the 2000s and 30 to 99
    // in the 1900s, so 29 gives 2029 and 30 gives 1930.
    QTest::newRow("two-digit 29 is 2029") << str("29-1-1") << QDate(2029, 1, 1) << true;
    QTest::newRow("two-digit 30 is 1930") << str("30-1-1") << QDate(1930, 1, 1) << true;
    QTest::newRow("two-digit 00 leap day") << str("00-2-29") << QDate(2000, 2, 29) << true;
    QTest::newRow("two-digit 99") << str("99.12.31") << QDate(1999, 12, 31) << true;
    QTest::newRow("two-digit padded") << str("02.01.01") << QDate(2002, 1, 1) << true;
    QTest::newRow("years to date form") << str("1981-6-15") << QDate(1981, 6, 15) << false;
    QTest::newRow("blanks around") << str("  1970-5-20 ") << QDate(1970, 5, 20) << false;
    QTest::newRow("tab and line break") << str("\t1970-5-20\r\n") << QDate(1970, 5, 20) << false;
    QTest::newRow("ideographic blank") << str("\u30001970-5-20") << QDate(1970, 5, 20) << false;
    QTest::newRow("leap day 2000") << str("2000-2-29") << QDate(2000, 2, 29) << false;

    // Rejected rows: impossible calendar days, mixed or stray marks, wrong digit counts, blanks
    // inside, year-last order, signs and full-width digits; a plain decimal such as 1970.5 is not
    // taken for a date.
    QTest::newRow("no leap day 2001") << str("2001-2-29") << none << false;
    QTest::newRow("month 13 day 45") << str("1970-13-45") << none << false;
    QTest::newRow("april 31") << str("1970-4-31") << none << false;
    QTest::newRow("month 0") << str("1970-0-1") << none << false;
    QTest::newRow("day 0") << str("1970-1-0") << none << false;
    QTest::newRow("empty") << QString() << none << false;
    QTest::newRow("blanks only") << str("   ") << none << false;
    QTest::newRow("words") << str("abc") << none << false;
    QTest::newRow("mixed separators") << str("1970-5.20") << none << false;
    QTest::newRow("chinese without day mark") << str("1970年5月20") << none << false;
    QTest::newRow("dash form with day mark") << str("1970-5-20日") << none << false;
    QTest::newRow("three-digit year") << str("970-5-20") << none << false;
    QTest::newRow("five-digit year") << str("19700-5-20") << none << false;
    QTest::newRow("one-digit year") << str("7-5-20") << none << false;
    QTest::newRow("three-digit month") << str("1970-005-20") << none << false;
    QTest::newRow("blanks inside") << str("1970 - 5 - 20") << none << false;
    QTest::newRow("trailing text") << str("1970-5-20x") << none << false;
    QTest::newRow("year last") << str("5/20/1970") << none << false;
    QTest::newRow("no day") << str("1970-5") << none << false;
    QTest::newRow("signed year") << str("+70-5-20") << none << false;
    QTest::newRow("full-width digits") << str("１９７０-5-20") << none << false;
    QTest::newRow("plain number") << str("1970.5") << none << false;
}

void TestTextRules::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(bool, twoDigitYear);

    // Runs the three date entry points on the same text and requires that they agree on
    // acceptance, so a change made to one reader but not to the others fails here.
    const auto detailed = TextRules::readDateDetailed(text);
    const auto date = TextRules::readDate(text);
    QCOMPARE(detailed.has_value(), expected.isValid());
    QCOMPARE(date.has_value(), expected.isValid());
    QCOMPARE(TextRules::readsAsDate(text), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(detailed->date, expected);
        QCOMPARE(detailed->twoDigitYear, twoDigitYear);
        QCOMPARE(*date, expected);
    }
}

void TestTextRules::readYearMonth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("point, two digits") << str("1975.03") << 1975 << 3;
    QTest::newRow("point, one digit") << str("1975.3") << 1975 << 3;
    QTest::newRow("dash") << str("1975-03") << 1975 << 3;
    QTest::newRow("slash") << str("1975/12") << 1975 << 12;
    QTest::newRow("characters") << str("1975年3月") << 1975 << 3;
    QTest::newRow("blanks around") << str(" 1975.03 ") << 1975 << 3;
    // A year of 0 marks a rejected row. 1800 is accepted and 2200 is rejected, so 1234.5 fails on
    // its year's range rather than its form, and the month takes one or two digits from 1 to 12.
    QTest::newRow("month 13") << str("1975.13") << 0 << 0;
    QTest::newRow("month 0") << str("1975.0") << 0 << 0;
    QTest::newRow("two-digit year") << str("75.03") << 0 << 0;
    QTest::newRow("full date") << str("1975.3.1") << 0 << 0;
    QTest::newRow("no month mark") << str("1975年3") << 0 << 0;
    QTest::newRow("year zero") << str("0000.03") << 0 << 0;
    QTest::newRow("a number, not a year") << str("1234.5") << 0 << 0;
    QTest::newRow("first year") << str("1800.1") << 1800 << 1;
    QTest::newRow("after the last year") << str("2200.1") << 0 << 0;
    QTest::newRow("three month digits") << str("1975.003") << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0;
}

void TestTextRules::readYearMonth()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(int, month);
    const auto reading = TextRules::readYearMonth(text);
    // has_value must equal year != 0, which ties the 0 marker in the table to an empty optional.
    QCOMPARE(reading.has_value(), year != 0);
    if (reading) {
        QCOMPARE(reading->year, year);
        QCOMPARE(reading->month, month);
    }
}

void TestTextRules::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");

    // Grouping commas are accepted only in the form 1,234,567: one to three leading digits, then
    // groups of exactly three, as the rows below on short groups, long first groups and commas at
    // the edges show.
    QTest::newRow("decimal") << str("1234.5") << true << 1234.5;
    QTest::newRow("zero") << str("0") << true << 0.0;
    QTest::newRow("negative") << str("-12") << true << -12.0;
    QTest::newRow("plus sign") << str("+3.5") << true << 3.5;
    QTest::newRow("fraction only") << str(".5") << true << 0.5;
    QTest::newRow("trailing point") << str("5.") << true << 5.0;
    QTest::newRow("thousands") << str("1,234,567.89") << true << 1234567.89;
    QTest::newRow("one thousand group") << str("-1,234") << true << -1234.0;
    QTest::newRow("exponent") << str("1.5e3") << true << 1500.0;
    QTest::newRow("negative exponent") << str("2E-2") << true << 0.02;
    QTest::newRow("signed exponent") << str("-1.2e+2") << true << -120.0;
    QTest::newRow("thousands and exponent") << str("1,000e-3") << true << 1.0;
    QTest::newRow("blanks around") << str("  42 ") << true << 42.0;
    QTest::newRow("tab and line break") << str("\t7\r\n") << true << 7.0;
    QTest::newRow("ideographic blanks") << str("\u30008\u3000") << true << 8.0;

    QTest::newRow("currency mark") << str("12元") << false << 0.0;
    QTest::newRow("blank before mark") << str("12 元") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blanks only") << str("   ") << false << 0.0;
    QTest::newRow("words") << str("abc") << false << 0.0;
    QTest::newRow("short group") << str("1,23") << false << 0.0;
    QTest::newRow("long first group") << str("1234,567") << false << 0.0;
    QTest::newRow("leading comma") << str(",123") << false << 0.0;
    QTest::newRow("trailing comma") << str("1,234,") << false << 0.0;
    QTest::newRow("two points") << str("1.2.3") << false << 0.0;
    QTest::newRow("exponent only") << str("e5") << false << 0.0;
    QTest::newRow("exponent without digits") << str("1e") << false << 0.0;
    QTest::newRow("exponent sign only") << str("1e+") << false << 0.0;
    QTest::newRow("sign only") << str("-") << false << 0.0;
    QTest::newRow("point only") << str(".") << false << 0.0;
    QTest::newRow("blank after sign") << str("- 5") << false << 0.0;
    QTest::newRow("blank between digits") << str("1 000") << false << 0.0;
    QTest::newRow("hexadecimal") << str("0x1A") << false << 0.0;
    QTest::newRow("infinity word") << str("inf") << false << 0.0;
    QTest::newRow("nan word") << str("nan") << false << 0.0;
    // Overflow and underflow are treated differently: 1e999 exceeds the largest double and is
    // rejected, while 1e-400 and the rows after it read as 0.
    QTest::newRow("beyond double") << str("1e999") << false << 0.0;
    QTest::newRow("below double") << str("1e-400") << true << 0.0;
    QTest::newRow("below double, negative") << str("-2e-810103") << true << 0.0;
    QTest::newRow("below double, long fraction")
        << (str("0.") + QString(400, u'0') + str("1")) << true << 0.0;
    // Worked number: 0. followed by 400 zeros and a 1 is 1e-401, and the e402 exponent lifts it to
    // 10. Reading the digits to 0 first and scaling afterwards would give 0, so the digits and the
    // exponent must be weighed together.
    QTest::newRow("long fraction, large exponent")
        << (str("0.") + QString(400, u'0') + str("1e402")) << true << 10.0;
    // Likewise 1 followed by 400 zeros is 1e400, and e-50 leaves 1e350, still beyond the largest
    // double, so the text is rejected.
    QTest::newRow("beyond double, long digits")
        << (str("1") + QString(400, u'0') + str("e-50")) << false << 0.0;
    // The smallest subnormal double must come back exactly from its decimal text.
    QTest::newRow("smallest double")
        << str("4.9406564584124654e-324") << true << 4.9406564584124654e-324;
    QTest::newRow("full-width digits") << str("１２") << false << 0.0;
    QTest::newRow("date") << str("1970-5-20") << false << 0.0;
}

void TestTextRules::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);

    const auto number = TextRules::readNumber(text);
    QCOMPARE(number.has_value(), reads);
    // readsAsNumber must agree with readNumber on every row.
    QCOMPARE(TextRules::readsAsNumber(text), reads);
    // The value column is compared only for rows that read; on rejected rows it is ignored.
    if (reads)
        QCOMPARE(*number, value);
}

void TestTextRules::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // leadingNumber skips leading blanks and reads a number prefix, stopping at the first
    // character that cannot continue it. It returns 0 when there is no number, so 0 is also the
    // result for text with no number.
    QTest::newRow("age") << str("45岁") << 45.0;
    QTest::newRow("centimetres") << str("1.5cm") << 1.5;
    QTest::newRow("page shift") << str("1.5") << 1.5;
    QTest::newRow("negative") << str("-2") << -2.0;
    QTest::newRow("words") << str("abc") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("leading blanks") << str("  12abc") << 12.0;
    QTest::newRow("records per page") << str(" 5") << 5.0;
    QTest::newRow("line break first") << str("\r\n3") << 3.0;
    QTest::newRow("thousands") << str("1,234元") << 1234.0;
    // A comma followed by fewer than three digits ends the number before the comma, so 1,23 gives
    // 1; a first group longer than three digits also ends at its comma, giving 1234.
    QTest::newRow("short group stops") << str("1,23") << 1.0;
    QTest::newRow("long first group stops") << str("1234,567") << 1234.0;
    // An exponent mark without digits is left unread, so 2e gives 2, while 2e3x gives 2000.
    QTest::newRow("unfinished exponent") << str("2e") << 2.0;
    QTest::newRow("exponent") << str("2e3x") << 2000.0;
    QTest::newRow("negative fraction") << str("-.5") << -0.5;
    QTest::newRow("plus sign") << str("+7") << 7.0;
    QTest::newRow("second point stops") << str("1.5.3") << 1.5;
    QTest::newRow("sign only") << str("-") << 0.0;
    QTest::newRow("point only") << str(".") << 0.0;
    QTest::newRow("blank after sign") << str("- 5") << 0.0;
    QTest::newRow("text first") << str("约45") << 0.0;
    // Unlike readNumber, overflow and underflow both give 0 here, the same result as text with no
    // number.
    QTest::newRow("beyond double") << str("1e999") << 0.0;
    QTest::newRow("below double") << str("1e-400cm") << 0.0;
    QTest::newRow("full-width digits") << str("１２") << 0.0;
}

void TestTextRules::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    QCOMPARE(TextRules::leadingNumber(text), value);
}

void TestTextRules::numberText_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");

    // Non-negative numbers get a leading blank where negatives get a minus sign, so texts of equal
    // magnitude have equal width: 3 gives " 3" and -3 gives "-3".
    QTest::newRow("positive") << qint64(3) << str(" 3");
    QTest::newRow("negative") << qint64(-3) << str("-3");
    QTest::newRow("zero") << qint64(0) << str(" 0");
    QTest::newRow("two digits") << qint64(10) << str(" 10");
    // The largest qint64 still formats with its leading blank and all nineteen digits.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << str(" 9223372036854775807");
}

void TestTextRules::numberText()
{
    QFETCH(qint64, n);
    QFETCH(QString, expected);

    QCOMPARE(TextRules::numberText(n), expected);
}

void TestTextRules::numberTextOfDoubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fraction") << 1.5 << str(" 1.5");
    QTest::newRow("negative fraction") << -0.25 << str("-0.25");
    QTest::newRow("whole") << 12000.0 << str(" 12000");
    QTest::newRow("zero") << 0.0 << str(" 0");
    // Negative zero prints as positive zero, with the blank and no minus sign.
    QTest::newRow("negative zero") << -0.0 << str(" 0");
    // (29.7 - 3) * 567 is 15138.9 in decimal but not exactly in binary; the expected text shows
    // that the formatter drops the stray trailing digits.
    QTest::newRow("arithmetic noise") << (29.7 - 3) * 567 << str(" 15138.9");
}

void TestTextRules::numberTextOfDoubles()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(TextRules::numberText(value), expected);
}

// Calls with int, qsizetype and short must compile and format alike, with no cast to qint64 at the
// call site.
void TestTextRules::numberTextTakesEverySignedIntegerType()
{
    QCOMPARE(TextRules::numberText(3), str(" 3"));
    QCOMPARE(TextRules::numberText(qsizetype(-10)), str("-10"));
    QCOMPARE(TextRules::numberText(short(7)), str(" 7"));
}

void TestTextRules::integerPart_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");

    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    // integerPart rounds toward negative infinity, not toward zero: 2.9 gives 2, but -0.1 gives -1
    // and -2.5 gives -3.
    QTest::newRow("positive fraction") << 2.7 << qint64(2);
    QTest::newRow("page size 2.9") << 2.9 << qint64(2);
    QTest::newRow("negative half") << -2.5 << qint64(-3);
    QTest::newRow("small negative") << -0.1 << qint64(-1);
    QTest::newRow("whole") << 5.0 << qint64(5);
    QTest::newRow("negative whole") << -3.0 << qint64(-3);
    QTest::newRow("zero") << 0.0 << qint64(0);
    // NaN gives 0, and values beyond the qint64 range clamp to its largest or smallest value.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("huge") << 1e300 << largest;
    QTest::newRow("huge negative") << -1e300 << smallest;
}

void TestTextRules::integerPart()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);

    QCOMPARE(TextRules::integerPart(value), expected);
}

void TestTextRules::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    // Exact ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the same rule holds
    // mirrored for negatives.
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5") << 3.5 << 0 << 4.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    QTest::newRow("-3.5") << -3.5 << 0 << -4.0;
    QTest::newRow("0.5") << 0.5 << 0 << 0.0;
    QTest::newRow("37.5") << 37.5 << 0 << 38.0;
    QTest::newRow("below half") << 2.4999 << 0 << 2.0;
    QTest::newRow("above half") << 2.5001 << 0 << 3.0;
    // Ties at a decimal place are judged on the number as written, not on its binary value. 2.675
    // is stored slightly below 2.675 yet must give 2.68, and 1.005 must give 1.00, because 0 is
    // the even last digit.
    QTest::newRow("0.125 to 2") << 0.125 << 2 << 0.12;
    QTest::newRow("0.135 to 2") << 0.135 << 2 << 0.14;
    QTest::newRow("-0.125 to 2") << -0.125 << 2 << -0.12;
    QTest::newRow("2.675 to 2") << 2.675 << 2 << 2.68;
    QTest::newRow("1.005 to 2") << 1.005 << 2 << 1.0;
    QTest::newRow("1.015 to 2") << 1.015 << 2 << 1.02;
    QTest::newRow("1.26 to 1") << 1.26 << 1 << 1.3;
    // 2.5 with -1 decimals gives 2, the same result as with 0 decimals.
    QTest::newRow("negative decimals") << 2.5 << -1 << 2.0;
    // 1e17 comes back unchanged, since a double that large has no fractional digits left to round.
    QTest::newRow("too large to round") << 1e17 << 2 << 1e17;
    // Sixteen significant digits rounded to fifteen or fourteen decimals must come out as the
    // exact nearest double, which the exact comparison below checks.
    QTest::newRow("16 digits to 15 decimals") << 1.5555555555555556 << 15 << 1.555555555555556;
    QTest::newRow("16 digits to 14 decimals") << 12.345678901234567 << 14 << 12.34567890123457;
}

void TestTextRules::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);

    // Exactly: QCOMPARE's fuzzy comparison would miss a wrong last decimal.
    const double rounded = TextRules::roundHalfEven(value, decimals);
    // The failure message prints the result with 17 significant digits, enough to tell any two
    // doubles apart.
    QVERIFY2(rounded == expected, qPrintable(QString::number(rounded, 'g', 17)));
}

void TestTextRules::matchesWhole_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("matches");

    // Wildcards: * takes any run, including none; ? takes exactly one character; # one ASCII
    // digit; [..] one listed character or range; and [!..] one character outside the list.
    // Anything else, including a letter in another case, must match literally, and the whole
    // candidate must be used.
    QTest::newRow("literal") << str("张") << str("张") << true;
    QTest::newRow("literal is not a prefix") << str("张") << str("张三") << false;
    QTest::newRow("case differs") << str("A") << str("a") << false;
    QTest::newRow("star takes nothing") << str("a*") << str("a") << true;
    QTest::newRow("star takes a run") << str("a*") << str("abc") << true;
    QTest::newRow("star pattern wrong start") << str("a*") << str("ba") << false;
    QTest::newRow("star in the middle") << str("a*c") << str("abdc") << true;
    QTest::newRow("star must end on c") << str("a*c") << str("abcd") << false;
    QTest::newRow("stars around") << str("*b*") << str("abc") << true;
    QTest::newRow("repeated stars") << str("**a**") << str("a") << true;
    QTest::newRow("only star fits empty") << str("*") << QString() << true;
    QTest::newRow("only star fits anything") << str("*") << str("任何文字") << true;
    // An empty pattern matches nothing, not even empty text, while * alone does match empty text.
    QTest::newRow("empty pattern on empty") << QString() << QString() << false;
    QTest::newRow("empty pattern on text") << QString() << str("a") << false;
    QTest::newRow("question one") << str("?") << str("a") << true;
    QTest::newRow("question on empty") << str("?") << QString() << false;
    QTest::newRow("question on two") << str("?") << str("ab") << false;
    QTest::newRow("question takes a pair") << str("?") << str("😀") << true;
    QTest::newRow("pair is one character") << str("??") << str("😀") << false;
    QTest::newRow("pair between literals") << str("a?c") << str("a😀c") << true;
    QTest::newRow("lone surrogate is one") << str("?x") << afterLoneSurrogate("x") << true;
    QTest::newRow("digit") << str("#") << str("7") << true;
    QTest::newRow("digit not letter") << str("#") << str("a") << false;
    QTest::newRow("digit not full-width") << str("#") << str("７") << false;
    QTest::newRow("digits") << str("19##年") << str("1970年") << true;
    QTest::newRow("range in") << str("[a-c]") << str("b") << true;
    QTest::newRow("range out") << str("[a-c]") << str("d") << false;
    QTest::newRow("range case") << str("[a-c]") << str("B") << false;
    QTest::newRow("negated out") << str("[!a-c]") << str("d") << true;
    QTest::newRow("negated in") << str("[!a-c]") << str("b") << false;
    QTest::newRow("list then literal") << str("[abc]x") << str("cx") << true;
    QTest::newRow("chinese list") << str("[男女]") << str("女") << true;
    // Inside brackets a reversed range such as z-a still matches m, a dash at either end is a
    // member, and ?, * and # are plain members.
    QTest::newRow("reversed range") << str("[z-a]") << str("m") << true;
    QTest::newRow("dash last is member") << str("[a-]") << str("-") << true;
    QTest::newRow("dash first is member") << str("[-a]") << str("-") << true;
    QTest::newRow("negated dash") << str("[!-]") << str("-") << false;
    QTest::newRow("wildcards in list are members") << str("[?*#]") << str("*") << true;
    QTest::newRow("wildcards in list are not wild") << str("[?*#]") << str("a") << false;
    QTest::newRow("bang inside list is member") << str("[a!]") << str("!") << true;
    // [] matches no character at all, while [!] excludes nothing and so matches any single
    // character.
    QTest::newRow("empty list on character") << str("[]") << str("a") << false;
    QTest::newRow("empty list on empty") << str("[]") << QString() << false;
    QTest::newRow("empty negated list") << str("[!]") << str("a") << true;
    QTest::newRow("empty negated list then x") << str("[!]x") << str("ax") << true;
    // A [ with no closing ] is taken literally, so [ab matches only the text [ab.
    QTest::newRow("unbalanced bracket is literal") << str("[ab") << str("[ab") << true;
    QTest::newRow("unbalanced bracket is no list") << str("[ab") << str("a") << false;
    QTest::newRow("closing bracket alone") << str("a]") << str("a]") << true;
    QTest::newRow("lone bang") << str("!") << str("!") << true;
    QTest::newRow("lone dash") << str("-") << str("-") << true;
    QTest::newRow("non-BMP range") << str("[😀-😂]") << str("😁") << true;
    QTest::newRow("non-BMP range out") << str("[😀-😂]") << str("😃") << false;
    QTest::newRow("non-BMP negated") << str("[!😀]") << str("😀") << false;
    // CR LF is two characters, so one ? cannot cover it but two can.
    QTest::newRow("CR LF literal") << str("a\r\nb") << str("a\r\nb") << true;
    QTest::newRow("CR LF is two characters") << str("a?b") << str("a\r\nb") << false;
    QTest::newRow("CR LF by two questions") << str("a??b") << str("a\r\nb") << true;
}

void TestTextRules::matchesWhole()
{
    QFETCH(QString, pattern);
    QFETCH(QString, candidate);
    QFETCH(bool, matches);

    // A Pattern is built from each row's text; matchesWhole must use up the entire candidate.
    QCOMPARE(Pattern(pattern).matchesWhole(candidate), matches);
}

void TestTextRules::find_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");

    // A start of -1 marks a row with no match, and its length is then not checked. The expected
    // match is the earliest start at or after from, and at that start the shortest non-empty
    // length.
    const qsizetype none = -1;
    // A trailing * takes nothing, so in banana the pattern a* selects the single a at index 1.
    QTest::newRow("a* selects one a")
        << str("a*") << str("banana") << qsizetype(0) << qsizetype(1) << qsizetype(1);
    QTest::newRow("a* at the start")
        << str("a*") << str("aaa") << qsizetype(0) << qsizetype(0) << qsizetype(1);
    QTest::newRow("shortest with two a")
        << str("a*a") << str("banana") << qsizetype(0) << qsizetype(1) << qsizetype(3);
    // In abcbd, b*d could match bd at index 3, but the longer match starting at index 1 wins:
    // start order comes before length.
    QTest::newRow("earliest start beats shorter")
        << str("b*d") << str("abcbd") << qsizetype(0) << qsizetype(1) << qsizetype(4);
    QTest::newRow("leading star starts at from")
        << str("*a") << str("xxa") << qsizetype(0) << qsizetype(0) << qsizetype(3);
    QTest::newRow("leading star from 1")
        << str("*a") << str("xxa") << qsizetype(1) << qsizetype(1) << qsizetype(2);
    QTest::newRow("later start after failures")
        << str("?b") << str("xab") << qsizetype(0) << qsizetype(1) << qsizetype(2);
    QTest::newRow("chain of stars")
        << str("a*b*c") << str("aXbYc_abc") << qsizetype(0) << qsizetype(0) << qsizetype(5);
    QTest::newRow("overlapping repeat")
        << str("ab*ab") << str("abab") << qsizetype(0) << qsizetype(0) << qsizetype(4);
    QTest::newRow("from skips a match")
        << str("a") << str("banana") << qsizetype(2) << qsizetype(3) << qsizetype(1);
    QTest::newRow("from on a match")
        << str("a") << str("banana") << qsizetype(3) << qsizetype(3) << qsizetype(1);
    QTest::newRow("from at the end")
        << str("a") << str("banana") << qsizetype(6) << none << qsizetype(0);
    QTest::newRow("from past the end")
        << str("a") << str("banana") << qsizetype(100) << none << qsizetype(0);
    // A negative from searches from the beginning and finds the first a at index 1.
    QTest::newRow("negative from")
        << str("a") << str("banana") << qsizetype(-5) << qsizetype(1) << qsizetype(1);
    // From index 4 only "na" is left, too short for a, n, any run, then a.
    QTest::newRow("match must fit after from")
        << str("an*a") << str("banana") << qsizetype(4) << none << qsizetype(0);
    QTest::newRow("chinese") << str("张") << str("王张三") << qsizetype(0) << qsizetype(1)
                             << qsizetype(1);
    QTest::newRow("case differs") << str("A") << str("abcA") << qsizetype(0) << qsizetype(3)
                                  << qsizetype(1);
    QTest::newRow("only star") << str("*") << str("abc") << qsizetype(0) << qsizetype(0)
                               << qsizetype(1);
    QTest::newRow("only star from 2")
        << str("*") << str("abc") << qsizetype(2) << qsizetype(2) << qsizetype(1);
    QTest::newRow("only star on pair")
        << str("*") << str("😀") << qsizetype(0) << qsizetype(0) << qsizetype(2);
    // * alone on empty text finds nothing because a match needs at least one character; on abc it
    // takes one character, and on an emoji the whole pair.
    QTest::newRow("only star on empty")
        << str("*") << QString() << qsizetype(0) << none << qsizetype(0);
    QTest::newRow("question star")
        << str("?*") << str("abc") << qsizetype(0) << qsizetype(0) << qsizetype(1);
    QTest::newRow("empty pattern")
        << QString() << str("abc") << qsizetype(0) << none << qsizetype(0);
    QTest::newRow("question takes a pair")
        << str("?") << str("😀x") << qsizetype(0) << qsizetype(0) << qsizetype(2);
    // From index 1 lands between the halves of the pair; no match starts there, and the search
    // moves on to x at index 2.
    QTest::newRow("from inside a pair")
        << str("?") << str("😀x") << qsizetype(1) << qsizetype(2) << qsizetype(1);
    QTest::newRow("literal after a pair")
        << str("x") << str("😀x") << qsizetype(0) << qsizetype(2) << qsizetype(1);
    QTest::newRow("star over a pair")
        << str("a*b") << str("a😀b") << qsizetype(0) << qsizetype(0) << qsizetype(4);
    QTest::newRow("lone surrogate")
        << str("?x") << afterLoneSurrogate("x") << qsizetype(0) << qsizetype(0) << qsizetype(2);
    QTest::newRow("digit in text")
        << str("#") << str("年龄45岁") << qsizetype(0) << qsizetype(2) << qsizetype(1);
    QTest::newRow("two digits") << str("##") << str("年龄45岁") << qsizetype(0) << qsizetype(2)
                                << qsizetype(2);
    QTest::newRow("negated list") << str("[!a]") << str("aab") << qsizetype(0) << qsizetype(2)
                                  << qsizetype(1);
    QTest::newRow("empty list finds nothing")
        << str("[]") << str("abc") << qsizetype(0) << none << qsizetype(0);
    // The unbalanced [ab is literal and matches the three units starting at index 1.
    QTest::newRow("unbalanced bracket")
        << str("[ab") << str("x[abc") << qsizetype(0) << qsizetype(1) << qsizetype(3);
    QTest::newRow("CR LF") << str("\r\n") << str("a\r\nb") << qsizetype(0) << qsizetype(1)
                           << qsizetype(2);
    QTest::newRow("no match") << str("张") << str("李四") << qsizetype(0) << none << qsizetype(0);
}

void TestTextRules::find()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);

    // find returns an optional Match whose start and length count QChar units, as the rows with
    // length 2 for one emoji show.
    const auto match = Pattern(pattern).find(text, from);
    if (start < 0) {
        QVERIFY(!match);
    } else {
        QVERIFY(match);
        QCOMPARE(match->start, start);
        QCOMPARE(match->length, length);
    }
}

void TestTextRules::occursIn_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("occurs");

    QTest::newRow("inside a name") << str("张") << str("王张三") << true;
    QTest::newRow("absent") << str("张") << str("王五") << false;
    QTest::newRow("empty text") << str("张") << QString() << false;
    // A * alone does not occur in empty text, consistent with find needing a non-empty match.
    QTest::newRow("empty text with only star") << str("*") << QString() << false;
    QTest::newRow("only star") << str("*") << str("a") << true;
    QTest::newRow("empty pattern") << QString() << str("a") << false;
    QTest::newRow("empty list") << str("[]") << str("a") << false;
    QTest::newRow("digit run") << str("19##") << str("生于1970年") << true;
    QTest::newRow("case differs") << str("abc") << str("ABC") << false;
    // * crosses line breaks, so a*b occurs in a, CR LF, b.
    QTest::newRow("across a line break") << str("a*b") << str("a\r\nb") << true;
}

void TestTextRules::occursIn()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, occurs);

    QCOMPARE(Pattern(pattern).occursIn(text), occurs);
}

// Compares the matcher with a regular expression built from the same pieces
// and the search with a plain walk over the candidates in their order: every
// start, and at each start every length from the shortest.
void TestTextRules::findAgreesWithCandidateOrder()
{
    // Each piece is one pattern element paired with the regular expression it should equal: ? maps
    // to ., [!a] to [^a] and # to [0-9].
    struct Piece
    {
        const char *pattern;
        const char *regex;
    };
    const Piece pieces[] = {{"a", "a"},         {"b", "b"},     {"1", "1"},       {"?", "."},
                            {"*", ".*"},        {"#", "[0-9]"}, {"[ab]", "[ab]"}, {"[!a]", "[^a]"},
                            {"[0-9]", "[0-9]"}, {"😀", "😀"}};
    // The text alphabet holds the letters and the digit that the pieces name, an emoji so that
    // surrogate pairs occur, and CR, which only ? and * can take.
    const QString letters[] = {str("a"), str("b"), str("1"), str("😀"), str("\r")};

    // A fixed seed makes every run draw the same 3000 patterns and texts, so any failure can be
    // repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QString patternText;
        QString regexText;
        // bounded excludes its upper end: one to four pieces, zero to eight letters, and from runs
        // from 0 up to the text size.
        const int pieceCount = random.bounded(1, 5);
        for (int k = 0; k < pieceCount; ++k) {
            const Piece &piece = pieces[random.bounded(int(std::size(pieces)))];
            patternText += str(piece.pattern);
            regexText += str(piece.regex);
        }
        QString text;
        const int letterCount = random.bounded(0, 9);
        for (int k = 0; k < letterCount; ++k)
            text += letters[random.bounded(int(std::size(letters)))];
        const qsizetype from = random.bounded(int(text.size()) + 1);

        const Pattern pattern(patternText);
        // anchoredPattern makes the regex cover the whole candidate, as matchesWhole does, and
        // DotMatchesEverythingOption lets . take CR.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(regexText),
                                       QRegularExpression::DotMatchesEverythingOption);
        // Guards the piece table: a regex that does not compile would make every comparison below
        // meaningless.
        QVERIFY2(whole.isValid(), qPrintable(regexText));

        std::optional<Pattern::Match> expected;
        // Reference search: it tries starts in order from from, and at each start tries ends from
        // the shortest, stopping at the first candidate that fits; this encodes the
        // earliest-start, then shortest-length rule.
        for (qsizetype s = from; s < text.size() && !expected; ++s) {
            // Starts and ends inside a surrogate pair are skipped, so every candidate is made of
            // whole code points, as find must report.
            if (s > 0 && text[s].isLowSurrogate())
                continue;
            for (qsizetype e = s + 1; e <= text.size(); ++e) {
                if (e < text.size() && text[e].isLowSurrogate())
                    continue;
                const QString candidate = text.sliced(s, e - s);
                const bool fits = whole.match(candidate).hasMatch();
                // Every candidate tried, not only the first that fits, also checks matchesWhole
                // against the regex.
                QVERIFY2(pattern.matchesWhole(candidate) == fits,
                         qPrintable(patternText + str(" / ") + candidate));
                if (fits) {
                    expected = Pattern::Match{s, e - s};
                    break;
                }
            }
        }
        const auto found = pattern.find(text, from);
        // Comparing the optionals checks both presence and the Match values, so start and length
        // must both agree.
        QVERIFY2(found == expected, qPrintable(patternText + str(" in ") + text + str(" from ") +
                                               QString::number(from)));
        // occursIn takes no start position, so it is compared only on rounds that search from 0.
        if (from == 0)
            QCOMPARE(pattern.occursIn(text), expected.has_value());
    }
}

void TestTextRules::findOnLongTextsEnds_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");

    // The text is 200,000 times "a" followed by one "z".
    const qsizetype whole = 200001;
    // The rows mix patterns whose match covers all 200,001 characters with patterns that cannot
    // match, where the search must rule out every start.
    QTest::newRow("leading star") << str("*z") << qsizetype(0) << whole;
    QTest::newRow("star between") << str("a*z") << qsizetype(0) << whole;
    QTest::newRow("stars around absent") << str("*b*") << qsizetype(-1) << qsizetype(0);
    QTest::newRow("star then absent") << str("a*b") << qsizetype(-1) << qsizetype(0);
    QTest::newRow("many stars") << str("a*a*a*a*z") << qsizetype(0) << whole;
    QTest::newRow("questions and star") << str("??*?z") << qsizetype(0) << whole;
    QTest::newRow("star then near end") << str("a*az") << qsizetype(0) << whole;
    // A trailing star takes nothing, so these rows end with a one-character match at index 0.
    QTest::newRow("trailing star") << str("a*") << qsizetype(0) << qsizetype(1);
    QTest::newRow("only star") << str("*") << qsizetype(0) << qsizetype(1);
}

void TestTextRules::findOnLongTextsEnds()
{
    QFETCH(QString, pattern);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);

    const QString text = QString(200000, u'a') + u'z';
    // find is called without from; the expected start of 0 shows the search begins at the start of
    // the text.
    const auto match = Pattern(pattern).find(text);
    if (start < 0) {
        QVERIFY(!match);
    } else {
        QVERIFY(match);
        QCOMPARE(match->start, start);
        QCOMPARE(match->length, length);
    }
}

// A keyword filter over a large document: 10,000 persons with 68 short
// fields each, none of which holds the keyword.
void TestTextRules::searchOverManyShortFieldsEnds()
{
    QStringList fields;
    // arg fills %1 with k, so the 68 fields differ only in that number.
    for (int k = 0; k < 68; ++k)
        fields << str("干部%1号 1970-5-20 某某单位").arg(k);
    // The literals of this three-star pattern appear in none of the fields, so each of the 680,000
    // occursIn calls must end without a match.
    const Pattern keyword(str("*张*三*"));

    int found = 0;
    for (int person = 0; person < 10000; ++person) {
        for (const QString &field : fields)
            found += keyword.occursIn(field) ? 1 : 0;
    }
    // found counts the hits; 0 confirms that no field was reported as matching.
    QCOMPARE(found, 0);
}

// QTEST_APPLESS_MAIN builds main without an application object, which is enough because these
// tests use no event loop or GUI.
QTEST_APPLESS_MAIN(TestTextRules)

#include "tst_textrules.moc"
