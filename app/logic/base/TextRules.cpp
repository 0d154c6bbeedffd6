#include "logic/base/TextRules.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace TextRules {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype digitRun(QStringView text, qsizetype pos)
{
    qsizetype end = pos;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - pos;
}

int digitsValue(QStringView digits)
{
    int value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Parses year, month and day out of a text that holds nothing else.
std::optional<DateReading> parseDate(QStringView text)
{
    const qsizetype yearDigits = digitRun(text, 0);
    if (yearDigits != 2 && yearDigits != 4)
        return std::nullopt;
    qsizetype pos = yearDigits;
    if (pos >= text.size())
        return std::nullopt;

    const QChar firstSeparator = text[pos];
    QChar secondSeparator;
    QChar closing;
    if (firstSeparator == u'-' || firstSeparator == u'/' || firstSeparator == u'.') {
        secondSeparator = firstSeparator;
    } else if (firstSeparator == u'年') {
        secondSeparator = u'月';
        closing = u'日';
    } else {
        return std::nullopt;
    }
    ++pos;

    const qsizetype monthDigits = digitRun(text, pos);
    if (monthDigits < 1 || monthDigits > 2)
        return std::nullopt;
    const int month = digitsValue(text.sliced(pos, monthDigits));
    pos += monthDigits;
    if (pos >= text.size() || text[pos] != secondSeparator)
        return std::nullopt;
    ++pos;

    const qsizetype dayDigits = digitRun(text, pos);
    if (dayDigits < 1 || dayDigits > 2)
        return std::nullopt;
    const int day = digitsValue(text.sliced(pos, dayDigits));
    pos += dayDigits;
    if (!closing.isNull()) {
        if (pos >= text.size() || text[pos] != closing)
            return std::nullopt;
        ++pos;
    }
    if (pos != text.size())
        return std::nullopt;

    int year = digitsValue(text.first(yearDigits));
    const bool twoDigitYear = yearDigits == 2;
    if (twoDigitYear)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return DateReading{date, twoDigitYear};
}

struct ScannedNumber
{
    // One past the last character of the number; the scan position when the
    // text holds no number there.
    qsizetype end = 0;
    // The number as std::from_chars takes it: no "+" and no commas.
    QByteArray plain;
};

// Reads the longest number that starts exactly at pos.
ScannedNumber scanNumber(QStringView text, qsizetype pos)
{
    ScannedNumber scanned{pos, {}};
    const auto at = [&text](qsizetype i) { return i < text.size() ? text[i] : QChar(); };
    const auto appendDigits = [&](qsizetype from, qsizetype count) {
        for (qsizetype k = 0; k < count; ++k)
            scanned.plain.append(char(text[from + k].unicode()));
    };

    qsizetype i = pos;
    if (at(i) == u'-')
        scanned.plain.append('-');
    if (at(i) == u'-' || at(i) == u'+')
        ++i;

    const qsizetype leadDigits = digitRun(text, i);
    appendDigits(i, leadDigits);
    i += leadDigits;
    if (leadDigits >= 1 && leadDigits <= 3) {
        while (at(i) == u',' && digitRun(text, i + 1) == 3) {
            appendDigits(i + 1, 3);
            i += 4;
        }
    }

    qsizetype fractionDigits = 0;
    if (at(i) == u'.') {
        fractionDigits = digitRun(text, i + 1);
        if (leadDigits > 0 || fractionDigits > 0) {
            scanned.plain.append('.');
            appendDigits(i + 1, fractionDigits);
            i += 1 + fractionDigits;
        }
    }
    if (leadDigits == 0 && fractionDigits == 0) {
        scanned.plain.clear();
        return scanned;
    }

    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype j = i + 1;
        const bool negativeExponent = at(j) == u'-';
        if (at(j) == u'-' || at(j) == u'+')
            ++j;
        const qsizetype exponentDigits = digitRun(text, j);
        if (exponentDigits > 0) {
            scanned.plain.append(negativeExponent ? "e-" : "e");
            appendDigits(j, exponentDigits);
            i = j + exponentDigits;
        }
    }
    scanned.end = i;
    return scanned;
}

// Whether a number std::from_chars finds out of range lies below the range
// rather than above it: its first significant digit, with the exponent
// applied, falls right of the decimal point.
bool belowRange(std::string_view plain)
{
    const size_t e = plain.find('e');
    const std::string_view mantissa = plain.substr(0, e);
    const qint64 point = qint64(std::min(mantissa.find('.'), mantissa.size()));
    const qint64 first = qint64(mantissa.find_first_of("123456789"));
    // Places left of the point (positive) or right of it (zero or less).
    qint64 place = first < point ? point - first : point - first + 1;
    if (e != std::string_view::npos) {
        std::string_view digits = plain.substr(e + 1);
        const bool negative = digits.starts_with('-');
        if (negative)
            digits.remove_prefix(1);
        // Capped: far beyond any double either way, and no overflow.
        qint64 exponent = 0;
        for (const char c : digits)
            exponent = std::min<qint64>(exponent * 10 + (c - '0'), 1'000'000'000);
        place += negative ? -exponent : exponent;
    }
    return place <= 0;
}

std::optional<double> toDouble(const QByteArray &plain)
{
    double value = 0;
    const char *last = plain.constData() + plain.size();
    const auto [end, error] = std::from_chars(plain.constData(), last, value);
    if (end != last)
        return std::nullopt;
    // A value too small to tell from zero is a number all the same ("1e-400",
    // a fraction of many zeros); only one too large for a double is not.
    if (error == std::errc::result_out_of_range &&
        belowRange({plain.constData(), size_t(plain.size())}))
        return 0.0;
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct CodePoint
{
    char32_t value;
    qsizetype size;
};

// An unpaired surrogate counts as a character of its own.
CodePoint codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

std::vector<char32_t> codePoints(QStringView text)
{
    std::vector<char32_t> points;
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint cp = codePointAt(text, i);
        points.push_back(cp.value);
        i += cp.size;
    }
    return points;
}

constexpr qsizetype NoThread = -1;

// Keeps the earliest start that reaches a state: later starts in the same
// state have the same future and can never win.
void offer(qsizetype *starts, qsizetype state, qsizetype start)
{
    if (starts[state] == NoThread || start < starts[state])
        starts[state] = start;
}

} // namespace

std::optional<DateReading> readDateDetailed(const QString &text)
{
    return parseDate(QStringView(text).trimmed());
}

std::optional<YearMonth> readYearMonth(const QString &text)
{
    const QStringView body = QStringView(text).trimmed();
    if (digitRun(body, 0) != 4 || body.size() < 6)
        return std::nullopt;
    const QChar separator = body[4];
    const bool written = separator == u'年';
    if (!written && separator != u'-' && separator != u'/' && separator != u'.')
        return std::nullopt;
    const qsizetype monthDigits = digitRun(body, 5);
    if (monthDigits < 1 || monthDigits > 2)
        return std::nullopt;
    const qsizetype end = 5 + monthDigits + (written ? 1 : 0);
    if (body.size() != end || (written && body[end - 1] != u'月'))
        return std::nullopt;
    const int month = digitsValue(body.sliced(5, monthDigits));
    if (month < 1 || month > 12)
        return std::nullopt;
    // Years of people's lives: a number such as 1234.5 is no year and month.
    const int year = digitsValue(body.first(4));
    if (year < 1800 || year > 2199)
        return std::nullopt;
    return YearMonth{year, month};
}

std::optional<QDate> readDate(const QString &text)
{
    if (const auto reading = readDateDetailed(text))
        return reading->date;
    return std::nullopt;
}

bool readsAsDate(const QString &text)
{
    return readDateDetailed(text).has_value();
}

std::optional<double> readNumber(const QString &text)
{
    const QStringView body = QStringView(text).trimmed();
    const ScannedNumber scanned = scanNumber(body, 0);
    if (scanned.end == 0 || scanned.end != body.size())
        return std::nullopt;
    return toDouble(scanned.plain);
}

bool readsAsNumber(const QString &text)
{
    return readNumber(text).has_value();
}

double leadingNumber(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const ScannedNumber scanned = scanNumber(text, start);
    if (scanned.end == start)
        return 0;
    return toDouble(scanned.plain).value_or(0);
}

QString numberText(qint64 n)
{
    const QString digits = QString::number(n);
    return n < 0 ? digits : u' ' + digits;
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral(" 0");
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : u' ' + digits;
}

qint64 integerPart(double value)
{
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(value);
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (floored >= limit)
        return std::numeric_limits<qint64>::max();
    if (floored < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(floored);
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 15);
    if (decimals == 0)
        return std::nearbyint(value);

    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // From 2^52 on every double is a whole number: nothing left to round.
    if (std::fabs(scaled) >= 4503599627370496.0)
        return value;
    // Scaling leaves binary noise (1.015 * 100 is 101.49999999999999); the
    // value as printed with 15 significant digits decides the tie. From 10^15
    // on those digits stop short of the units, and the value decides alone.
    if (std::fabs(scaled) < 1e15) {
        char buffer[32];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::general, 15);
        std::from_chars(buffer, written.ptr, scaled);
    }
    return std::nearbyint(scaled) / scale;
}

bool Pattern::Token::accepts(char32_t c) const
{
    switch (kind) {
    case Kind::Literal:
        return c == literal;
    case Kind::AnyChar:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::List: {
        const bool listed = std::any_of(ranges.begin(), ranges.end(), [c](const Range &range) {
            return c >= range.low && c <= range.high;
        });
        return listed != negated;
    }
    case Kind::Star:
        break;
    }
    return false;
}

// The inside of a bracket list, from just after "[" to just before "]".
Pattern::Token Pattern::listToken(std::vector<char32_t>::const_iterator begin,
                                  std::vector<char32_t>::const_iterator end)
{
    Token list(Kind::List);
    if (begin != end && *begin == U'!') {
        list.negated = true;
        ++begin;
    }
    while (begin != end) {
        if (end - begin >= 3 && begin[1] == U'-') {
            const auto [low, high] = std::minmax(begin[0], begin[2]);
            list.ranges.push_back({low, high});
            begin += 3;
        } else {
            list.ranges.push_back({*begin, *begin});
            ++begin;
        }
    }
    return list;
}

Pattern::Pattern(const QString &findText)
{
    const std::vector<char32_t> points = codePoints(findText);
    for (auto it = points.begin(); it != points.end(); ++it) {
        const char32_t c = *it;
        if (c == U'*') {
            if (m_tokens.empty() || m_tokens.back().kind != Kind::Star)
                m_tokens.emplace_back(Kind::Star);
        } else if (c == U'?') {
            m_tokens.emplace_back(Kind::AnyChar);
        } else if (c == U'#') {
            m_tokens.emplace_back(Kind::Digit);
        } else if (const auto close =
                       c == U'[' ? std::find(it + 1, points.end(), U']') : points.end();
                   close != points.end()) {
            m_tokens.push_back(listToken(it + 1, close));
            it = close;
        } else {
            m_tokens.emplace_back(Kind::Literal, c);
        }
    }
}

// A thread in state i has matched the first i tokens. A star lets it move on
// without taking a character; stars never follow each other, so that is one
// state further at most.
void Pattern::enter(const std::vector<Token> &tokens, qsizetype *starts, qsizetype start)
{
    offer(starts, 0, start);
    if (tokens.front().kind == Kind::Star)
        offer(starts, 1, start);
}

// Moves every thread of current over character c into next. Returns whether
// any thread is left.
bool Pattern::step(const std::vector<Token> &tokens, const qsizetype *current, qsizetype *next,
                   char32_t c)
{
    const qsizetype tokenCount = qsizetype(tokens.size());
    bool alive = false;
    next[0] = NoThread;
    for (qsizetype i = 0; i < tokenCount; ++i) {
        // next[i + 1] gets its first offer here; next[i] has had all of its.
        next[i + 1] = NoThread;
        if (current[i] != NoThread) {
            if (tokens[i].kind == Kind::Star)
                offer(next, i, current[i]);
            else if (tokens[i].accepts(c))
                offer(next, i + 1, current[i]);
        }
        if (next[i] != NoThread) {
            alive = true;
            if (tokens[i].kind == Kind::Star)
                offer(next, i + 1, next[i]);
        }
    }
    return alive || next[tokenCount] != NoThread;
}

bool Pattern::matchesWhole(QStringView candidate) const
{
    if (m_tokens.empty())
        return false;
    const qsizetype stateCount = qsizetype(m_tokens.size()) + 1;
    QVarLengthArray<qsizetype, 32> rows(2 * stateCount, NoThread);
    qsizetype *current = rows.data();
    qsizetype *next = current + stateCount;
    enter(m_tokens, current, 0);

    for (qsizetype pos = 0; pos < candidate.size();) {
        const CodePoint cp = codePointAt(candidate, pos);
        pos += cp.size;
        if (!step(m_tokens, current, next, cp.value))
            return false;
        std::swap(current, next);
    }
    return current[stateCount - 1] != NoThread;
}

// One left-to-right pass runs the threads of every start position side by
// side, each state keeping only its earliest start. The first time a start
// reaches the final state gives that start's shortest match; the pass goes
// on only while threads with an earlier start are still alive.
std::optional<Pattern::Match> Pattern::find(QStringView text, qsizetype from) const
{
    if (m_tokens.empty())
        return std::nullopt;
    qsizetype pos = std::max<qsizetype>(from, 0);
    if (pos > 0 && pos < text.size() && text[pos].isLowSurrogate() &&
        text[pos - 1].isHighSurrogate())
        ++pos;

    const qsizetype finalState = qsizetype(m_tokens.size());
    QVarLengthArray<qsizetype, 32> rows(2 * (finalState + 1), NoThread);
    qsizetype *current = rows.data();
    qsizetype *next = current + finalState + 1;
    std::optional<Match> best;

    while (pos < text.size()) {
        // Once a match is known, later starts cannot win: no new threads.
        if (!best)
            enter(m_tokens, current, pos);
        const CodePoint cp = codePointAt(text, pos);
        pos += cp.size;
        step(m_tokens, current, next, cp.value);

        const qsizetype matchedStart = next[finalState];
        next[finalState] = NoThread;
        // Threads that started at or after a known match are dropped below, so
        // a new match always has the earlier start.
        if (matchedStart != NoThread)
            best = Match{matchedStart, pos - matchedStart};
        if (best) {
            bool earlierStartAlive = false;
            for (qsizetype i = 0; i < finalState; ++i) {
                if (next[i] >= best->start)
                    next[i] = NoThread;
                earlierStartAlive = earlierStartAlive || next[i] != NoThread;
            }
            if (!earlierStartAlive)
                break;
        }
        std::swap(current, next);
    }
    return best;
}

bool Pattern::occursIn(QStringView text) const
{
    return find(text).has_value();
}

} // namespace TextRules
