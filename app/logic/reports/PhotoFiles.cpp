/*
 * Keeps a folder of per-position photo files matching one page. beginPage clears the set of names
 * in use, write turns each stored picture into a JPEG and records its name only once the file
 * holds those bytes, and endPage deletes every position-named .jpg or .bmp not recorded. The calls
 * must come in that order for each page, or endPage removes photos the page still shows.
 */
#include "logic/reports/PhotoFiles.h"

#include "logic/records/PhotoBytes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Photo files by position: this program's JPEGs and the bitmaps it used to write.
const QRegularExpression PhotoName(u"^\\d+\\.(jpg|bmp)$"_s);

// The sizes are compared first, so a file of another length is never read.
bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// QSaveFile replaces path only on commit, so a failed or short write leaves the previous file as
// it was.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

PhotoFiles::PhotoFiles(const QString &folder) : m_folder(folder) {}

QString PhotoFiles::fileName(int position)
{
    return u"%1.jpg"_s.arg(position);
}

void PhotoFiles::beginPage()
{
    m_onPage.clear();
}

QString PhotoFiles::write(int position, const QByteArray &stored)
{
    const QString name = fileName(position);
    const QString path = QDir(m_folder).filePath(name);
    const QByteArray bytes = stored.isEmpty() ? QByteArray() : PhotoBytes::asJpeg(stored);
    // An unchanged photo is not written again: stepping through persons
    // rewrites nothing.
    if (!bytes.isEmpty() && (holds(path, bytes) || writeWhole(path, bytes))) {
        m_onPage.insert(name);
        return name;
    }
    // An empty picture, a failed conversion or a failed write forgets the name and deletes any
    // older file of this position.
    m_onPage.remove(name);
    QFile::remove(path);
    return QString();
}

void PhotoFiles::endPage()
{
    const QDir folder(m_folder);
    const QStringList present = folder.entryList({u"*.jpg"_s, u"*.bmp"_s}, QDir::Files);
    for (const QString &name : present) {
        if (PhotoName.match(name).hasMatch() && !m_onPage.contains(name))
            QFile::remove(folder.filePath(name));
    }
}
