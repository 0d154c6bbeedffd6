/*
 * Reorders the persons of a document file by rewriting each person table in place, through a
 * temporary table that maps new rowids to old ones. reorder first checks two things: each table
 * has one row per position in newOrder, and newOrder is a permutation. Then, inside one savepoint,
 * it does the following for each table in turn. It fills the mapping from that table's own rowids.
 * It copies the table aside, empties it, and reinserts the rows under their new rowids. The
 * exchange items table is rewritten with 主表's mapping. Any failure rolls back to the savepoint.
 * readOrderValues, moved and isUnchanged supply and check the order.
 */
#include "logic/records/PersonRows.h"

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/store/DatabaseFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <numeric>

using namespace Qt::StringLiterals;

namespace PersonRows {

namespace {

const QString Savepoint = u"reorder_persons"_s;
const QString OrderTable = u"temp.zanthe_person_order"_s;
const QString CopyTable = u"temp.zanthe_person_rows"_s;
const QString OldRowid = u"zanthe_old_rowid"_s;

// Editor numbers of the fields readOrderValues reads, in the order PersonOrder::Person's members
// take them.
constexpr int NameEditor = 0;
constexpr int SexEditor = 1;
constexpr int BirthEditor = 2;
constexpr int WorkStartEditor = 8;
constexpr int PostEditor = 17;

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Rowids in ascending order. *ok is false when the query fails, in which case the list is empty.
QList<qint64> rowids(DatabaseFile &file, const QString &table, bool *ok)
{
    QList<qint64> rows;
    QSqlQuery query(file.connection());
    query.setForwardOnly(true);
    *ok = query.exec(u"SELECT rowid FROM %1 ORDER BY rowid"_s.arg(quotedName(table)));
    while (*ok && query.next())
        rows << query.value(0).toLongLong();
    return rows;
}

// The columns of table that are not its row number under another name.
QStringList plainColumns(DatabaseFile &file, const QString &table)
{
    QStringList columns;
    QSqlQuery query(file.connection());
    if (!query.exec(u"PRAGMA table_info(%1)"_s.arg(quotedName(table))))
        return columns;
    while (query.next()) {
        const bool rowidAlias =
            query.value(5).toInt() == 1 &&
            query.value(2).toString().compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0;
        if (!rowidAlias)
            columns << query.value(1).toString();
    }
    return columns;
}

// Moves the rows of table as the order table says, in the open savepoint.
bool rewrite(DatabaseFile &file, const QString &table, QString *error)
{
    QStringList columns;
    for (const QString &column : plainColumns(file, table))
        columns << quotedName(column);
    const QString list = columns.join(u", "_s);
    QStringList copied;
    for (const QString &column : std::as_const(columns))
        copied << u"r."_s + column;
    QSqlQuery query(file.connection());
    // The copy keeps each row's old rowid under OldRowid. The join then pairs each copied row with
    // its new rowid. The table ends up holding the same set of rowids, with the contents moved.
    const QStringList steps = {
        u"CREATE TABLE %1 AS SELECT rowid AS %2, * FROM %3"_s.arg(CopyTable, OldRowid,
                                                                  quotedName(table)),
        u"DELETE FROM %1"_s.arg(quotedName(table)),
        u"INSERT INTO %1 (rowid, %2) SELECT o.new_rowid, %3 FROM %4 o JOIN %5 r ON r.%6 = "
        "o.old_rowid ORDER BY o.new_rowid"_s.arg(quotedName(table), list, copied.join(u", "_s),
                                                 OrderTable, CopyTable, OldRowid),
        u"DROP TABLE %1"_s.arg(CopyTable),
    };
    for (const QString &sql : steps) {
        // The first failing step stops the rewrite and reports the table name. The caller's
        // savepoint rollback undoes the earlier steps.
        if (!query.exec(sql))
            return fail(error, u"%1：%2"_s.arg(table, query.lastError().text()));
    }
    return true;
}

// For rowids {5, 7, 9} and newOrder {2, 0, 1}, the pairs are (5, 9), (7, 5) and (9, 7). The person
// at rowid 9 before now stands at rowid 5. The order table is cleared first because each of the
// four tables refills it.
bool fillOrder(DatabaseFile &file, const QList<qint64> &rows, const QList<int> &newOrder,
               QString *error)
{
    QSqlQuery query(file.connection());
    if (!query.exec(u"DELETE FROM %1"_s.arg(OrderTable)) ||
        !query.prepare(u"INSERT INTO %1 (new_rowid, old_rowid) VALUES (?, ?)"_s.arg(OrderTable)))
        return fail(error, query.lastError().text());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        query.bindValue(0, rows[k]);
        query.bindValue(1, rows[newOrder[k]]);
        if (!query.exec())
            return fail(error, query.lastError().text());
    }
    return true;
}

} // namespace

bool readOrderValues(DatabaseFile &file, QList<PersonOrder::Person> &persons, QString *error)
{
    persons.clear();
    QStringList columns;
    for (const int editor : {NameEditor, SexEditor, BirthEditor, WorkStartEditor, PostEditor})
        columns << quotedName(FieldMap::field(editor).name);
    QSqlQuery query(file.connection());
    query.setForwardOnly(true);
    // Rows are read in rowid order, the same order in which reorder counts positions.
    if (!query.exec(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(columns.join(u", "_s),
                                                              quotedName(FieldMap::MainTable))))
        return fail(error, query.lastError().text());
    while (query.next()) {
        persons << PersonOrder::Person{query.value(0).toString(), query.value(1).toString(),
                                       query.value(2).toString(), query.value(3).toString(),
                                       query.value(4).toString()};
    }
    return true;
}

bool isUnchanged(const QList<int> &newOrder)
{
    // Also true for an empty list. reorder runs this on a sorted copy to test for a permutation.
    for (qsizetype k = 0; k < newOrder.size(); ++k) {
        if (newOrder[k] != k)
            return false;
    }
    return true;
}

QList<int> moved(int count, int from, int to)
{
    // count 4, from 1, to 3: {0,1,2,3} loses index 1, giving {0,2,3}, and 1 is inserted at index
    // 3, giving {0,2,3,1}. An out-of-range from or to returns the unchanged order.
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (from < 0 || from >= count || to < 0 || to >= count)
        return order;
    order.remove(from);
    order.insert(to, from);
    return order;
}

bool reorder(DatabaseFile &file, const QList<int> &newOrder, QString *error)
{
    const QString tables[4] = {FieldMap::MainTable, FieldMap::AuxTables[0], FieldMap::AuxTables[1],
                               FieldMap::AuxTables[2]};
    std::array<QList<qint64>, 4> rows;
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        rows[k] = rowids(file, tables[k], &ok);
        if (!ok)
            return fail(error, file.connection().lastError().text());
        // The tables must be parallel: each needs exactly one row per person, or positions would
        // map to the wrong rows.
        if (rows[k].size() != newOrder.size())
            return fail(error, u"人员表“%1”的行数与人数不符"_s.arg(tables[k]));
    }
    QList<int> seen(newOrder);
    // Sorted, a permutation reads 0 to n-1. A duplicate or an out-of-range index breaks that, so
    // the check fails.
    std::sort(seen.begin(), seen.end());
    if (!isUnchanged(seen))
        return fail(error, u"新的顺序没有恰好包含每位人员一次"_s);

    QSqlQuery step(file.connection());
    if (!file.beginWrite() || !step.exec(u"SAVEPOINT "_s + Savepoint))
        return fail(error, file.connection().lastError().text());
    // The exchange items follow 主表 by row number, so they move by its order.
    const bool withItems = !file.columns(ExchangeItems::Table).isEmpty();
    bool ok = step.exec(u"CREATE TABLE IF NOT EXISTS %1 (new_rowid INTEGER PRIMARY KEY, "
                        "old_rowid INTEGER NOT NULL)"_s.arg(OrderTable));
    if (!ok && error)
        *error = step.lastError().text();
    for (int k = 0; ok && k < 4; ++k) {
        ok = fillOrder(file, rows[k], newOrder, error) && rewrite(file, tables[k], error);
        // This runs right after 主表, while the order table still holds 主表's rowid mapping.
        if (ok && k == 0 && withItems)
            ok = rewrite(file, ExchangeItems::Table, error);
    }
    // The order table is dropped only on success; a failure leaves it to the rollback.
    ok = ok && step.exec(u"DROP TABLE %1"_s.arg(OrderTable));
    if (ok && step.exec(u"RELEASE "_s + Savepoint))
        return true;
    // Rolling back and then releasing ends the savepoint with the file as it was before the call.
    step.exec(u"ROLLBACK TO "_s + Savepoint);
    step.exec(u"RELEASE "_s + Savepoint);
    return false;
}

} // namespace PersonRows
