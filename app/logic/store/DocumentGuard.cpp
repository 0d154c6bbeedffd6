/*
 * Decides whether an SQLite connection and the schema of the document behind it may be used.
 * harden reaches the raw sqlite3 handle through the Qt driver and sets each flag, reading the
 * setting back to confirm it. untrustedContent walks sqlite_master and returns the first reason
 * for refusal as text, calling rowNumberHidden for each table. An empty result means the schema
 * was accepted.
 */
#include "logic/store/DocumentGuard.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace DocumentGuard {

namespace {

// Rows are found by their row numbers, rowid: a table that has none, or
// declares a column under one of its names, would hand one person's row to
// another and have it saved over. Why table is refused; empty when it is not.
QString rowNumberHidden(QSqlDatabase &db, const QString &table, const QString &sql)
{
    // sql has been simplified, so runs of whitespace before ROWID still match.
    if (sql.endsWith(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
        return QStringLiteral("the table %1 has no row numbers").arg(table);
    static const QStringList rowNumberNames{QStringLiteral("rowid"), QStringLiteral("oid"),
                                            QStringLiteral("_rowid_")};
    QSqlQuery columns(db);
    // The table name is bound as a parameter rather than pasted into the SQL text.
    columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    columns.addBindValue(table);
    if (!columns.exec())
        return QStringLiteral("the columns of %1 cannot be read").arg(table);
    while (columns.next()) {
        const QString column = columns.value(0).toString();
        // SQLite names are case-insensitive, so a column named "ROWID" hides the row number just
        // as "rowid" does.
        if (rowNumberNames.contains(column, Qt::CaseInsensitive))
            return QStringLiteral("the table %1 declares a column %2 in place of its row numbers")
                .arg(table, column);
    }
    return QString();
}

} // namespace

bool harden(QSqlDatabase &db)
{
    // The Qt driver wraps the handle in a QVariant. Its type name is checked before the cast.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto *connection = *static_cast<sqlite3 *const *>(handle.data());
    if (!connection)
        return false;
    int defensive = 0;
    // sqlite3_db_config writes the resulting setting into defensive, so the check confirms the
    // flag really took.
    if (sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK ||
        defensive != 1)
        return false;
    int trusted = 1;
    if (sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) != SQLITE_OK ||
        trusted != 0)
        return false;
    QSqlQuery query(db);
    // Sets the same setting again through SQL. Its failure fails harden as well.
    return query.exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
}

QString untrustedContent(QSqlDatabase &db)
{
    QSqlQuery query(db);
    // Reading the schema table runs nothing that the file holds.
    if (!query.exec(QStringLiteral("SELECT type, name, coalesce(sql, '') FROM sqlite_master")))
        return QStringLiteral("the schema cannot be read");
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        // Entries without SQL text, such as automatic indexes, yield an empty string.
        const QString sql = query.value(2).toString().simplified();
        // Returns on the first offending entry, in the order sqlite_master lists them.
        if (type == QLatin1String("trigger") || type == QLatin1String("view"))
            return QStringLiteral("the document holds a %1 (%2)").arg(type, name);
        if (type == QLatin1String("table") &&
            sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            return QStringLiteral("the document holds a virtual table (%1)").arg(name);
        // Entries that are neither tables nor the refused types, such as indexes, pass without
        // further checks.
        if (type == QLatin1String("table")) {
            if (const QString hidden = rowNumberHidden(db, name, sql); !hidden.isEmpty())
                return hidden;
        }
    }
    return QString();
}

} // namespace DocumentGuard
