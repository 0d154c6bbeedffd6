/*
 * Orders persons by up to two keys. Each person's values are read once into comparable forms: a
 * collation key for the name, dates, and ranks for sex and post. A stable sort then runs over a
 * list of indexes. Dates come from a full date, a year and month, or digits alone. A post's rank
 * is its place in the posts list, matched exactly or else by the longest entry it contains. A
 * missing value sorts after a present one under every key but None.
 */
#include "logic/records/PersonOrder.h"

#include "logic/base/TextRules.h"
#include "logic/records/DatesAges.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace PersonOrder {

namespace {

// -1, 0 or 1 as a is before, beside or after b; a missing value after any.
template <typename T> int compareKnown(const std::optional<T> &a, const std::optional<T> &b)
{
    // One value present and the other missing: the present one comes first.
    if (a.has_value() != b.has_value())
        return a.has_value() ? -1 : 1;
    // Both missing, or both equal, count as beside each other.
    if (!a || *a == *b)
        return 0;
    return *a < *b ? -1 : 1;
}

// 男 ranks 0 and 女 ranks 1. Any other text gives nullopt, so that person sorts after both.
std::optional<int> sexRank(const QString &sex)
{
    const QString text = sex.trimmed();
    if (text == u"男"_s)
        return 0;
    if (text == u"女"_s)
        return 1;
    return std::nullopt;
}

} // namespace

QStringList keyCaptions()
{
    // The position of each caption is the numeric value of its Key, so this list must follow the
    // enum's order.
    return {u"（无）"_s, u"姓名"_s, u"出生日期"_s, u"参加工作时间"_s, u"性别"_s, u"职务顺序"_s};
}

std::optional<QDate> dateOf(const QString &text)
{
    if (const std::optional<QDate> date = TextRules::readDate(text))
        return date;
    // Compiled once and shared by every call. "1978年3月" gives year 1978 and month 3. "197803" also
    // matches: four digits for the year, then "03" for the month.
    static const QRegularExpression yearMonth(
        u"^\\s*(\\d{4})\\s*(?:[.\\-/年]\\s*)?(\\d{1,2})\\s*月?\\s*$"_s);
    if (const QRegularExpressionMatch match = yearMonth.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), 1);
        // A month outside 1 to 12, such as "1978.13", makes the date invalid, and the text falls
        // through to the digits-only reading.
        if (date.isValid())
            return date;
    }
    // A date written without separators ("19780305").
    return DatesAges::countingDate(text);
}

std::optional<int> rankOf(const QString &post, const QStringList &posts)
{
    const QString text = post.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // An exact match wins over any contained entry, however long.
    if (const qsizetype exact = posts.indexOf(text); exact >= 0)
        return int(exact);
    std::optional<int> best;
    for (int k = 0; k < posts.size(); ++k) {
        // With posts {书记, 副书记}, "县委副书记" contains both. 副书记 is longer (3 > 2), so it becomes best
        // and the rank is 1. Because the test is strictly greater, the first of two equally long
        // entries keeps the place.
        if (!posts[k].isEmpty() && text.contains(posts[k]) &&
            (!best || posts[k].size() > posts[*best].size()))
            best = k;
    }
    return best;
}

QList<int> order(const QList<Person> &persons, Key first, Key second, const QStringList &posts)
{
    // Every value is read once, not at each of the n log n comparisons.
    struct Values
    {
        std::optional<QCollatorSortKey> name;
        std::optional<QDate> birthDate;
        std::optional<QDate> workStart;
        std::optional<int> sex;
        std::optional<int> rank;
    };
    // Names are compared through Chinese collation sort keys, computed once per person rather than
    // once per comparison.
    const QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    QList<Values> values;
    values.reserve(persons.size());
    for (const Person &person : persons) {
        Values value;
        // A name that is empty after trimming gets no key, so it sorts after every named person.
        if (const QString name = person.name.trimmed(); !name.isEmpty())
            value.name = collator.sortKey(name);
        value.birthDate = dateOf(person.birthDate);
        value.workStart = dateOf(person.workStart);
        value.sex = sexRank(person.sex);
        value.rank = rankOf(person.post, posts);
        values << value;
    }
    const auto compare = [](Key key, const Values &a, const Values &b) -> int {
        switch (key) {
        case Key::None:
            return 0;
        case Key::Name:
            if (a.name.has_value() != b.name.has_value())
                return a.name ? -1 : 1;
            return a.name ? a.name->compare(*b.name) : 0;
        case Key::BirthDate:
            return compareKnown(a.birthDate, b.birthDate);
        case Key::WorkStart:
            return compareKnown(a.workStart, b.workStart);
        case Key::Sex:
            return compareKnown(a.sex, b.sex);
        case Key::Rank:
            return compareKnown(a.rank, b.rank);
        }
        return 0;
    };
    QList<int> indexes(persons.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    // A tie on the first key falls to the second key. A tie on both, including Key::None, keeps
    // the persons' earlier relative order, because the sort is stable.
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        const int byFirst = compare(first, values[a], values[b]);
        if (byFirst != 0)
            return byFirst < 0;
        return compare(second, values[a], values[b]) < 0;
    });
    // indexes[k] is the earlier position of the person who now stands at place k, which is the
    // form PersonRows::reorder expects.
    return indexes;
}

QStringList postsFromText(const QString &text)
{
    QStringList posts;
    // Lines are split on runs of CR and LF, so CR LF breaks and blank lines never produce entries.
    for (const QString &line : text.split(QRegularExpression(u"[\\r\\n]+"_s))) {
        if (const QString post = line.trimmed(); !post.isEmpty())
            posts << post;
    }
    return posts;
}

} // namespace PersonOrder
