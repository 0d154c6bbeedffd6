// The undo history of the record form's field changes.

#include "logic/records/UndoHistory.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using Change = UndoHistory::Change;

namespace {

// Collects the set flags in the fixed order +undo, -undo, +redo, -redo and joins them with spaces,
// so a step that changes no availability gives an empty string, which is what the script rows
// write as "".
QString describe(const UndoHistory::Availability &availability)
{
    QStringList flags;
    if (availability.enableUndo)
        flags << u"+undo"_s;
    if (availability.disableUndo)
        flags << u"-undo"_s;
    if (availability.enableRedo)
        flags << u"+redo"_s;
    if (availability.disableRedo)
        flags << u"-redo"_s;
    return flags.join(u' ');
}

// "e=text" per change, "e=@" for a loaded text, "all=@" for every editor,
// then the availability changes.
QString describe(const UndoHistory::Step &step)
{
    QStringList parts;
    if (step.allFromSnapshot)
        parts << u"all=@"_s;
    // Each change renders as "editor=text", or "editor=@" when it asks the editor to reload its
    // loaded text; for example {3, "", true} gives "3=@".
    for (const Change &change : step.changes) {
        parts << QString::number(change.editor) + u'=' +
                     (change.fromSnapshot ? u"@"_s : change.text);
    }
    // The flags come last and only when there are any, so "0=a" with no availability change
    // carries no trailing space.
    if (const QString flags = describe(step.availability); !flags.isEmpty())
        parts << flags;
    return parts.join(u' ');
}

// Positions run from 1 to undoCount + redoCount, and entry 1 is the most recently recorded change;
// after recording 0…10000 into a full history, entry(1) is "10000".
QStringList entries(const UndoHistory &history)
{
    QStringList list;
    for (int k = 1; k <= history.undoCount() + history.redoCount(); ++k)
        list << QString::number(history.entry(k).editor) + u'=' + history.entry(k).text;
    return list;
}

// The history kept in fixed arrays and shifted entry by entry, to hold the
// double-ended queue of UndoHistory against.
class ArrayHistory
{
public:
    // Both arrays get capacity + 1 slots because slot 0 is never used: entries are numbered from
    // 1, as in UndoHistory::entry.
    explicit ArrayHistory(int capacity)
        : m_capacity(capacity), m_texts(capacity + 1), m_fields(capacity + 1, 0)
    {
    }

    // Positions 1..m_redoCount hold the redo entries, newest first, and the undo entries follow
    // them. A record first drops every redo entry, then pushes the new change in at position 1.
    void record(int editor, const QString &text)
    {
        // Each pass moves every entry one place toward position 1, losing the one at position 1;
        // m_redoCount passes bring the newest undo entry to position 1. For example, [abc, ab, a]
        // with one redo entry becomes [ab, a, a], of which the first two stay counted.
        if (m_redoCount > 0) {
            for (int pass = 0; pass < m_redoCount; ++pass) {
                for (int k = 2; k <= m_undoCount + m_redoCount; ++k)
                    copyEntry(k - 1, k);
            }
            m_redoCount = 0;
        }
        // The count stops at capacity, and the shift below then overwrites the entry at position
        // capacity. With capacity 3 and a full history, entry 3 takes entry 2 and entry 2 takes
        // entry 1, so the oldest entry is lost.
        if (m_undoCount < m_capacity)
            ++m_undoCount;
        // This shift runs from the top down, so each entry is copied before it is overwritten.
        for (int k = m_undoCount; k >= 2; --k)
            copyEntry(k, k - 1);
        m_texts[1] = text;
        m_fields[1] = editor;
    }

    // The caller has to check undoCount() > 0 first. Entry r is the change just undone, and entry
    // r + 1 is the newest change still undoable, whose text its editor returns to.
    QList<Change> undo()
    {
        ++m_redoCount;
        --m_undoCount;
        const int r = m_redoCount;
        // When nothing is left to undo, the list is empty; the comparison test needs UndoHistory's
        // changes to be empty here as well.
        if (m_undoCount == 0)
            return {};
        QList<Change> changes{{m_fields[r + 1], m_texts[r + 1], false}};
        // If the undone change was in another editor, that editor reloads its loaded text, even
        // when older entries for it exist. Tracing "rec 0 a, rec 3 b, rec 0 ac, undo": r = 1,
        // entry 1 is 0=ac and entry 2 is 3=b, which gives 3=b, 0=@.
        if (m_fields[r] != m_fields[r + 1])
            changes.append({m_fields[r], QString(), true});
        return changes;
    }

    // The caller has to check redoCount() > 0 first. After the decrement, r + 1 is the position of
    // the entry being redone; after two records and two undos, the first redo returns entry 2,
    // 0=a.
    QList<Change> redo()
    {
        --m_redoCount;
        ++m_undoCount;
        const int r = m_redoCount;
        return {{m_fields[r + 1], m_texts[r + 1], false}};
    }

    int undoCount() const { return m_undoCount; }
    int redoCount() const { return m_redoCount; }

    QStringList entries() const
    {
        QStringList list;
        for (int k = 1; k <= m_undoCount + m_redoCount; ++k)
            list << QString::number(m_fields[k]) + u'=' + m_texts[k];
        return list;
    }

private:
    // Copies the text and the editor together so the two parallel arrays stay paired by position.
    void copyEntry(int to, int from)
    {
        m_texts[to] = m_texts[from];
        m_fields[to] = m_fields[from];
    }

    int m_capacity;
    // m_texts and m_fields are parallel arrays indexed by position; a position holds a change only
    // up to m_undoCount + m_redoCount.
    QList<QString> m_texts;
    QList<int> m_fields;
    int m_undoCount = 0;
    int m_redoCount = 0;
};

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    // Each operation gives one outcome: "rec E TEXT" records a change of
    // editor E ("rec!" while the start-up timer is pending), "undo", "redo"
    // and "clear".
    void script_data()
    {
        // capacity is the size given to UndoHistory. Each row has one outcome for each operation,
        // plus the counts and entries expected at the end.
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<int>("undoCount");
        QTest::addColumn<int>("redoCount");
        QTest::addColumn<QStringList>("entries");

        // The third undo has nothing to undo and reports nothing. The second redo empties the redo
        // side and reports -redo, and the third does nothing.
        QTest::newRow("typing a and b, undo twice, redo twice")
            << 10000 << QStringList{u"rec 0 a"_s, u"rec 0 ab"_s, u"undo"_s, u"undo"_s,
                                    u"undo"_s,    u"redo"_s,     u"redo"_s, u"redo"_s}
            << QStringList{u"+undo"_s, u""_s,          u"0=a +redo"_s,  u"all=@ -undo"_s,
                           u""_s,      u"0=a +undo"_s, u"0=ab -redo"_s, u""_s}
            << 2 << 0 << QStringList{u"0=ab"_s, u"0=a"_s};
        // The undone change was in editor 3, so editor 0 takes its entry back and editor 3 reloads
        // its loaded text.
        QTest::newRow("undo in another field than the change before")
            << 10000 << QStringList{u"rec 0 张"_s, u"rec 3 汉"_s, u"undo"_s}
            << QStringList{u"+undo"_s, u""_s, u"0=张 3=@ +redo"_s} << 1 << 1
            << QStringList{u"3=汉"_s, u"0=张"_s};
        QTest::newRow("undone field returns to its loaded text despite older entries")
            << 10000 << QStringList{u"rec 3 x"_s, u"rec 0 a"_s, u"rec 3 xy"_s,
                                    u"undo"_s,    u"undo"_s,    u"undo"_s}
            << QStringList{u"+undo"_s,         u""_s,        u""_s,
                           u"0=a 3=@ +redo"_s, u"3=x 0=@"_s, u"all=@ -undo"_s}
            << 0 << 3 << QStringList{u"3=xy"_s, u"0=a"_s, u"3=x"_s};
        QTest::newRow("undo and redo across fields")
            << 10000 << QStringList{u"rec 0 a"_s, u"rec 3 b"_s, u"rec 0 ac"_s, u"undo"_s,
                                    u"undo"_s,    u"redo"_s,    u"redo"_s}
            << QStringList{u"+undo"_s,   u""_s,    u""_s,          u"3=b 0=@ +redo"_s,
                           u"0=a 3=@"_s, u"3=b"_s, u"0=ac -redo"_s}
            << 3 << 0 << QStringList{u"0=ac"_s, u"3=b"_s, u"0=a"_s};
        // Recording after the undo drops the abc entry, so the redo that follows has nothing to
        // do.
        QTest::newRow("typing after an undo discards the redo entry")
            << 10000 << QStringList{u"rec 0 a"_s,   u"rec 0 ab"_s, u"rec 0 abc"_s, u"undo"_s,
                                    u"rec 0 abX"_s, u"redo"_s,     u"undo"_s}
            << QStringList{u"+undo"_s,       u""_s, u""_s,          u"0=ab +redo"_s,
                           u"+undo -redo"_s, u""_s, u"0=ab +redo"_s}
            << 2 << 1 << QStringList{u"0=abX"_s, u"0=ab"_s, u"0=a"_s};
        // The record in editor 5 discards 0=a, which was a redo entry, so only 5=b remains, and
        // undoing it again reaches the start.
        QTest::newRow("typing after undoing everything")
            << 10000 << QStringList{u"rec 0 a"_s, u"undo"_s, u"rec 5 b"_s, u"undo"_s}
            << QStringList{u"+undo"_s, u"all=@ -undo +redo"_s, u"+undo -redo"_s,
                           u"all=@ -undo +redo"_s}
            << 0 << 1 << QStringList{u"5=b"_s};
        // The first change, made while the start-up timer is pending, does not enable undo, yet it
        // is still kept as an entry that can be undone.
        QTest::newRow("start-up pending: the first change does not enable undo")
            << 10000 << QStringList{u"rec! 0 a"_s, u"rec 0 ab"_s, u"undo"_s}
            << QStringList{u""_s, u""_s, u"0=a +redo"_s} << 1 << 1
            << QStringList{u"0=ab"_s, u"0=a"_s};
        // Even with the timer pending, a record that discards redo entries reports both +undo and
        // -redo.
        QTest::newRow("start-up pending: discarding redo still enables undo")
            << 10000 << QStringList{u"rec 0 a"_s, u"rec 0 ab"_s, u"undo"_s, u"rec! 0 x"_s}
            << QStringList{u"+undo"_s, u""_s, u"0=a +redo"_s, u"+undo -redo"_s} << 2 << 0
            << QStringList{u"0=x"_s, u"0=a"_s};
        // "rec 7" has no third word; words.value(2) then yields an empty QString, which is
        // recorded as the text.
        QTest::newRow("a change to an empty text")
            << 10000 << QStringList{u"rec 7 x"_s, u"rec 7"_s, u"undo"_s}
            << QStringList{u"+undo"_s, u""_s, u"7=x +redo"_s} << 1 << 1
            << QStringList{u"7="_s, u"7=x"_s};
        // With capacity 3, five records keep only 5, 4 and 3. The third undo empties the undo side
        // and the fourth reports nothing.
        QTest::newRow("full history pushes out the oldest")
            << 3
            << QStringList{u"rec 0 1"_s, u"rec 0 2"_s, u"rec 0 3"_s, u"rec 0 4"_s, u"rec 0 5"_s,
                           u"undo"_s,    u"undo"_s,    u"undo"_s,    u"undo"_s}
            << QStringList{u"+undo"_s,       u""_s, u""_s, u""_s, u""_s, u"0=4 +redo"_s, u"0=3"_s,
                           u"all=@ -undo"_s, u""_s}
            << 0 << 3 << QStringList{u"0=5"_s, u"0=4"_s, u"0=3"_s};
        // The record of d discards c; the record of e then pushes out a, leaving e, d, b.
        QTest::newRow("full history after discarding redo")
            << 3 << QStringList{u"rec 0 a"_s, u"rec 1 b"_s, u"rec 2 c"_s,
                                u"undo"_s,    u"rec 3 d"_s, u"rec 4 e"_s}
            << QStringList{u"+undo"_s, u""_s, u""_s, u"1=b 2=@ +redo"_s, u"+undo -redo"_s, u""_s}
            << 3 << 0 << QStringList{u"4=e"_s, u"3=d"_s, u"1=b"_s};
        // Clear reports no outcome and empties both sides, so the following undo and redo report
        // nothing and the next record enables undo again.
        QTest::newRow("clear empties the history")
            << 10000 << QStringList{u"rec 0 a"_s, u"rec 0 ab"_s, u"undo"_s,   u"clear"_s,
                                    u"undo"_s,    u"redo"_s,     u"rec 2 z"_s}
            << QStringList{u"+undo"_s, u""_s, u"0=a +redo"_s, u""_s, u""_s, u""_s, u"+undo"_s} << 1
            << 0 << QStringList{u"2=z"_s};
    }

    void script()
    {
        QFETCH(int, capacity);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, outcomes);
        // Guards the row itself: the loop below indexes outcomes by operation.
        QCOMPARE(outcomes.size(), operations.size());

        UndoHistory history(capacity);
        for (qsizetype i = 0; i < operations.size(); ++i) {
            const QStringList words = operations[i].split(u' ');
            QString outcome;
            if (words[0] == u"undo")
                outcome = describe(history.undo());
            else if (words[0] == u"redo")
                outcome = describe(history.redo());
            else if (words[0] == u"clear")
                history.clear();
            else
                outcome =
                    describe(history.record(words[1].toInt(), words.value(2), words[0] == u"rec!"));
            // On a mismatch the message names the operation and what it actually produced.
            QVERIFY2(outcome == outcomes[i], qPrintable(operations[i] + u" gave "_s + outcome));
        }
        QTEST(history.undoCount(), "undoCount");
        QTEST(history.redoCount(), "redoCount");
        QTEST(entries(history), "entries");
    }

    void defaultCapacityKeepsTenThousand()
    {
        // The default capacity is 10000; recording n = 0…10000 is one change more, so the change
        // for n = 0 is pushed out.
        UndoHistory history;
        QCOMPARE(history.capacity(), 10000);
        for (int n = 0; n <= 10000; ++n)
            history.record(n % 2, QString::number(n), false);
        QCOMPARE(history.undoCount(), 10000);
        QCOMPARE(history.entry(1).text, u"10000"_s);
        QCOMPARE(history.entry(10000).text, u"1"_s);

        // After n undos, the first change is the entry now on top, with text 10000 − n in editor
        // (10000 − n) % 2, because the editors alternate.
        for (int n = 1; n < 10000; ++n) {
            const UndoHistory::Step step = history.undo();
            QCOMPARE(step.changes.value(0),
                     (Change{(10000 - n) % 2, QString::number(10000 - n), false}));
        }
        // The 10000th undo empties the undo side, and a further one changes nothing, leaving all
        // 10000 entries as redo entries.
        QCOMPARE(describe(history.undo()), u"all=@ -undo"_s);
        QCOMPARE(describe(history.undo()), u""_s);
        QCOMPARE(history.redoCount(), 10000);
    }

    void matchesTheShiftedArrays_data()
    {
        QTest::addColumn<int>("capacity");
        // With capacity 1, every record pushes out the previous entry.
        QTest::newRow("capacity 1") << 1;
        QTest::newRow("capacity 4") << 4;
        QTest::newRow("capacity 30") << 30;
    }

    // Random changes, undos and redos leave the same entries and ask for the
    // same editor changes as the arrays shifted one entry at a time.
    void matchesTheShiftedArrays()
    {
        QFETCH(int, capacity);
        UndoHistory history(capacity);
        ArrayHistory arrays(capacity);
        // The fixed seed makes the same sequence of operations on every run.
        QRandomGenerator random(20240611);
        for (int n = 0; n < 5000; ++n) {
            // Rolls 0–3 record, and 4–6 undo when there is something to undo. Otherwise, and for
            // rolls 7–9, it redoes when it can. Only three editors are used, so consecutive
            // entries often share an editor and often do not.
            const int roll = random.bounded(10);
            if (roll < 4) {
                const int editor = random.bounded(3);
                const QString text = QString::number(n);
                history.record(editor, text, false);
                arrays.record(editor, text);
            } else if (roll < 7 && arrays.undoCount() > 0) {
                QCOMPARE(history.undo().changes, arrays.undo());
            } else if (arrays.redoCount() > 0) {
                QCOMPARE(history.redo().changes, arrays.redo());
            }
            // The counts and every entry are compared after each step, not only at the end.
            QCOMPARE(history.undoCount(), arrays.undoCount());
            QCOMPARE(history.redoCount(), arrays.redoCount());
            QCOMPARE(entries(history), arrays.entries());
        }
    }
};

// Runs the tests with no application object.
QTEST_APPLESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
