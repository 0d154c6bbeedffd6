#include "records/DocumentFiles.h"

#include "store/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DocumentFiles {

bool replaceWithCopy(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Writes still waiting in an open transaction belong in the copy.
    DatabaseFile::commitAll();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    if (QFileInfo(target).isDir())
        return fail(QStringLiteral("%1 is a folder").arg(target));
    QSaveFile out(target);
    // QSaveFile refuses an existing read-only target; renaming over it
    // would silently defeat the user's protection.
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            break;
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    if (in.error() != QFile::NoError) {
        out.cancelWriting();
        out.commit();
        return fail(in.errorString());
    }
    if (!out.commit())
        return fail(out.errorString());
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

bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace DocumentFiles
