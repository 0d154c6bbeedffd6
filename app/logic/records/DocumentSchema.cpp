/*
 * Builds each document table's column list from FieldMap's editor definitions and writes a blank
 * document from those lists. Each list is computed once, on first call, and fieldsOf picks the one
 * for a table name. createBlank builds the new file under a temporary name and a connection of its
 * own, creates every table with its key column and one blank row in a single transaction, then
 * renames the finished file over path.
 */
#include "logic/records/DocumentSchema.h"

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/store/DatabaseFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DocumentSchema {

using namespace Qt::StringLiterals;

const QStringList &mainFields()
{
    // Editors with a custom name go to customFields instead; PhotoField always comes last.
    static const QStringList fields = [] {
        QStringList list;
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (!FieldMap::isCustomName(i))
                list << FieldMap::field(i).name;
        }
        list << FieldMap::PhotoField;
        return list;
    }();
    return fields;
}

const QStringList &auxFields()
{
    static const QStringList fields = [] {
        QStringList list;
        // Only the long editors continue into the auxiliary tables, then MarkerField.
        for (int editor : FieldMap::longEditors())
            list << FieldMap::field(editor).name;
        list << FieldMap::MarkerField;
        return list;
    }();
    return fields;
}

const QStringList &customFields()
{
    static const QStringList fields = [] {
        QStringList list;
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (FieldMap::isCustomName(i))
                list << FieldMap::field(i).name;
        }
        // Sorted, so the custom table's column order does not follow editor order.
        list.sort();
        return list;
    }();
    return fields;
}

QStringList fieldsOf(const QString &table)
{
    if (table == FieldMap::MainTable)
        return mainFields();
    if (table == FieldMap::CustomTable)
        return customFields();
    // All three auxiliary tables share one field list.
    for (const QString &aux : FieldMap::AuxTables) {
        if (table == aux)
            return auxFields();
    }
    if (table == ExchangeItems::Table)
        return ExchangeItems::columns();
    return {};
}

namespace {

bool createTable(QSqlQuery &query, const QString &table)
{
    QStringList columns{quotedName(KeyColumn) + u" INTEGER PRIMARY KEY"_s};
    QStringList texts;
    for (const QString &field : fieldsOf(table)) {
        // Only the main table's photo is a BLOB; it is left out of the insert, so the blank row
        // has no photo.
        const bool photo = table == FieldMap::MainTable && field == FieldMap::PhotoField;
        columns << quotedName(field) + (photo ? u" BLOB"_s : u" TEXT"_s);
        if (!photo)
            texts << quotedName(field);
    }
    if (!query.exec(u"CREATE TABLE %1 (%2)"_s.arg(quotedName(table), columns.join(u", "_s))))
        return false;
    // The one blank row: empty texts, no photo.
    return query.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        quotedName(table), texts.join(u", "_s), QStringList(texts.size(), u"''"_s).join(u", "_s)));
}

} // namespace

bool createBlank(const QString &path, QString *error)
{
    // A ".part" file left by an earlier failed run is removed before writing.
    const QString partial = path + u".part"_s;
    QFile::remove(partial);
    const QString connection = u"zanthe-blank"_s;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(partial);
        if (db.open()) {
            QSqlQuery query(db);
            // user_version is set outside the transaction; each later step runs only while ok
            // holds, so the first failure stops the rest and query's error is kept.
            ok = query.exec(u"PRAGMA user_version = 1"_s) && db.transaction();
            const QStringList tables{FieldMap::MainTable,    FieldMap::AuxTables[0],
                                     FieldMap::AuxTables[1], FieldMap::AuxTables[2],
                                     ExchangeItems::Table,   FieldMap::CustomTable};
            for (const QString &table : tables)
                ok = ok && createTable(query, table);
            ok = ok && db.commit();
            if (!ok && error)
                *error = query.lastError().text();
            query.finish();
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    // The inner block ends db first, since a connection still in use should not be removed.
    QSqlDatabase::removeDatabase(connection);
    if (ok) {
        // QFile::rename does not overwrite, so path is removed just before it.
        QFile::remove(path);
        ok = QFile::rename(partial, path);
        if (!ok && error)
            *error = u"cannot write %1"_s.arg(path);
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

} // namespace DocumentSchema
