#include "logic/records/DocumentLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString UserKey = u"user"_s;
const QString HostKey = u"host"_s;
const QString PidKey = u"pid"_s;
const QString SinceKey = u"since"_s;

QString userName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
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
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Holder holder;
    // One "key=value" a line; lines this program does not know are passed over.
    for (const QByteArray &line : file.readAll().split('\n')) {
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
    if (holder.host.isEmpty() || holder.pid <= 0)
        return std::nullopt;
    return holder;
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
    // Twice at most: a lock left by a killed program is removed once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = file.write(content) == content.size() && file.flush();
            file.close();
            if (!written) {
                QFile::remove(path);
                return false;
            }
            m_lockFile = path;
            return true;
        }
        if (!QFileInfo::exists(path))
            return false;
        // An unreadable lock is a program's that died while writing it.
        const std::optional<Holder> holder = read(path);
        if (holder && !isSelf(*holder) && !isStale(*holder))
            return false;
        if (!QFile::remove(path))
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
