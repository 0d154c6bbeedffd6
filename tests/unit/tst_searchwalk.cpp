// The find and replace walk over the persons' stored texts.

#include "logic/records/FieldMap.h"
#include "logic/records/SearchWalk.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using TextRules::Pattern;

namespace {

// The form's last editor: the last exchange item's.
constexpr int LastFieldEditor = FieldMap::editorOfItem(ExchangeItems::ItemCount - 1);
// Orders count from 1, so the last field's order equals the number of form editors.
constexpr int LastOrder = FieldMap::FormEditorCount;
// The rows below pair editor 20 with search order 14, as the hit 1|20|14 shows.
constexpr int ResumeEditor = 20;
constexpr int ResumeOrder = 14;

// Persons' texts by editor index; every text empty unless a cell says
// otherwise. A cell is "person|editor|text".
class Store
{
public:
    // Every person starts with FormEditorCount empty texts. Each cell is split at bars into
    // person, editor and text, so a cell's text cannot itself hold a bar, and a later cell for the
    // same person and editor overwrites an earlier one.
    Store(int persons, const QStringList &cells)
        : m_texts(persons, QList<QString>(FieldMap::FormEditorCount))
    {
        for (const QString &cell : cells) {
            const QStringList parts = cell.split(u'|');
            m_texts[parts[0].toInt()][parts[1].toInt()] = parts[2];
        }
    }

    // The source captures this, so the Store must outlive every SearchWalk built from it. It
    // records the lowest person read, which lets a test check that the walk never reads persons
    // before its starting one. Changes made through text() show in later reads.
    SearchWalk::TextSource source()
    {
        return [this](int person, int editor) {
            lowestPersonAsked = std::min(lowestPersonAsked, person);
            return m_texts.at(person).at(editor);
        };
    }

    // Writable reference that replace-all uses to change a text in place.
    QString &text(int person, int editor) { return m_texts[person][editor]; }
    int lastPerson() const { return int(m_texts.size()) - 1; }

    // Every non-empty text as a cell.
    QStringList cells() const
    {
        // Cells come out person by person and editor by editor, so equal stores give equal lists
        // whatever order their cells were given in.
        QStringList list;
        for (qsizetype p = 0; p < m_texts.size(); ++p) {
            for (int e = 0; e < FieldMap::FormEditorCount; ++e) {
                if (!m_texts[p][e].isEmpty())
                    list << u"%1|%2|%3"_s.arg(p).arg(e).arg(m_texts[p][e]);
            }
        }
        return list;
    }

    // Reset to the largest int before each step, so the minimum covers that step alone.
    int lowestPersonAsked = std::numeric_limits<int>::max();

private:
    QList<QList<QString>> m_texts;
};

// fieldLength is left out here and checked separately in findSteps.
QString describe(const SearchHit &hit)
{
    return u"%1|%2|%3|%4|%5"_s.arg(hit.person)
        .arg(hit.editor)
        .arg(hit.order)
        .arg(hit.start)
        .arg(hit.length);
}

} // namespace

class TestSearchWalk : public QObject
{
    Q_OBJECT

private slots:
    // Find steps from a person and cursor, each advancing the cursor past its
    // match; a hit is "person|editor|order|start|length", "end" the end of
    // the document.
    void findSteps_data()
    {
        // field is the cursor's order and start its 1-based position in that field; hit starts are
        // 1-based as well.
        QTest::addColumn<int>("persons");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("person");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("steps");

        const QStringList six{u"0|0|王一"_s, u"1|0|李二"_s, u"2|0|张三"_s,
                              u"3|0|赵四"_s, u"4|0|张五"_s, u"5|0|孙六"_s};
        QTest::newRow("张 in the third and fifth of six persons")
            << 6 << six << u"张"_s << 0 << 1 << 1
            << QStringList{u"2|0|1|1|1"_s, u"4|0|1|1|1"_s, u"end"_s};
        // Persons 0 to 2 lie before the start and are skipped; the lowestPersonAsked check shows
        // they are never even read.
        QTest::newRow("persons before the start are not searched")
            << 6 << six << u"张"_s << 3 << 1 << 1 << QStringList{u"4|0|1|1|1"_s, u"end"_s};
        QTest::newRow("started on the last person without a match")
            << 6 << six << u"张"_s << 5 << 1 << 1 << QStringList{u"end"_s};
        // Start 2 in person 4's first field lies past its 张 at 1, so the first step ends.
        // findSteps then restarts from person 0 with the emptied cursor and finds both matches
        // again.
        QTest::newRow("after the end the search starts again at the first person")
            << 6 << six << u"张"_s << 4 << 1 << 2
            << QStringList{u"end"_s, u"2|0|1|1|1"_s, u"4|0|1|1|1"_s, u"end"_s};
        // The wildcard takes the shortest match: in xaab, a* matches a alone at 2 and again at 3,
        // never aa.
        QTest::newRow("a* takes one character")
            << 1 << QStringList{u"0|0|xaab"_s} << u"a*"_s << 0 << 1 << 1
            << QStringList{u"0|0|1|2|1"_s, u"0|0|1|3|1"_s, u"end"_s};
        // From position 2, a*b stops at the first b, giving aXb of length 3 rather than aXbYb.
        QTest::newRow("shortest match at the earliest start")
            << 1 << QStringList{u"0|0|xaXbYb"_s} << u"a*b"_s << 0 << 1 << 1
            << QStringList{u"0|0|1|2|3"_s, u"end"_s};
        QTest::newRow("empty find text finds nothing")
            << 3 << six.mid(0, 3) << u""_s << 0 << 1 << 1 << QStringList{u"end"_s};
        QTest::newRow("two matches in one field")
            << 1 << QStringList{u"0|0|张张"_s} << u"张"_s << 0 << 1 << 1
            << QStringList{u"0|0|1|1|1"_s, u"0|0|1|2|1"_s, u"end"_s};
        // 民族 (editor 3) is order 3, 出生日期 (editor 2) order 4, 政治面貌
        // (editor 67) order 8, 入党时间 (editor 5) order 9.
        QTest::newRow("fields in order number order")
            << 1 << QStringList{u"0|2|1970年张"_s, u"0|3|张"_s, u"0|5|张"_s, u"0|67|张"_s}
            << u"张"_s << 0 << 1 << 1
            << QStringList{u"0|3|3|1|1"_s, u"0|2|4|6|1"_s, u"0|67|8|1|1"_s, u"0|5|9|1|1"_s,
                           u"end"_s};
        // Editor 64 has order 68; a match on its last character still leads on to person 1.
        QTest::newRow("match at the very end of the last field")
            << 2 << QStringList{u"0|64|ab张"_s, u"1|0|张"_s} << u"张"_s << 0 << 1 << 1
            << QStringList{u"0|64|68|3|1"_s, u"1|0|1|1|1"_s, u"end"_s};
        // 𠀀 is a surrogate pair taking positions 1 and 2, so 张 is at 3. In the second field CR and
        // LF take 2 and 3, so 张 is at 4; editor 1 has order 2.
        QTest::newRow("positions count UTF-16 units and CR LF as two")
            << 1 << QStringList{u"0|0|𠀀张"_s, u"0|1|a\r\n张"_s} << u"张"_s << 0 << 1 << 1
            << QStringList{u"0|0|1|3|1"_s, u"0|1|2|4|1"_s, u"end"_s};
        // Start 10 applies only to the first field searched. Editor 20 (order 14) holds just 4
        // units, so the walk moves to editor 25 (order 15), searches it from 1 and finds 张 at 3.
        QTest::newRow("cursor kept from another person: field shorter than the start")
            << 2 << QStringList{u"1|20|张xyz"_s, u"1|25|ab张"_s} << u"张"_s << 1 << ResumeOrder
            << 10 << QStringList{u"1|25|15|3|1"_s, u"end"_s};
        // This text is long enough for start 10: the 张 at 1 lies before it and is skipped, and the
        // one at 10 is found.
        QTest::newRow("cursor kept from another person: field longer than the start")
            << 2 << QStringList{u"1|20|张12345678张"_s} << u"张"_s << 1 << ResumeOrder << 10
            << QStringList{u"1|20|14|10|1"_s, u"end"_s};
        // An empty field at the cursor's order does not use up the start, so editor 25 is searched
        // from 10 and its 张 at 1 is skipped.
        QTest::newRow("cursor kept from another person: empty field passes the start on")
            << 2 << QStringList{u"1|25|张12345678张"_s} << u"张"_s << 1 << ResumeOrder << 10
            << QStringList{u"1|25|15|10|1"_s, u"end"_s};
        // NextPerson makes the walk begin with person 1's first field, passing over person 0's 张.
        QTest::newRow("cursor at the next person")
            << 2 << QStringList{u"0|0|张"_s, u"1|3|张"_s} << u"张"_s << 0
            << SearchCursor::NextPerson << 1 << QStringList{u"1|3|3|1|1"_s, u"end"_s};
    }

    void findSteps()
    {
        QFETCH(int, persons);
        QFETCH(QStringList, cells);
        QFETCH(QString, find);
        QFETCH(int, person);
        QFETCH(int, field);
        QFETCH(int, start);
        QFETCH(QStringList, steps);

        // The walk is const and reads texts only through the store. After each hit the test itself
        // moves the cursor with advance.
        Store store(persons, cells);
        const SearchWalk walk(store.source(), Pattern(find));
        SearchCursor cursor{field, start};
        for (const QString &expected : steps) {
            const int stepPerson = person;
            store.lowestPersonAsked = std::numeric_limits<int>::max();
            const std::optional<SearchHit> hit = walk.next(person, store.lastPerson(), cursor);
            // The walk may move forward from the step's person but must never read an earlier one.
            QVERIFY(store.lowestPersonAsked >= stepPerson);
            if (!hit) {
                QCOMPARE(u"end"_s, expected);
                // At the end the cursor is back at its default, and person 0 is where the next
                // search starts over.
                QCOMPARE(cursor, SearchCursor{});
                person = 0;
                continue;
            }
            QCOMPARE(describe(*hit), expected);
            // The walk sets the cursor's field to the hit's order, so advance works from that
            // field.
            QCOMPARE(hit->order, cursor.field);
            QCOMPARE(hit->fieldLength, store.text(hit->person, hit->editor).size());
            person = hit->person;
            SearchWalk::advance(cursor, hit->start, hit->fieldLength);
        }
    }

    // advance moves to the unit after the match's first unit, so overlapping matches are found. On
    // a field's last unit it goes to position 1 of the next order, and after the last order to
    // NextPerson.
    void advance_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("fieldLength");
        QTest::addColumn<int>("nextField");
        QTest::addColumn<int>("nextStart");

        QTest::newRow("inside a field") << 5 << 2 << 4 << 5 << 3;
        QTest::newRow("first of a longer match") << 5 << 3 << 4 << 5 << 4;
        QTest::newRow("on the last character") << 5 << 4 << 4 << 6 << 1;
        // Order 68 is not the last, so its last unit leads to order 69.
        QTest::newRow("inside the 68 fields' last") << 68 << 3 << 3 << 69 << 1;
        QTest::newRow("inside the last field") << LastOrder << 1 << 3 << LastOrder << 2;
        QTest::newRow("on the last character of the last field")
            << LastOrder << 3 << 3 << SearchCursor::NextPerson << 1;
    }

    void advance()
    {
        QFETCH(int, field);
        QFETCH(int, start);
        QFETCH(int, fieldLength);

        // Start 7 differs from the table's starts, so the results show that advance uses the hit's
        // start and not the cursor's.
        SearchCursor cursor{field, 7};
        SearchWalk::advance(cursor, start, fieldLength);
        QTEST(cursor.field, "nextField");
        QTEST(cursor.start, "nextStart");
    }

    // Cursor {2, 1} begins at order 2, so person 0's order 1 is passed over. The match in the last
    // field leaves the cursor at NextPerson, so the second call, though still given person 0,
    // continues with person 1.
    void lastFieldMatchGoesOnWithTheNextPerson()
    {
        QCOMPARE(FieldMap::editorOfOrder(LastOrder), LastFieldEditor);
        Store store(2, {u"0|0|张"_s, u"0|78|张"_s, u"1|78|a张"_s});
        const SearchWalk walk(store.source(), Pattern(u"张"_s));

        SearchCursor cursor{2, 1};
        const std::optional<SearchHit> first = walk.next(0, 1, cursor);
        QVERIFY(first);
        QCOMPARE(first->editor, LastFieldEditor);
        SearchWalk::advance(cursor, first->start, first->fieldLength);
        QCOMPARE(cursor, (SearchCursor{SearchCursor::NextPerson, 1}));

        // Person 0's own first field is not searched again.
        const std::optional<SearchHit> second = walk.next(0, 1, cursor);
        QVERIFY(second);
        QCOMPARE(describe(*second), u"1|78|79|2|1"_s);
    }

    // Replace all: replace each match, write the text back, resume, until the
    // end of the document.
    void replaceAll_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<int>("replacements");

        // After a replacement the search resumes inside the inserted text, one unit past its
        // start, unless the replacement has a match of its own past its first unit; then it skips
        // the whole inserted text.
        QTest::newRow("across persons and fields")
            << QStringList{u"0|0|张三"_s, u"0|64|老张"_s, u"1|20|张\r\n张"_s, u"2|0|李四"_s}
            << u"张"_s << u"李"_s
            << QStringList{u"0|0|李三"_s, u"0|64|老李"_s, u"1|20|李\r\n李"_s, u"2|0|李四"_s} << 4;
        // Each 张 becomes 张张, which holds a 张 past its first unit, so the search resumes after the
        // inserted text. The new 张 is never matched again, and the loop ends after 3 replacements.
        QTest::newRow("replacement containing the find text")
            << QStringList{u"0|0|张三张"_s, u"1|0|张"_s} << u"张"_s << u"张张"_s
            << QStringList{u"0|0|张张三张张"_s, u"1|0|张张"_s} << 3;
        // Once x becomes ab, ? would match the b at 2. The resume jumps past ab to 3, so only y is
        // replaced next.
        QTest::newRow("replacement matched after its first character by a wildcard")
            << QStringList{u"0|0|xy"_s} << u"?"_s << u"ab"_s << QStringList{u"0|0|abab"_s} << 2;
        QTest::newRow("longer replacement without a match of its own")
            << QStringList{u"0|0|张张"_s} << u"张"_s << u"李四"_s << QStringList{u"0|0|李四李四"_s}
            << 2;
        // 四王 at 1 becomes 李四, giving 李四王. The search resumes at 2 and finds the new 四王 there,
        // giving 李李四.
        QTest::newRow("match starting inside the inserted text")
            << QStringList{u"0|0|四王王"_s} << u"四王"_s << u"李四"_s
            << QStringList{u"0|0|李李四"_s} << 2;
        // Deleting still resumes one past the match's start, on the character that moved into its
        // place. So 张张 loses only its first 张, and 张张张 its first and third.
        QTest::newRow("deleting skips the character after each match")
            << QStringList{u"0|0|张张"_s, u"0|3|张张张"_s} << u"张"_s << u""_s
            << QStringList{u"0|0|张"_s, u"0|3|张"_s} << 3;
        // Deleting 张三 empties editor 0. Its start 2 passes to editor 1, where the 张三 at 1 is
        // skipped and the one at 3 is deleted.
        QTest::newRow("whole field deleted passes its start on")
            << QStringList{u"0|0|张三"_s, u"0|1|张三张三"_s} << u"张三"_s << u""_s
            << QStringList{u"0|1|张三"_s} << 2;
    }

    void replaceAll()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, find);
        QFETCH(QString, replacement);

        // Three persons, so the walk also passes over persons whose texts are all empty.
        Store store(3, cells);
        const SearchWalk walk(store.source(), Pattern(find));
        int person = 0;
        SearchCursor cursor;
        int replacements = 0;
        while (const std::optional<SearchHit> hit = walk.next(person, store.lastPerson(), cursor)) {
            // Hit starts are 1-based and QString positions 0-based.
            store.text(hit->person, hit->editor).replace(hit->start - 1, hit->length, replacement);
            person = hit->person;
            walk.resumeAfterReplacement(cursor, *hit, replacement);
            // Stops a replacement that keeps rematching from looping forever.
            if (++replacements > 100)
                QFAIL("replace all does not end");
        }
        QCOMPARE(cursor, SearchCursor{});
        QTEST(store.cells(), "result");
        QTEST(replacements, "replacements");
    }

    // Without a match of its own in the replacement, resuming a replace-all
    // step is the advance of a find step.
    void resumeIsAdvanceWithoutRematch_data()
    {
        // No replacement in these rows holds a 张 past its first unit: 李四, an empty text, or 张李,
        // whose only 张 comes first.
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("fieldLength");
        QTest::newRow("inside") << u"李四"_s << 2 << 5;
        QTest::newRow("at the end") << u"李四"_s << 5 << 5;
        QTest::newRow("deleted") << u""_s << 2 << 5;
        QTest::newRow("match only at the first character") << u"张李"_s << 2 << 5;
    }

    void resumeIsAdvanceWithoutRematch()
    {
        QFETCH(QString, replacement);
        QFETCH(int, start);
        QFETCH(int, fieldLength);

        const SearchWalk walk([](int, int) { return QString(); }, Pattern(u"张"_s));
        // fieldLength 5 is the length before replacement. At start 5, the last unit of the last
        // order, both cursors must reach NextPerson.
        const SearchHit hit{0, LastFieldEditor, LastOrder, start, 1, fieldLength};
        SearchCursor resumed{LastOrder, 1};
        walk.resumeAfterReplacement(resumed, hit, replacement);
        SearchCursor advanced{LastOrder, 1};
        SearchWalk::advance(advanced, start, fieldLength);
        QCOMPARE(resumed, advanced);
    }

    void resumeAfterAReplacementWithItsOwnMatch()
    {
        const SearchWalk walk([](int, int) { return QString(); }, Pattern(u"张"_s));
        // The 张 at 3 becomes 张张, which has a 张 past its first unit. So the search resumes at 3 + 2
        // = 5, just past the inserted text.
        const SearchHit hit{0, ResumeEditor, ResumeOrder, 3, 1, 5};
        SearchCursor cursor{ResumeOrder, 1};
        walk.resumeAfterReplacement(cursor, hit, u"张张"_s);
        QCOMPARE(cursor, (SearchCursor{ResumeOrder, 5}));
    }

    // The text holds digits but no 张, and the test expects no match, so every field of every
    // person is read.
    void walkOverManyPersonsWithoutMatch()
    {
        constexpr int persons = 10000;
        const QString text = u"王小明1970年"_s;
        qint64 asked = 0;
        const SearchWalk walk(
            [&](int, int) {
                ++asked;
                return text;
            },
            Pattern(u"张*[0-9]"_s));

        QElapsedTimer timer;
        timer.start();
        SearchCursor cursor{3, 2};
        const std::optional<SearchHit> hit = walk.next(0, persons - 1, cursor);
        const qint64 elapsed = timer.elapsed();

        QVERIFY(!hit);
        QCOMPARE(cursor, SearchCursor{});
        // Starting at order 3 leaves person 0's orders 1 and 2 unread; every other field is read
        // exactly once.
        QCOMPARE(asked, qint64(persons) * FieldMap::FormEditorCount - 2);
        // The time is printed, not checked.
        qInfo("%d persons of %d fields walked in %lld ms", persons, FieldMap::FormEditorCount,
              elapsed);
    }
};

QTEST_APPLESS_MAIN(TestSearchWalk)
#include "tst_searchwalk.moc"
