/*
 * Takes a snapshot of a file's stat data and its SQLite change counter. Comparing two snapshots
 * shows whether a remembered document was replaced or written.
 */
#include "logic/records/FileIdentity.h"

#include "logic/records/DocumentFiles.h"

#include <QFile>
#include <QtEndian>
#include <sys/stat.h>

namespace {
// Where SQLite keeps its file change counter in the database header.
constexpr qint64 ChangeCounterOffset = 24;
} // namespace

FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity identity;
    struct stat info = {};
    // A missing path, or anything that is not a regular file, leaves the default identity with
    // m_exists false.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return identity;
    identity.m_exists = true;
    identity.m_device = quint64(info.st_dev);
    identity.m_inode = quint64(info.st_ino);
    identity.m_size = qint64(info.st_size);
    identity.m_modifiedSeconds = qint64(info.st_mtim.tv_sec);
    identity.m_modifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    QFile file(path);
    uchar counter[4] = {};
    // A failed open, seek or short read keeps the counter at 0. Such a file still compares by its
    // stat data.
    if (file.open(QIODevice::ReadOnly) && file.seek(ChangeCounterOffset) &&
        file.read(reinterpret_cast<char *>(counter), sizeof counter) == sizeof counter)
        identity.m_changeCounter = qFromBigEndian<quint32>(counter);
    return identity;
}

void KnownDocument::remember(const QString &documentPath)
{
    path = documentPath;
    identity = FileIdentity::of(documentPath);
}

bool KnownDocument::changedSince(const QString &documentPath) const
{
    if (!DocumentFiles::samePath(path, documentPath))
        return true;
    return !(FileIdentity::of(documentPath) == identity);
}
