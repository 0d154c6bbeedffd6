#include "logic/records/DocumentLock.h"

#include "logic/base/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString UserKey = u"user"_s;
const QString HostKey = u"host"_s;
const QString PidKey = u"pid"_s;
const QString SinceKey = u"since"_s;
// A lock names four short things; more than this is not a lock of ours.
constexpr qsizetype LongestLock = 4096;

QString userName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

bool processAlive(qint64 pid)
{
    // A number pid_t cannot hold would turn into another one, -1 even,
    // which kill() takes for every process.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// What lies at a lock's place: nothing, a lock file of some program, or
// anything else (a link, a pipe, a device, a file not written as a lock),
// which no program holds. Device and inode tell the entry from one put
// there later.
struct Found
{
    enum Kind { Nothing, Lock, Other };
    Kind kind = Nothing;
    std::optional<DocumentLock::Holder> holder;
    // What tells this entry from one put in its place later: a file system
    // gives a removed entry's inode number to the next new file at once, so
    // the number alone does not; its size and the time it was written do.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec written = {};

    bool sameAs(const struct stat &entry) const
    {
        return entry.st_dev == device && entry.st_ino == inode && entry.st_size == size &&
               entry.st_mtim.tv_sec == written.tv_sec && entry.st_mtim.tv_nsec == written.tv_nsec;
    }
};

std::optional<DocumentLock::Holder> parse(const QByteArray &bytes)
{
    DocumentLock::Holder holder;
    // One "key=value" a line; lines this program does not know are passed over.
    for (const QByteArray &line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = text.left(equals);
        const QString value = text.mid(equals + 1);
        if (key == UserKey)
            holder.user = value;
        else if (key == HostKey)
            holder.host = value;
        else if (key == PidKey)
            holder.pid = value.toLongLong();
        else if (key == SinceKey)
            holder.since = QDateTime::fromString(value, Qt::ISODate);
    }
    if (holder.host.isEmpty() || holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return holder;
}

Found find(const QString &lockFile)
{
    Found found;
    const QByteArray path = encoded(lockFile);
    struct stat entry;
    if (::lstat(path.constData(), &entry) != 0)
        return found;
    found.kind = Found::Other;
    found.device = entry.st_dev;
    found.inode = entry.st_ino;
    found.size = entry.st_size;
    found.written = entry.st_mtim;
    // Only a plain file is opened: a pipe would wait for a writer for good,
    // a link may lead to a device that never ends.
    if (!S_ISREG(entry.st_mode))
        return found;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return found;
    struct stat opened;
    QByteArray bytes(LongestLock + 1, Qt::Uninitialized);
    qsizetype size = 0;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == entry.st_dev &&
        opened.st_ino == entry.st_ino) {
        while (size < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            size += got;
        }
    }
    ::close(fd);
    if (size > 0 && size <= LongestLock) {
        found.holder = parse(bytes.first(size));
        if (found.holder)
            found.kind = Found::Lock;
    }
    return found;
}

// Moves the entry that was found away from path and removes it. Another
// program's lock, put in place since the entry was found, is put back.
bool removeFound(const QByteArray &path, const Found &found)
{
    const QByteArray aside =
        path + ".stale." + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    if (::rename(path.constData(), aside.constData()) != 0)
        return errno == ENOENT;
    struct stat moved;
    const auto sameHolder = [&] {
        if (!found.holder)
            return true;
        const std::optional<DocumentLock::Holder> was = find(QFile::decodeName(aside)).holder;
        return was && was->pid == found.holder->pid && was->host == found.holder->host &&
               was->since == found.holder->since;
    };
    if (::lstat(aside.constData(), &moved) == 0 && found.sameAs(moved) && sameHolder()) {
        // A folder is not a lock but is not removed either.
        if (::unlink(aside.constData()) != 0)
            ::rename(aside.constData(), path.constData());
        return true;
    }
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
    return false;
}

} // namespace

QString DocumentLock::lockPath(const QString &document)
{
    const QFileInfo info(document);
    return info.absolutePath() + u"/."_s + info.fileName() + u".zanthe-lock"_s;
}

DocumentLock::Holder DocumentLock::self()
{
    return {userName(), QSysInfo::machineHostName(), QCoreApplication::applicationPid(),
            QDateTime::currentDateTimeUtc()};
}

std::optional<DocumentLock::Holder> DocumentLock::read(const QString &lockFile)
{
    return find(lockFile).holder;
}

bool DocumentLock::isSelf(const Holder &holder)
{
    return holder.host == QSysInfo::machineHostName() &&
           holder.pid == QCoreApplication::applicationPid();
}

bool DocumentLock::isStale(const Holder &holder)
{
    // Whether a process lives can only be told on its own computer.
    return holder.host == QSysInfo::machineHostName() && !processAlive(holder.pid);
}

std::optional<DocumentLock::Holder> DocumentLock::otherHolder(const QString &document)
{
    const std::optional<Holder> holder = read(lockPath(document));
    if (!holder || isSelf(*holder) || isStale(*holder))
        return std::nullopt;
    return holder;
}

bool DocumentLock::take(const QString &document)
{
    release();
    const QString path = lockPath(document);
    const Holder me = self();
    const QByteArray content =
        (UserKey + u'=' + me.user + u'\n' + HostKey + u'=' + me.host + u'\n' + PidKey + u'=' +
         QString::number(me.pid) + u'\n' + SinceKey + u'=' + me.since.toString(Qt::ISODate) + u'\n')
            .toUtf8();
    // The lock is written whole under a name of its own and then put in
    // place where nothing is: of programs taking one lock at once, exactly
    // one succeeds, and none reads a half-written lock.
    const QByteArray target = encoded(path);
    // Twice at most: what a killed program left is removed once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (WholeFile::create(path, content)) {
            m_lockFile = path;
            return true;
        }
        // An unreadable lock is a program's that died while writing it;
        // anything else there (a link, a pipe) is no program's.
        const Found found = find(path);
        if (found.kind == Found::Nothing)
            continue;
        if (found.holder && !isSelf(*found.holder) && !isStale(*found.holder))
            return false;
        if (!removeFound(target, found))
            return false;
    }
    return false;
}

void DocumentLock::release()
{
    if (m_lockFile.isEmpty())
        return;
    // A lock another program took over meanwhile is its own now.
    if (const std::optional<Holder> holder = read(m_lockFile); holder && isSelf(*holder))
        QFile::remove(m_lockFile);
    m_lockFile.clear();
}
