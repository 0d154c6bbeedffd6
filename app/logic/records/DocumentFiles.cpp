#include "logic/records/DocumentFiles.h"

#include "logic/store/DatabaseFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace DocumentFiles {

namespace {

int g_failingWrite = 0;

// Counts one written copy against the injected full disk.
bool injectedFullDisk()
{
    if (g_failingWrite <= 0)
        return false;
    return --g_failingWrite == 0;
}

// The files SQLite keeps beside a database while it is written.
const char *const SideFiles[] = {"-journal", "-wal", "-shm"};

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool sameFile(const QString &a, const QString &b)
{
    if (samePath(a, b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The connection a copy reads from: the program's own when it has the file
// open (its writes committed first), else one opened for the copy alone.
class Source
{
public:
    Source(const QString &path, CopyError *error)
    {
        if (auto open = DatabaseFile::find(path)) {
            if (!open->commit()) {
                set(error, CopyError::SourceUnreadable,
                    QStringLiteral("the pending writes cannot be committed: %1")
                        .arg(open->lastError()));
                return;
            }
            m_open = open;
            m_db = open->handle();
            if (!m_db)
                set(error, CopyError::SourceUnreadable, QStringLiteral("no connection handle"));
            return;
        }
        if (!QFileInfo(path).isFile()) {
            set(error, CopyError::SourceUnreadable,
                QStringLiteral("file does not exist: %1").arg(path));
            return;
        }
        // Read-write where the file allows it, so that SQLite can roll back
        // a journal a crashed writer left; a missing file is never created.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_own, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            set(error, CopyError::SourceUnreadable, QString::fromUtf8(sqlite3_errmsg(m_own)));
            return;
        }
        sqlite3_busy_timeout(m_own, DatabaseFile::BusyTimeoutMs);
        sqlite3_db_config(m_own, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_own, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Reading the schema tells a database from any other file.
        const int rc =
            sqlite3_exec(m_own, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            set(error,
                rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? CopyError::NotADatabase
                                                            : CopyError::SourceUnreadable,
                QString::fromUtf8(sqlite3_errmsg(m_own)));
            return;
        }
        m_db = m_own;
    }
    ~Source()
    {
        if (m_own)
            sqlite3_close(m_own);
    }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    sqlite3 *handle() const { return m_db; }

    static void set(CopyError *error, CopyError::Kind kind, const QString &text)
    {
        if (error)
            *error = {kind, text};
    }

private:
    std::shared_ptr<DatabaseFile> m_open;
    sqlite3 *m_own = nullptr;
    sqlite3 *m_db = nullptr;
};

// Copies every page of source into the empty database file at path.
bool backUp(sqlite3 *source, const QString &path, Flush flush, CopyError *error)
{
    sqlite3 *target = nullptr;
    auto fail = [&](CopyError::Kind kind, const QString &why) {
        Source::set(error, kind, why);
        sqlite3_close(target);
        return false;
    };
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &target, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return fail(CopyError::TargetUnwritable, QString::fromUtf8(sqlite3_errmsg(target)));
    // The copy is nobody's database until it is renamed into place, so it
    // needs no journal of its own; it is flushed once, whole, before that.
    sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return fail(CopyError::TargetUnwritable, QString::fromUtf8(sqlite3_errmsg(target)));
    // Another program writing the source holds it for a moment at most.
    const QDeadlineTimer deadline(DatabaseFile::BusyTimeoutMs);
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !deadline.hasExpired())
            sqlite3_sleep(10);
        else if (rc != SQLITE_OK)
            break;
    } while (true);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        const bool locked = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        return fail(damaged  ? CopyError::NotADatabase
                    : locked ? CopyError::SourceUnreadable
                             : CopyError::TargetUnwritable,
                    QString::fromUtf8(sqlite3_errstr(rc)));
    }
    if (injectedFullDisk())
        return fail(CopyError::TargetUnwritable, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
    const int closed = sqlite3_close(target);
    target = nullptr;
    if (closed != SQLITE_OK)
        return fail(CopyError::TargetUnwritable, QString::fromUtf8(sqlite3_errstr(closed)));
    if (flush == Flush::ToDisk && !syncPath(path, O_RDWR))
        return fail(CopyError::TargetUnwritable, QStringLiteral("the copy cannot be flushed"));
    return true;
}

// The suffix of a half copy's name before its six random letters: a
// name only this program makes, so the sweep takes nobody else's file.
const QString HalfCopyMark = QStringLiteral(".zanthe-copy-");

// Holds the file a copy is about to replace, so that no other connection is
// inside a transaction on it. The journals beside it are then nobody's: a
// crashed writer's journal has been rolled back into it, and they can go
// with the file. A writer that holds it longer than a moment keeps its file,
// its journal and its commit: the copy is not put in place.
class ReplacedTarget
{
public:
    explicit ReplacedTarget(const QString &path)
    {
        if (!QFileInfo(path).isFile()) {
            m_held = true;
            return;
        }
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return;
        }
        sqlite3_busy_timeout(m_db, DatabaseFile::BusyTimeoutMs);
        // Out of write-ahead mode, which only succeeds when no other
        // connection has the file open; then the exclusive lock.
        int rc = sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // A file that is no database, or a damaged one, has no writer, and
        // no journal beside it could be anybody's.
        m_held = rc == SQLITE_OK || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        if (!m_held)
            m_error = QStringLiteral("another program is writing %1: %2")
                          .arg(path, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    ~ReplacedTarget() { sqlite3_close(m_db); }
    ReplacedTarget(const ReplacedTarget &) = delete;
    ReplacedTarget &operator=(const ReplacedTarget &) = delete;

    bool held() const { return m_held; }
    QString error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    bool m_held = false;
    QString m_error;
};

} // namespace

PendingCopy::PendingCopy(PendingCopy &&other) noexcept
    : m_temporary(std::exchange(other.m_temporary, QString())),
      m_target(std::exchange(other.m_target, QString())), m_flush(other.m_flush)
{
}

PendingCopy &PendingCopy::operator=(PendingCopy &&other) noexcept
{
    if (this != &other) {
        discard();
        m_temporary = std::exchange(other.m_temporary, QString());
        m_target = std::exchange(other.m_target, QString());
        m_flush = other.m_flush;
    }
    return *this;
}

void PendingCopy::discard()
{
    if (m_temporary.isEmpty())
        return;
    QFile::remove(m_temporary);
    for (const char *side : SideFiles)
        QFile::remove(m_temporary + QLatin1String(side));
    m_temporary.clear();
}

bool PendingCopy::install(QString *error)
{
    if (!isValid()) {
        if (error)
            *error = QStringLiteral("no copy to install");
        return false;
    }
    const ReplacedTarget replaced(m_target);
    if (!replaced.held()) {
        if (error)
            *error = replaced.error();
        discard();
        return false;
    }
    // Journals left beside the replaced file belong to content that is
    // going; kept, SQLite would apply them to the new file. Removed while
    // the old file is held, no other connection can own them.
    for (const char *side : SideFiles)
        QFile::remove(m_target + QLatin1String(side));
    std::error_code code;
    std::filesystem::rename(nativePath(m_temporary), nativePath(m_target), code);
    if (code) {
        if (error)
            *error = QString::fromStdString(code.message());
        discard();
        return false;
    }
    m_temporary.clear();
    if (m_flush == Flush::ToDisk)
        syncPath(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

PendingCopy prepareCopy(const QString &source, const QString &target, CopyError *error, Flush flush)
{
    auto fail = [error](CopyError::Kind kind, const QString &why) {
        Source::set(error, kind, why);
        return PendingCopy();
    };
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return fail(CopyError::TargetUnwritable, QStringLiteral("%1 is a folder").arg(target));
    // Renaming over a read-only file would silently defeat the user's protection.
    if (targetInfo.exists() && !targetInfo.isWritable())
        return fail(CopyError::TargetUnwritable, QStringLiteral("%1 is read-only").arg(target));
    if (sameFile(source, target))
        return fail(CopyError::TargetUnwritable,
                    QStringLiteral("%1 cannot be copied onto itself").arg(target));

    Source from(source, error);
    if (!from.handle())
        return PendingCopy();
    // A target this program has open is replaced only with its writes ended.
    if (auto open = DatabaseFile::find(target); open && !open->commit())
        return fail(CopyError::TargetUnwritable, open->lastError());

    QTemporaryFile reserved(targetInfo.absolutePath() + QStringLiteral("/.") +
                            targetInfo.fileName() + HalfCopyMark + QStringLiteral("XXXXXX"));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return fail(CopyError::TargetUnwritable, reserved.errorString());
    reserved.close();
    PendingCopy copy(reserved.fileName(), target, flush);
    QFile::setPermissions(reserved.fileName(), targetInfo.exists()
                                                   ? targetInfo.permissions()
                                                   : QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ReadGroup | QFile::ReadOther);
    if (!backUp(from.handle(), reserved.fileName(), flush, error))
        return PendingCopy();
    return copy;
}

bool replaceWithCopy(const QString &source, const QString &target, CopyError *error)
{
    PendingCopy copy = prepareCopy(source, target, error);
    if (!copy.isValid())
        return false;
    QString why;
    if (!copy.install(&why)) {
        Source::set(error, CopyError::TargetUnwritable, why);
        return false;
    }
    return true;
}

bool clearAttributes(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    return QFile::setPermissions(path,
                                 QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
}

bool remove(const QString &path)
{
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

int sweepHalfCopies(const QString &folder)
{
    // The name a copy reserves beside its target: a dot, the target's name,
    // the program's mark and six letters or digits.
    static const QRegularExpression halfCopy(QStringLiteral("^\\..+") +
                                             QRegularExpression::escape(HalfCopyMark) +
                                             QStringLiteral("[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    int swept = 0;
    for (const QString &name :
         dir.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (halfCopy.match(name).hasMatch() && remove(dir.filePath(name)))
            ++swept;
    }
    return swept;
}

bool removeDatabase(const QString &path)
{
    // The database goes first, and its journals only once it is gone: a
    // journal without its database is harmless, a database without its
    // journal may be half written.
    if (!remove(path))
        return false;
    bool gone = true;
    for (const char *side : SideFiles)
        gone = remove(path + QLatin1String(side)) && gone;
    return gone;
}

bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    return first.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

void failWrite(int n)
{
    g_failingWrite = n;
}

} // namespace DocumentFiles
