/*
 * Keeps the exchange-items table in step with the persons of 主表. The item names and limits
 * describe the table's columns. prepare checks the table first. When the table is missing, lacks
 * columns or has rowids that differ from 主表's, prepare creates or extends it, drops orphans and
 * inserts empty rows, all inside one savepoint. readAll streams the item and rest columns in rowid
 * order. columns() is personColumns() with the marker added at the end, so readAll's value indexes
 * are the table's first columns.
 */
#include "logic/records/ExchangeItems.h"

#include "logic/records/DocumentSchema.h"
#include "logic/records/FieldMap.h"
#include "logic/store/DatabaseFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace ExchangeItems {

namespace {

// The names are in Item order, so index k is item k's column. The list and the enum must keep the
// same order and the same length, ItemCount.
const std::array<QString, ItemCount> &names()
{
    static const std::array<QString, ItemCount> list{
        u"身份证号"_s,
        u"专业技术职务"_s,
        u"全日制教育学位"_s,
        u"全日制教育学位毕业院校系及专业"_s,
        u"在职教育学历"_s,
        u"在职教育学位"_s,
        u"在职教育学历毕业院校系及专业"_s,
        u"在职教育学位毕业院校系及专业"_s,
        u"其他家庭成员"_s,
        u"填表人"_s,
        u"计算年龄时间"_s,
    };
    return list;
}

// Fills error only on failure and only when it is given; on success error is left untouched.
bool run(QSqlQuery &query, const QString &sql, QString *error)
{
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

// The number of rows a statement finds; -1 when it fails.
qint64 count(DatabaseFile &file, const QString &sql)
{
    QSqlQuery query(file.connection());
    // A failed exec and an empty result both give -1, which prepare's completeness test treats as
    // not complete, so prepare goes on to write.
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// Counts the rows of %1 whose rowid is absent from %2. prepare runs it both ways: once for persons
// without items, once for items without persons.
const QString Missing = u"SELECT COUNT(*) FROM %1 WHERE rowid NOT IN (SELECT rowid FROM %2)"_s;

} // namespace

int limit(int item)
{
    // Only the ID number and the date item have limits of their own; every other item, the family
    // text included, gets TextLimit.
    switch (item) {
    case IdNumber:
        return IdNumberLimit;
    case AgesCountedAt:
        return DateLimit;
    default:
        return TextLimit;
    }
}

// Example: a 20-character ID number is cut to 18 and 20 is returned. If the 18th unit is a high
// surrogate, that lone half is dropped too, leaving 17.
qsizetype fit(int item, QString &value)
{
    const qsizetype length = value.size();
    if (length <= limit(item))
        return 0;
    value.truncate(limit(item));
    if (value.back().isHighSurrogate())
        value.chop(1);
    return length;
}

QString name(int item)
{
    // std::array::at throws for an index outside 0 to ItemCount - 1.
    return names().at(item);
}

QString restColumn(int editor)
{
    return FieldMap::field(editor).name + u"续"_s;
}

// The items, then the long fields' rests: the columns readAll reads.
static const QStringList &personColumns()
{
    // Built once, on first use. The order of FieldMap::longEditors() fixes where each rest column
    // lands, and restValue relies on that order.
    static const QStringList list = [] {
        QStringList all(names().begin(), names().end());
        for (int editor : FieldMap::longEditors())
            all << restColumn(editor);
        return all;
    }();
    return list;
}

const QStringList &columns()
{
    // The marker goes last so that personColumns() stays a prefix of columns() and readAll's value
    // indexes line up.
    static const QStringList list = personColumns() + QStringList{FieldMap::MarkerField};
    return list;
}

int restValue(int editor)
{
    return ItemCount + int(FieldMap::longEditors().indexOf(editor));
}

bool readAll(DatabaseFile &file, QSqlQuery &items)
{
    QStringList quoted;
    for (const QString &column : personColumns())
        quoted << quotedName(column);
    items = QSqlQuery(file.connection());
    // Forward only, so the rows must be taken in a single pass.
    items.setForwardOnly(true);
    return items.exec(
        u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(quoted.join(u','), quotedName(Table)));
}

// The writes of prepare, inside its savepoint.
static bool makeComplete(DatabaseFile &file, QSqlQuery &query, const QStringList &present,
                         QStringList absent, QString *error)
{
    const QString table = quotedName(Table);
    const QString main = quotedName(FieldMap::MainTable);
    // An empty column list means there is no table. It is created with every column at once, so
    // there is nothing left to add.
    if (present.isEmpty()) {
        QStringList definitions;
        for (const QString &column : columns())
            definitions << quotedName(column) + u" TEXT"_s;
        absent.clear();
        if (!run(query,
                 u"CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3)"_s.arg(
                     table, quotedName(DocumentSchema::KeyColumn), definitions.join(u", "_s)),
                 error))
            return false;
    }
    for (const QString &column : std::as_const(absent)) {
        if (!run(query, u"ALTER TABLE %1 ADD COLUMN %2 TEXT"_s.arg(table, quotedName(column)),
                 error))
            return false;
    }
    // Empty texts, as a blank person has them: the program reads no NULL.
    QStringList empties;
    QStringList quoted;
    for (const QString &column : columns()) {
        quoted << quotedName(column);
        empties << u"''"_s;
    }
    // Orphans are dropped first, so the insert fills only those 主表 rowids that lack a row; ORDER
    // BY rowid inserts them in person order.
    return dropOrphans(file) &&
           run(query,
               u"INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4 "
               u"WHERE rowid NOT IN (SELECT rowid FROM %1) ORDER BY rowid"_s.arg(
                   table, quoted.join(u", "_s), empties.join(u", "_s), main),
               error);
}

bool prepare(DatabaseFile &file, QString *error)
{
    const QString table = quotedName(Table);
    const QString main = quotedName(FieldMap::MainTable);
    // An empty list stands for a missing table.
    const QStringList present = file.columns(Table);
    QStringList absent;
    for (const QString &column : columns()) {
        if (!present.contains(column))
            absent << column;
    }
    // Complete only when the table exists, has every column and its rowids match 主表's both ways;
    // in that case nothing is written.
    const bool complete = !present.isEmpty() && absent.isEmpty() &&
                          count(file, Missing.arg(main, table)) == 0 &&
                          count(file, Missing.arg(table, main)) == 0;
    if (complete)
        return true;

    QSqlQuery query(file.connection());
    // Read before beginWrite. Only a transaction that was not already open before this call is
    // rolled back here.
    const bool ownTransaction = !file.inTransaction();
    if (!file.beginWrite()) {
        if (error)
            *error = file.lastError();
        return false;
    }
    // The steps stand or fall together: the open transaction is committed
    // later whatever happens here, so a step that fails (a damaged file)
    // takes back the ones before it instead of leaving them to be written.
    // A transaction of prepare's own is taken back whole, so a file it
    // refuses is left exactly as it was.
    if (!run(query, u"SAVEPOINT items_prepare"_s, error)) {
        if (ownTransaction)
            file.rollback();
        return false;
    }
    const bool made = makeComplete(file, query, present, absent, error);
    // ROLLBACK TO undoes the steps but keeps the savepoint, so the RELEASE below still runs in
    // both cases.
    if (!made)
        run(query, u"ROLLBACK TO items_prepare"_s, nullptr);
    run(query, u"RELEASE items_prepare"_s, nullptr);
    if (!made && ownTransaction)
        file.rollback();
    return made;
}

bool dropOrphans(DatabaseFile &file)
{
    // With no table there can be no orphans.
    if (file.columns(Table).isEmpty())
        return true;
    QSqlQuery query(file.connection());
    // beginWrite comes first so the delete runs in a write transaction; the result is false when
    // either step fails.
    return file.beginWrite() &&
           query.exec(u"DELETE FROM %1 WHERE rowid NOT IN (SELECT rowid FROM %2)"_s.arg(
               quotedName(Table), quotedName(FieldMap::MainTable)));
}

} // namespace ExchangeItems
