#include "logic/store/DatabaseFile.h"

#include "logic/store/DocumentGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>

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

bool identify(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    *device = quint64(status.st_dev);
    *inode = quint64(status.st_ino);
    return true;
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
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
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

sqlite3 *DatabaseFile::handle() const
{
    const QVariant handle = m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool DatabaseFile::stillOnDisk() const
{
    quint64 device = 0;
    quint64 inode = 0;
    return identify(m_path, &device, &inode) && device == m_device && inode == m_inode;
}

std::shared_ptr<DatabaseFile> DatabaseFile::find(const QString &path)
{
    const QString key = QFileInfo(path).canonicalFilePath();
    if (key.isEmpty())
        return {};
    const auto found = openFiles().constFind(key);
    if (found == openFiles().cend())
        return {};
    auto file = found->lock();
    if (file && file->stillOnDisk())
        return file;
    // Closed, or the path now names another file: whoever still holds the
    // old connection keeps it, but nobody new is given it.
    openFiles().remove(key);
    return {};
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

    if (auto existing = find(path))
        return existing;

    const QString key = info.canonicalFilePath();
    std::shared_ptr<DatabaseFile> file(new DatabaseFile(key));
    if (!file->m_db.open())
        return fail(file->m_db.lastError().text());
    if (!identify(key, &file->m_device, &file->m_inode))
        return fail(QStringLiteral("file has gone: %1").arg(path));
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

bool DatabaseFile::commitAll()
{
    bool ok = true;
    for (const auto &weak : std::as_const(openFiles())) {
        if (auto file = weak.lock())
            ok = file->commit() && ok;
    }
    return ok;
}

bool DatabaseFile::beginWrite()
{
    if (!m_inTransaction) {
        if (!m_db.transaction()) {
            m_lastError = m_db.lastError().text();
            return false;
        }
        m_inTransaction = true;
    }
    // Also after a failed commit: the next turn of the event loop tries again.
    scheduleCommit();
    return true;
}

void DatabaseFile::rollback()
{
    if (!m_inTransaction)
        return;
    m_db.rollback();
    m_inTransaction = false;
}

bool DatabaseFile::commit()
{
    if (!m_inTransaction)
        return true;
    if (m_db.commit()) {
        m_inTransaction = false;
        m_lastError.clear();
        return true;
    }
    m_lastError = m_db.lastError().text();
    // A commit that could not lock the file leaves the transaction open with
    // every write in it; never roll the user's writes back. Only when SQLite
    // itself ended the transaction (an I/O error) is there none left.
    sqlite3 *connection = handle();
    m_inTransaction = connection && sqlite3_get_autocommit(connection) == 0;
    return false;
}

void DatabaseFile::scheduleCommit()
{
    if (m_commitScheduled || !QCoreApplication::instance())
        return;
    m_commitScheduled = true;
    // The file may have been closed by the time the timer fires.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [weak = std::weak_ptr<DatabaseFile>(shared_from_this())] {
                           if (auto file = weak.lock()) {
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
