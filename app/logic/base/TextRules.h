#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <concepts>
#include <optional>
#include <vector>

// How the program reads dates and numbers out of field texts, writes numbers
// for display, rounds, and matches the find and filter patterns. Every area
// goes through these functions so that a text reads the same everywhere.
//
// "Blanks" are the characters QChar::isSpace() accepts, the ideographic
// blank U+3000 included. Digits are the ASCII digits 0-9 only.
namespace TextRules {

struct DateReading
{
    QDate date;
    // The text gave the year as two digits (00-29 in 20xx, 30-99 in 19xx).
    bool twoDigitYear = false;
};

// A date is year, month and day, year first, in one of these forms, with
// blanks allowed around it:
//   y-m-d, y/m/d, y.m.d   (one separator kind throughout: 1970-5.20 fails)
//   y年m月d日
// The year has two or four digits, month and day one or two. Only real
// calendar dates read: 1970-13-45 and 2001-2-29 do not.
std::optional<DateReading> readDateDetailed(const QString &text);
std::optional<QDate> readDate(const QString &text);
bool readsAsDate(const QString &text);

// A year and month alone, as the approval form writes 出生年月, 入党时间 and
// 参加工作时间: a four-digit year, then "-", "/" or "." and a month of one or
// two digits ("1975.03", "1975.3", "1975-03"), or y年m月 ("1975年3月"), with
// blanks allowed around it. The month is 1 to 12 and the year 1800 to 2199,
// the years of people's lives, so that a number such as "1234.5" is not one.
struct YearMonth
{
    int year = 0;
    int month = 0;
};
std::optional<YearMonth> readYearMonth(const QString &text);

// A number is an optional sign, digits, an optional fraction and an optional
// exponent: "-12", "+3.5", ".5", "5.", "1.2e-3", "1,234,567.89". Thousands
// commas must sit between full groups of three digits after a first group of
// one to three ("1,23" and "1234,567" are not numbers). The whole text,
// blanks around it aside, must be the number: "12元" and "" fail. Values
// too large for a double do not read; values too small to tell from zero
// read as 0 ("1e-400").
std::optional<double> readNumber(const QString &text);
bool readsAsNumber(const QString &text);

// The number a text begins with, in the same form as readNumber, after
// leading blanks; the longest such beginning counts ("1.5cm" gives 1.5,
// "1,234元" 1234, "1,23" 1, "2e" 2). 0 when the text begins with no number
// or with one too large for a double.
double leadingNumber(const QString &text);

// Decimal text with one leading blank when the value is not negative:
// " 3", "-3", " 0", " 15138.9". Fractions carry at most 15 significant
// digits, so arithmetic noise such as 15138.899999999998 does not show.
QString numberText(qint64 n);
QString numberText(double value);
// Lets int, qsizetype and the other signed integer types take the integer
// form instead of being ambiguous between qint64 and double.
template <std::signed_integral T> QString numberText(T n)
{
    return numberText(static_cast<qint64>(n));
}

// The integer part, rounding down: 2.7 gives 2, -2.5 gives -3. NaN gives 0;
// values beyond qint64 saturate.
qint64 integerPart(double value);

// Nearest value with the given number of decimals (clamped to 0-15), halves
// to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. With
// decimals, a value that prints as a half at that place counts as one
// (2.675 to two decimals gives 2.68), although its binary value may lie a
// hair below.
double roundHalfEven(double value, int decimals = 0);

// A find or filter pattern:
//   ?      any one character
//   *      any run of characters, also none
//   #      one digit 0-9
//   [...]  one character of the list; ranges such as a-z allowed
//   [!...] one character not in the list
// Every other character stands for itself; upper and lower case differ.
//
// A character is a Unicode code point: a surrogate pair counts as one, and a
// match never starts or ends inside one. Positions and lengths are QString
// (UTF-16) indices, ready to select in an editor. CR LF is two characters.
//
// Texts that do not form a proper pattern still mean something:
//   - "[" with no "]" after it stands for itself, like any other character;
//   - "[]" is an empty list and matches no character, so the whole pattern
//     matches nothing; "[!]" excludes nothing and matches any one character;
//   - "!" other than first in a list, and "-" first or last in a list, are
//     plain members; "]" outside a list stands for itself;
//   - a range written high to low ("[z-a]") covers the same characters as
//     written low to high;
//   - a pattern of stars only fits any candidate, the empty one too; a
//     search with it finds the one character at the first position (the
//     shortest non-empty match);
//   - the empty pattern matches nothing, not even the empty text.
class Pattern
{
public:
    struct Match
    {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Match &) const = default;
    };

    explicit Pattern(const QString &findText);

    // The whole candidate fits the whole pattern.
    bool matchesWhole(QStringView candidate) const;

    // The first match from position from on: the earliest start, and at that
    // start the shortest non-empty length. A from inside a surrogate pair
    // moves on to the end of the pair.
    std::optional<Match> find(QStringView text, qsizetype from = 0) const;

    // Some non-empty contiguous part of text matches.
    bool occursIn(QStringView text) const;

private:
    enum class Kind { Literal, AnyChar, Digit, List, Star };

    struct Range
    {
        char32_t low;
        char32_t high;
    };

    struct Token
    {
        explicit Token(Kind kind, char32_t literal = 0) : kind(kind), literal(literal) {}

        Kind kind;
        char32_t literal;
        bool negated = false;
        std::vector<Range> ranges;

        bool accepts(char32_t c) const;
    };

    static Token listToken(std::vector<char32_t>::const_iterator begin,
                           std::vector<char32_t>::const_iterator end);
    static void enter(const std::vector<Token> &tokens, qsizetype *starts, qsizetype start);
    static bool step(const std::vector<Token> &tokens, const qsizetype *current, qsizetype *next,
                     char32_t c);

    std::vector<Token> m_tokens;
};

} // namespace TextRules
