// The photo files beside the report page: JPEG whatever the stored picture,
// none for a person without one, not written again when unchanged, and after
// a page only the photos that page refers to.

#include "logic/reports/PhotoFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray picture(const char *format)
{
    // A 40 by 60 blue image encoded in the given format, so every case can check the size that
    // comes back.
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's identity on disk: a file replaced by a new one gets another.
ino_t fileId(const QString &path)
{
    struct stat status;
    // 0 when stat fails, and the tests treat that as no file.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_ino;
}

} // namespace

class TestPhotoFiles : public QObject
{
    Q_OBJECT

private slots:
    void storedPictureBecomesJpeg_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("asStored");
        QTest::newRow("jpeg") << picture("JPG") << true << true;
        QTest::newRow("bitmap") << picture("BMP") << true << false;
        QTest::newRow("png") << picture("PNG") << true << false;
        QTest::newRow("none") << QByteArray() << false << false;
        QTest::newRow("not a picture") << QByteArray("no picture here") << false << false;
    }
    void storedPictureBecomesJpeg()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, shown);
        QFETCH(bool, asStored);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"3.jpg"_s);
        // Another person's photo stood at this position before.
        QVERIFY(put(path, picture("JPG")));
        PhotoFiles photos(dir.path());
        photos.beginPage();
        // The name is the position plus .jpg, or empty when there is nothing to show. In that case
        // the older file at that place is removed, as the exists check shows.
        const QString name = photos.write(3, stored);
        QCOMPARE(name, shown ? u"3.jpg"_s : QString());
        QCOMPARE(QFile::exists(path), shown);
        if (shown) {
            const QByteArray written = contents(path);
            QVERIFY(written.startsWith("\xFF\xD8"));
            // A JPEG is kept byte for byte; other formats are re-encoded and stay 40 by 60.
            QCOMPARE(written == stored, asStored);
            QCOMPARE(QImage::fromData(written).size(), QSize(40, 60));
        }
    }

    void unchangedPhotoIsNotWrittenAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"0.jpg"_s);
        PhotoFiles photos(dir.path());
        photos.beginPage();
        QCOMPARE(photos.write(0, picture("JPG")), u"0.jpg"_s);
        const ino_t first = fileId(path);
        QVERIFY(first != 0);
        // A new page with the same bytes at the same position keeps the same inode, which shows
        // the file was not replaced.
        photos.beginPage();
        QCOMPARE(photos.write(0, picture("JPG")), u"0.jpg"_s);
        QCOMPARE(fileId(path), first);
    }

    void pageKeepsOnlyItsOwnPhotos()
    {
        QTemporaryDir dir;
        const QStringList stale = {u"7.jpg"_s, u"12.bmp"_s, u"0.bmp"_s};
        const QStringList others = {u"报表.htm"_s, u"a1.jpg"_s, u"1.png"_s, u"数据库.mdb"_s};
        // The stale names are a number with .jpg or .bmp. The other names differ in extension or
        // do not start with a digit.
        for (const QString &name : stale + others)
            QVERIFY(put(dir.filePath(name), "x"));
        PhotoFiles photos(dir.path());
        photos.beginPage();
        QVERIFY(!photos.write(0, picture("JPG")).isEmpty());
        QVERIFY(!photos.write(2, picture("JPG")).isEmpty());
        // endPage removes number-named .jpg and .bmp files that this page did not write. It
        // removes 0.bmp even though 0.jpg was written, and leaves every other file.
        photos.endPage();
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QStringList expected = others + QStringList{u"0.jpg"_s, u"2.jpg"_s};
        expected.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_GUILESS_MAIN(TestPhotoFiles)
#include "tst_photofiles.moc"
