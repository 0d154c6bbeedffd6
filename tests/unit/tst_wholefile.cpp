// Writing a file whole on a disk that is full: the write says it failed, the
// file it was to replace keeps every byte, and no half file is left beside it.

#include "FullDisk.h"
#include "logic/base/WholeFile.h"

#include <QTest>

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void aFullDiskFailsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("bytes");
        // Small enough to sit in the write buffer until the final flush.
        QTest::newRow("one short line") << 40;
        QTest::newRow("a page") << 4096;
        QTest::newRow("larger than the write buffer") << 100000;
    }

    void aFullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(int, bytes);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        const QString path = disk.path(QStringLiteral("报表.htm"));
        const QByteArray before("<html>the page as it was</html>");
        QVERIFY(WholeFile::write(path, before));
        QVERIFY(disk.fill());

        QString error;
        QVERIFY(!WholeFile::write(path, QByteArray(bytes, 'n'), &error));
        QVERIFY(!error.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(disk.files(), QStringList{QStringLiteral("报表.htm")});
    }

    void writesAndReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(WholeFile::write(path, "first"));
        QVERIFY(WholeFile::write(path, "second, longer"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second, longer"));
        QString error;
        QVERIFY(!WholeFile::write(dir.filePath(QStringLiteral("missing/a.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
