#include "store/DatabaseFile.h"

#include "store/DocumentGuard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>

namespace {

// Open files by canonical path; weak, so a file closes with its last user.
QHash<QString, std::weak_ptr<DatabaseFile>> &openFiles()
{
    static QHash<QString, std::weak_ptr<DatabaseFile>> files;
    return files;
}

int nextConnectionNumber()
{
    static int number = 0;
    return ++number;
}

} // namespace

QString quotedName(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

DatabaseFile::DatabaseFile(const QString &path)
    : m_path(path), m_connectionName(QStringLiteral("zanthe-db-%1").arg(nextConnectionNumber()))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // A URI with mode=rw opens an existing file only: binding a missing path
    // must never leave an empty database file behind.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    m_db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                         QStringLiteral("?mode=rw"));
}

DatabaseFile::~DatabaseFile()
{
    commit();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::shared_ptr<DatabaseFile> DatabaseFile::open(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::shared_ptr<DatabaseFile>();
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return fail(QStringLiteral("file does not exist: %1").arg(path));

    const QString key = info.canonicalFilePath();
    if (auto existing = openFiles().value(key).lock())
        return existing;

    std::shared_ptr<DatabaseFile> file(new DatabaseFile(key));
    if (!file->m_db.open())
        return fail(file->m_db.lastError().text());
    if (!DocumentGuard::harden(file->m_db))
        return fail(QStringLiteral("the connection refuses the defensive settings"));
    // SQLite opens anything lazily; reading the schema is what tells a
    // database from any other file, and it writes nothing.
    QSqlQuery probe(file->m_db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next())
        return fail(probe.lastError().text());
    probe.finish();
    if (const QString why = DocumentGuard::untrustedContent(file->m_db); !why.isEmpty())
        return fail(why);
    openFiles().insert(key, file);
    return file;
}

void DatabaseFile::commitAll()
{
    for (const auto &weak : std::as_const(openFiles())) {
        if (auto file = weak.lock())
            file->commit();
    }
}

bool DatabaseFile::beginWrite()
{
    if (m_inTransaction)
        return true;
    if (!m_db.transaction())
        return false;
    m_inTransaction = true;
    scheduleCommit();
    return true;
}

bool DatabaseFile::commit()
{
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    if (m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void DatabaseFile::scheduleCommit()
{
    if (m_commitScheduled || !QCoreApplication::instance())
        return;
    m_commitScheduled = true;
    // The path is looked up again when the timer fires: the file may have
    // been closed by then.
    const QString key = m_path;
    QTimer::singleShot(0, QCoreApplication::instance(), [key] {
        if (auto file = openFiles().value(key).lock()) {
            file->m_commitScheduled = false;
            file->commit();
        }
    });
}

QStringList DatabaseFile::columns(const QString &table)
{
    QStringList names;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table))))
        return names;
    while (query.next())
        names << query.value(1).toString();
    return names;
}
