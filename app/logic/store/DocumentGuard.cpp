#include "logic/store/DocumentGuard.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace DocumentGuard {

bool harden(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto *connection = *static_cast<sqlite3 *const *>(handle.data());
    if (!connection)
        return false;
    int defensive = 0;
    if (sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK ||
        defensive != 1)
        return false;
    int trusted = 1;
    if (sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) != SQLITE_OK ||
        trusted != 0)
        return false;
    QSqlQuery query(db);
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
        const QString sql = query.value(2).toString().simplified();
        if (type == QLatin1String("trigger") || type == QLatin1String("view"))
            return QStringLiteral("the document holds a %1 (%2)").arg(type, name);
        if (type == QLatin1String("table") &&
            sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            return QStringLiteral("the document holds a virtual table (%1)").arg(name);
    }
    return QString();
}

} // namespace DocumentGuard
