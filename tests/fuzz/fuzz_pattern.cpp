// The find and filter pattern matcher against a plain reference matcher
// written from the pattern rules: backtracking for whole candidates, and for
// a search every start position tried on its own, earliest first.

#include "FuzzInput.h"
#include "logic/base/TextRules.h"

#include <algorithm>
#include <optional>
#include <vector>

using FuzzInput::broken;
using TextRules::Pattern;

namespace {

// Long inputs add no new cases, only time: the reference is quadratic.
constexpr qsizetype MaxPatternLength = 48;
// Truncation counts UTF-16 units, so a cut can leave a lone high surrogate at the end, which
// characters() then treats as a character of its own.
constexpr qsizetype MaxTextLength = 160;

// One Unicode character as the reference sees it; the offset lets a match counted in characters be
// reported back in the UTF-16 positions that Pattern::Match uses.
struct Character
{
    char32_t value;
    qsizetype offset; // UTF-16 index where it starts
};

// Splits text into code points from UTF-16 index from onward. A high surrogate followed by a low
// one makes one character, and any unpaired surrogate stands alone. For example, "a𝟘b" gives three
// characters, at offsets 0, 1 and 3.
std::vector<Character> characters(QStringView text, qsizetype from = 0)
{
    std::vector<Character> out;
    for (qsizetype i = from; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        out.push_back({pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode(), i});
        i += pair ? 2 : 1;
    }
    return out;
}

// One element of a parsed pattern. Star matches a run of characters and is handled by the matchers
// themselves, so accepts() refuses every character for it. Every other kind takes exactly one
// character.
struct Item
{
    enum Kind { Literal, Any, Digit, List, Star };
    explicit Item(Kind kind, char32_t literal = 0) : kind(kind), literal(literal) {}

    Kind kind;
    char32_t literal;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> members;

    bool accepts(char32_t c) const
    {
        switch (kind) {
        case Literal:
            return c == literal;
        case Any:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        // A character is in the list if any range holds it, and negated flips the answer, so
        // [!a-c] accepts d and refuses b. An empty member list accepts nothing, or everything when
        // negated.
        case List: {
            bool in = false;
            for (const auto &[low, high] : members)
                in = in || (c >= low && c <= high);
            return in != negated;
        }
        case Star:
            return false;
        }
        return false;
    }
};

// Reads the pattern rules: * is any run, ? any one character, # one decimal digit, and [..] a list
// of characters and low-high ranges, with a leading ! to negate. Everything else is literal, and
// there is no escape character.
std::vector<Item> parse(QStringView pattern)
{
    std::vector<char32_t> cs;
    for (const Character &c : characters(pattern))
        cs.push_back(c.value);
    std::vector<Item> items;
    for (size_t i = 0; i < cs.size(); ++i) {
        const char32_t c = cs[i];
        if (c == U'*') {
            items.emplace_back(Item::Star);
        } else if (c == U'?') {
            items.emplace_back(Item::Any);
        } else if (c == U'#') {
            items.emplace_back(Item::Digit);
        } else if (c == U'[' && std::find(cs.begin() + i + 1, cs.end(), U']') != cs.end()) {
            const size_t close = std::find(cs.begin() + i + 1, cs.end(), U']') - cs.begin();
            Item list(Item::List);
            size_t k = i + 1;
            // ! negates only in first place and is a member anywhere else. So [!] is an empty
            // negated list, which accepts any character.
            if (k < close && cs[k] == U'!') {
                list.negated = true;
                ++k;
            }
            while (k < close) {
                // A range needs a character on both sides of the dash before the ]. So [a-] has
                // the members a and -, and a reversed range such as [z-a] is turned round to a-z.
                if (k + 2 < close && cs[k + 1] == U'-') {
                    list.members.push_back(
                        {std::min(cs[k], cs[k + 2]), std::max(cs[k], cs[k + 2])});
                    k += 3;
                } else {
                    list.members.push_back({cs[k], cs[k]});
                    ++k;
                }
            }
            items.push_back(list);
            // Parsing goes on after the first ], which always closes the list, so a ] can never be
            // a member.
            i = close;
        } else {
            items.emplace_back(Item::Literal, c);
        }
    }
    return items;
}

// Whole-candidate fit by backtracking, remembered per (item, character).
class WholeFit
{
public:
    // The memo has one cell for each (item, character) pair, the end positions included; -1 means
    // not yet worked out. Only references to items and cs are held, so both must outlive the
    // object.
    WholeFit(const std::vector<Item> &items, const std::vector<Character> &cs)
        : m_items(items), m_cs(cs), m_memo((items.size() + 1) * (cs.size() + 1), -1)
    {
    }
    // An empty pattern fits nothing, not even empty text.
    bool operator()() { return !m_items.empty() && fits(0, 0); }

private:
    // Whether the items from item on fit exactly the characters from c on. A star either stops
    // here or takes one more character and stays. The memo caps the work at
    // (items+1)*(characters+1) evaluations instead of exponential backtracking.
    bool fits(size_t item, size_t c)
    {
        // Cells are stored row by row: with 3 characters a row is 4 cells long, so item 2 at
        // character 1 is cell 9.
        signed char &memo = m_memo[item * (m_cs.size() + 1) + c];
        if (memo < 0) {
            bool result;
            if (item == m_items.size())
                result = c == m_cs.size();
            else if (m_items[item].kind == Item::Star)
                result = fits(item + 1, c) || (c < m_cs.size() && fits(item, c + 1));
            else
                result = c < m_cs.size() && m_items[item].accepts(m_cs[c].value) &&
                         fits(item + 1, c + 1);
            // Results are stored as 0 or 1, so the test for -1 tells worked-out cells from unknown
            // ones.
            memo = result;
        }
        return memo;
    }

    const std::vector<Item> &m_items;
    const std::vector<Character> &m_cs;
    std::vector<signed char> m_memo;
};

// The shortest non-empty match starting at character s, as a count of
// characters.
std::optional<size_t> shortestAt(const std::vector<Item> &items, const std::vector<Character> &cs,
                                 size_t s)
{
    // Runs the pattern as a set of live positions: states[i] means items before i are matched, and
    // a live position n means the whole pattern has matched.
    const size_t n = items.size();
    std::vector<char> states(n + 1, 0), next(n + 1, 0);
    // A star may match nothing, so a live star makes the next position live too. One forward sweep
    // is enough, because a run of stars passes liveness along in order.
    const auto close = [&](std::vector<char> &st) {
        for (size_t i = 0; i < n; ++i)
            if (st[i] && items[i].kind == Item::Star)
                st[i + 1] = 1;
    };
    // Before any character, the start and any positions reached over leading stars are live. The
    // check for n comes only after a character is taken, so an empty match is never reported.
    states[0] = 1;
    close(states);
    for (size_t e = s; e < cs.size(); ++e) {
        std::fill(next.begin(), next.end(), 0);
        bool alive = false;
        for (size_t i = 0; i < n; ++i) {
            if (!states[i])
                continue;
            // A star stays live while it takes a character; any other item moves on only if it
            // accepts the character.
            if (items[i].kind == Item::Star)
                next[i] = 1;
            else if (items[i].accepts(cs[e].value))
                next[i + 1] = 1;
        }
        close(next);
        // The first time n is live gives the shortest length. For example, pattern a* on text ab
        // from s=0 reaches n right after the a, so the length is 1.
        if (next[n])
            return e + 1 - s;
        for (char st : next)
            alive = alive || st;
        // With no live position no longer match can come, so the search from s stops early.
        if (!alive)
            return std::nullopt;
        states.swap(next);
    }
    // The text ran out before the pattern was complete.
    return std::nullopt;
}

// Tries each start character in order and returns the first one that has a match, together with
// its shortest length, converted back to UTF-16 offsets.
std::optional<Pattern::Match> referenceFind(const std::vector<Item> &items, QStringView text,
                                            qsizetype from)
{
    if (items.empty())
        return std::nullopt;
    // A negative from counts as 0.
    qsizetype pos = std::max<qsizetype>(from, 0);
    // A from that lands between the two halves of a surrogate pair moves past the pair, so a
    // search never starts inside a character.
    if (pos > 0 && pos < text.size() && text[pos].isLowSurrogate() &&
        text[pos - 1].isHighSurrogate())
        ++pos;
    // Clamped to the text's size, a from past the end gives no characters and so no match.
    const std::vector<Character> cs = characters(text, std::min(pos, text.size()));
    for (size_t s = 0; s < cs.size(); ++s) {
        if (const auto length = shortestAt(items, cs, s)) {
            const size_t e = s + *length;
            // The match ends where the next character starts, or at the text's end if it takes the
            // last character, so both units of a pair stay inside the length.
            const qsizetype end = e < cs.size() ? cs[e].offset : text.size();
            return Pattern::Match{cs[s].offset, end - cs[s].offset};
        }
    }
    return std::nullopt;
}

// Formats a match as start+length, for example 3+2, for the failure message.
QByteArray describe(const std::optional<Pattern::Match> &m)
{
    return m ? QByteArray::number(m->start) + "+" + QByteArray::number(m->length) : "none";
}

} // namespace

// The pattern, a NUL, the text, and optionally a NUL and a run of characters
// whose count less one is the search's start position.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto [patternText, rest] = FuzzInput::splitAtNul(FuzzInput::text(data, size));
    auto [text, fromPart] = FuzzInput::splitAtNul(rest);
    patternText.truncate(MaxPatternLength);
    text.truncate(MaxTextLength);
    // Without a second NUL the search starts at 0. With one, a run of k UTF-16 units after it
    // gives from = k-1, so an empty run tests from = -1.
    const qsizetype from = rest.contains(QChar(0)) ? fromPart.size() - 1 : 0;
    // Pattern and text joined by a newline, used only in failure reports.
    const QString both = patternText + u'\n' + text;

    const Pattern pattern(patternText);
    // Both matchers read the same truncated pattern.
    const std::vector<Item> items = parse(patternText);

    const std::vector<Character> whole = characters(text);
    if (pattern.matchesWhole(text) != WholeFit(items, whole)())
        broken("matchesWhole agrees with the reference", both);

    const auto found = pattern.find(text, from);
    const auto expected = referenceFind(items, text, from);
    // Both results must be none, or equal matches, so the two matchers must agree on which start
    // comes first and on how short the match is.
    if (found != expected)
        broken("find gives the earliest start and shortest match", both,
               "from " + QByteArray::number(from) + ": got " + describe(found) + ", expected " +
                   describe(expected));
    // The span that was found must also fit the pattern as whole text on its own, which ties find
    // to matchesWhole.
    if (found && !pattern.matchesWhole(QStringView(text).sliced(found->start, found->length)))
        broken("the found candidate matches whole", both);
    // occursIn is checked against a search from 0, not from from.
    if (pattern.occursIn(text) != referenceFind(items, text, 0).has_value())
        broken("occursIn agrees with find from the start", both);
    return 0;
}
