// The files of a batch output in a folder: named after the person, with
// unusable characters replaced, repeats numbered, never an existing name.

#include "logic/batch/BatchNames.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBatchNames : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the files already in the folder, the persons taken in that order, and the
    // file name expected back for each person.
    void namesFollowThePersons_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("persons");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plain") << QStringList() << QStringList{u"张三"_s, u"李四"_s}
                               << QStringList{u"张三.pdf"_s, u"李四.pdf"_s};
        QTest::newRow("repeats numbered")
            << QStringList() << QStringList{u"张三"_s, u"张三"_s, u"张三"_s}
            << QStringList{u"张三.pdf"_s, u"张三(2).pdf"_s, u"张三(3).pdf"_s};
        // The existing 张三.pdf makes the very first take come back as 张三(2).pdf, so numbering
        // counts files on disk as well as earlier takes.
        QTest::newRow("an existing file is passed over")
            << QStringList{u"张三.pdf"_s} << QStringList{u"张三"_s}
            << QStringList{u"张三(2).pdf"_s};
        // Each of the four characters /, :, * and ? becomes an underscore, so "a/b:c*?" gives
        // "a_b_c__" before the suffix.
        QTest::newRow("unusable characters")
            << QStringList() << QStringList{u"a/b:c*?"_s} << QStringList{u"a_b_c__.pdf"_s};
        // A blank name and ".." both fall back to the unnamed base, and ".." keeps its two dots
        // after it, so the two names differ without a number.
        QTest::newRow("no name") << QStringList() << QStringList{u" "_s, u".."_s}
                                 << QStringList{u"未命名.pdf"_s, u"未命名...pdf"_s};
    }

    void namesFollowThePersons()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, persons);
        QFETCH(QStringList, files);
        // Each row gets its own temporary folder, which goes when the test ends, so no row sees
        // another's files.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The files are left empty because the rows check only names.
        for (const QString &name : existing) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        BatchNames names(folder.path());
        QStringList taken;
        // take gives a path inside the folder, and only its file name is compared.
        for (const QString &person : persons)
            taken << QFileInfo(names.take(person)).fileName();
        QCOMPARE(taken, files);
    }

    // Word documents are named alike, passing over documents, not PDFs.
    void wordDocumentsNamedAlike()
    {
        QTemporaryDir folder;
        for (const QString &name : {u"张三.docx"_s, u"李四.pdf"_s}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // With WordSuffix the names end in .docx, and only an existing .docx takes a name: 李四.pdf
        // in the folder leaves 李四.docx free.
        BatchNames names(folder.path(), BatchNames::WordSuffix);
        QCOMPARE(QFileInfo(names.take(u"张三"_s)).fileName(), u"张三(2).docx"_s);
        QCOMPARE(QFileInfo(names.take(u"李四"_s)).fileName(), u"李四.docx"_s);
    }
};

QTEST_MAIN(TestBatchNames)
#include "tst_batchnames.moc"
