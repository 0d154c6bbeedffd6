#include "logic/base/AppDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>

#include <atomic>

using namespace Qt::StringLiterals;

namespace AppDir {

namespace {
// Copies of the shipped files made at the same time on a first start.
constexpr int SeedCopiesAtOnce = 16;
} // namespace

QString path()
{
    // Asked for many times a second (the clock compares document paths), so
    // the folder is worked out and made once per setting of ZANTHE_APPDIR.
    static QString setting;
    static QString dir;
    const QString current = qEnvironmentVariable("ZANTHE_APPDIR");
    if (dir.isEmpty() || current != setting) {
        setting = current;
        dir = current.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        u"/MarquellTavrin/Zanthe"_s
                  : current;
        dir = QDir::cleanPath(QDir(dir).absolutePath());
        QDir().mkpath(dir);
    }
    return dir;
}

QString file(const QString &name)
{
    return path() + u'/' + name;
}

QString shippedDataDir()
{
    const QString fromEnvironment = qEnvironmentVariable("ZANTHE_DATADIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {programDir + u"/data"_s, programDir + u"/../share/zanthe"_s}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return programDir + u"/data"_s;
}

bool seed()
{
    const QDir source(shippedDataDir());
    const QString target = path();
    std::atomic<bool> ok = source.exists();
    QThreadPool copies;
    // Each copy is made whole and flushed to the disk before it appears.
    // Flushes made at the same time share the file system's journal commit,
    // so copying side by side takes about as long as one file.
    copies.setMaxThreadCount(SeedCopiesAtOnce);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = target + u'/' + source.relativeFilePath(from);
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).path());
        copies.start([from, to, &ok] {
            if (!QFile::copy(from, to)) {
                ok = false;
                return;
            }
            // Installed data may be read-only; the user's copies must not be.
            QFile::setPermissions(to,
                                  QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
        });
    }
    copies.waitForDone();
    return ok;
}

} // namespace AppDir
