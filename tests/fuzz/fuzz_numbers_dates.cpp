// Date and number recognition, leading numbers, and the date field helpers
// built on them, checked against the written grammar: a text reads as a date
// or a number exactly when the grammar says so, with the value it names.

#include "FuzzInput.h"
#include "logic/base/TextRules.h"
#include "logic/records/DatesAges.h"
#include "logic/records/FieldChecks.h"
#include "logic/records/FieldMap.h"

#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdlib>

using FuzzInput::broken;

namespace {

// Thousands groups are full groups of three: a fourth digit ends the group.
const QString numberGrammar = QStringLiteral(
    R"([+-]?(?:(?:[0-9]{1,3}(?:,[0-9]{3}(?![0-9]))+|[0-9]+)(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)");

const QRegularExpression &wholeNumber()
{
    static const QRegularExpression re(QStringLiteral(R"(\A)") + numberGrammar +
                                       QStringLiteral(R"(\z)"));
    return re;
}

const QRegularExpression &numberStart()
{
    static const QRegularExpression re(QStringLiteral(R"(\A)") + numberGrammar);
    return re;
}

const QRegularExpression &wholeDate()
{
    static const QRegularExpression re(QStringLiteral(
        R"(\A([0-9]{2}|[0-9]{4})(?:([-/.])([0-9]{1,2})\2([0-9]{1,2})|年([0-9]{1,2})月([0-9]{1,2})日)\z)"));
    return re;
}

// The regular expressions want valid UTF-16: a lone surrogate becomes U+FFFD,
// which no grammar here accepts either, in the same place.
QString forGrammar(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The value of a text the number grammar accepts: nullopt beyond the range
// of a double. strtod rounds correctly, as std::from_chars does; the fuzzer
// never sets a locale, so its decimal point is ".".
std::optional<double> grammarValue(QString number)
{
    number.remove(u',');
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    const QByteArray plain = number.toLatin1();
    errno = 0;
    const double value = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

void sameValue(const char *rule, const QString &text, std::optional<double> got,
               std::optional<double> expected)
{
    if (got.has_value() != expected.has_value() || (got && *got != *expected)) {
        broken(rule, text,
               "got " + (got ? QByteArray::number(*got, 'g', 17) : "nothing") + ", expected " +
                   (expected ? QByteArray::number(*expected, 'g', 17) : "nothing"));
    }
}

void checkNumber(const QString &text)
{
    const QString body = forGrammar(text.trimmed());
    std::optional<double> expected;
    if (wholeNumber().match(body).hasMatch())
        expected = grammarValue(body);
    sameValue("readNumber follows the number grammar", text, TextRules::readNumber(text), expected);
    if (TextRules::readsAsNumber(text) != expected.has_value())
        broken("readsAsNumber agrees with readNumber", text);

    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const QRegularExpressionMatch lead = numberStart().match(forGrammar(text.sliced(start)));
    const double leading = lead.hasMatch() ? grammarValue(lead.captured()).value_or(0) : 0;
    sameValue("leadingNumber reads the longest number at the start", text,
              TextRules::leadingNumber(text), leading);

    if (expected) {
        const double value = *expected;
        // Written for display and read back, a value keeps 15 significant digits.
        const auto again = TextRules::readNumber(TextRules::numberText(value));
        if (!again || std::fabs(*again - value) > std::fabs(value) * 1e-14)
            broken("numberText reads back", text);
        const qint64 whole = TextRules::integerPart(value);
        if (std::fabs(value) < 1e15 && !(double(whole) <= value && value < double(whole) + 1))
            broken("integerPart rounds down", text);
        for (int decimals : {0, 2, 15}) {
            const double rounded = TextRules::roundHalfEven(value, decimals);
            // The value as printed with 15 significant digits decides a tie,
            // so up to half a unit of that printing comes on top.
            if (std::fabs(rounded - value) >
                0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::fabs(value) * 1e-14)
                broken("roundHalfEven stays within half a unit", text);
        }
    }
}

void checkDate(const QString &text)
{
    const QString body = forGrammar(text.trimmed());
    std::optional<TextRules::DateReading> expected;
    const QRegularExpressionMatch m = wholeDate().match(body);
    if (m.hasMatch()) {
        const bool dashed = m.capturedLength(2) > 0;
        int year = m.captured(1).toInt();
        const bool twoDigitYear = m.capturedLength(1) == 2;
        if (twoDigitYear)
            year += year < 30 ? 2000 : 1900;
        const QDate date(year, m.captured(dashed ? 3 : 5).toInt(),
                         m.captured(dashed ? 4 : 6).toInt());
        if (date.isValid())
            expected = TextRules::DateReading{date, twoDigitYear};
    }
    const auto got = TextRules::readDateDetailed(text);
    if (got.has_value() != expected.has_value() ||
        (got && (got->date != expected->date || got->twoDigitYear != expected->twoDigitYear)))
        broken("readDateDetailed follows the date grammar", text,
               "got " + (got ? got->date.toString(Qt::ISODate).toLatin1() : "nothing"));
    if (TextRules::readsAsDate(text) != got.has_value() ||
        TextRules::readDate(text) != (got ? std::optional(got->date) : std::nullopt))
        broken("readsAsDate and readDate agree with readDateDetailed", text);

    const auto yearMonth = TextRules::readYearMonth(text);
    if (yearMonth && (yearMonth->month < 1 || yearMonth->month > 12 || yearMonth->year < 1800 ||
                      yearMonth->year > 2199 || got))
        broken("a year and month is a real month and never a full date", text);
    for (int k = -1; k <= DatesAges::PatternCount; ++k) {
        const QString rendered = DatesAges::renderDate(text, k);
        if (yearMonth && k >= 0 && k < DatesAges::PatternCount) {
            // Written with the pattern's year and month, the month reads back.
            if (!rendered.contains(QString::number(yearMonth->month)))
                broken("renderDate writes the month of a year and month", text, rendered.toUtf8());
            continue;
        }
        if (!got || k < 0 || k >= DatesAges::PatternCount) {
            if (rendered != text)
                broken("renderDate leaves other texts alone", text, rendered.toUtf8());
            continue;
        }
        // A pattern without a day writes the date's year and month.
        if (!DatesAges::patternText(k).contains(u'd')) {
            const auto back = TextRules::readYearMonth(rendered);
            const int year = got->date.year();
            if (year >= 1800 && year <= 2199 &&
                (!back || back->year != year || back->month != got->date.month()))
                broken("a pattern without a day writes the year and month", text,
                       rendered.toUtf8());
            continue;
        }
        // Every report pattern writes a date that reads again, with the same
        // month and day, and the same year when it has four digits. A leap
        // day survives two digits: 00-29 fall in 20xx, where 00 is a leap year.
        const auto back = TextRules::readDateDetailed(rendered);
        const QDate date = got->date;
        if (!back || back->date.month() != date.month() || back->date.day() != date.day() ||
            back->date.year() % 100 != date.year() % 100 ||
            (!back->twoDigitYear && back->date.year() != date.year()))
            broken("a rendered date reads as the same date", text, rendered.toUtf8());
    }

    const QDate today(2026, 6, 1);
    if (const auto years = DatesAges::fullYears(text, today); years && *years < 0)
        broken("fullYears is never negative", text);
    // Before 15 June the middle of a year lies one more year back.
    const int back = today < QDate(today.year(), 6, 15) ? 1 : 0;
    // The years box gives the middle of a year as a date text; a year of four
    // digits reads as a date and counts back to the years between.
    const QString born = DatesAges::yearsToDate(text, today);
    static const QRegularExpression bornForm(QStringLiteral(R"(\A(-?[0-9]+)-6-15\z)"));
    const QRegularExpressionMatch bornMatch = bornForm.match(born);
    if (!bornMatch.hasMatch())
        broken("yearsToDate writes a year, -6-15", text, born.toUtf8());
    const qint64 bornYear = bornMatch.captured(1).toLongLong();
    if (bornYear >= 1000 && bornYear <= 9999 &&
        (!TextRules::readsAsDate(born) ||
         (bornYear <= today.year() &&
          DatesAges::fullYears(born, today) != today.year() - bornYear - back)))
        broken("yearsToDate gives a date that counts back", text, born.toUtf8());
    // A box that starts with a plain count of years, as typed, counts exactly that.
    static const QRegularExpression plainYears(QStringLiteral(R"(\A([0-9]{1,3})(?![0-9.,eE]))"));
    if (const QRegularExpressionMatch years = plainYears.match(forGrammar(text));
        years.hasMatch() && bornYear != today.year() - years.captured(1).toInt() - back)
        broken("yearsToDate counts back a plain number of years", text, born.toUtf8());

    for (int editor = 0; editor < FieldMap::EditorCount; ++editor) {
        const bool passes = FieldChecks::passes(editor, text);
        switch (FieldMap::field(editor).check) {
        case FieldMap::Check::Date:
            if (passes != (text.isEmpty() || got.has_value() || yearMonth.has_value()))
                broken("a date field passes empty texts, dates and years with months", text);
            break;
        case FieldMap::Check::SigningDate:
        case FieldMap::Check::ReportingDate:
            if (passes != (text.isEmpty() || got.has_value()))
                broken("a signing date field passes empty texts and dates", text);
            break;
        case FieldMap::Check::Number:
            if (passes != (text.isEmpty() || TextRules::readsAsNumber(text)))
                broken("a number field passes empty texts and numbers", text);
            break;
        default:
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    checkNumber(text);
    checkDate(text);
    return 0;
}
