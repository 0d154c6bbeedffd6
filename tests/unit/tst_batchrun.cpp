// What a batch output has made until it is put in place: the pieces beside
// the target, placed only at the end under names that never replace
// anything; a run that ends early or whose target fails leaves nothing; the
// closing lines name the persons that failed.

#include "FullDisk.h"
#include "TestDocuments.h"
#include "logic/base/WholeFile.h"
#include "logic/batch/BatchRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A PDF of blank pages, its cross-reference table exact.
QByteArray blankPdf(int pages)
{
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(page + 3) + " 0 R ";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    for (int page = 0; page < pages; ++page)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype k = 0; k < objects.size(); ++k) {
        offsets << pdf.size();
        pdf += QByteArray::number(k + 1) + " 0 obj\n" + objects.at(k) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder's entries a user sees: no hidden ones.
QStringList visible(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

private slots:
    // A file each: nothing shows in the folder until every person is done,
    // and then no file already there is replaced.
    void filesPlacedOnlyAtTheEnd_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::newRow("PDF, two sides joined")
            << u".pdf"_s << QList<QByteArray>{blankPdf(1), blankPdf(2)};
        QTest::newRow("Word document") << u".docx"_s << QList<QByteArray>{"PK word document"};
    }

    void filesPlacedOnlyAtTheEnd()
    {
        QFETCH(QString, suffix);
        QFETCH(QList<QByteArray>, parts);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString existing = u"张三"_s + suffix;
        QVERIFY(WholeFile::write(folder.filePath(existing), "before"));
        {
            BatchRun run(BatchRun::Output::Files,
                         suffix == u".pdf"_s ? BatchNames::Suffix : BatchNames::WordSuffix);
            QString error;
            QVERIFY2(run.open(folder.path(), &error), qPrintable(error));
            for (const QString &name : {u"张三"_s, u"李四"_s, QString()}) {
                QCOMPARE(run.add(run.persons(), name, parts, false, &error), BatchRun::Added::Yes);
                QCOMPARE(visible(folder.path()), QStringList{existing});
            }
            const BatchRun::Placed placed = run.place(folder.path());
            QCOMPARE(placed.count, 3);
            QCOMPARE(placed.unplaced, QStringList());
            QCOMPARE(run.pages(), 3 * int(parts.size()));
        }
        const QStringList made{u"张三"_s + suffix, u"张三(2)"_s + suffix, u"李四"_s + suffix,
                               u"第3人"_s + suffix};
        QStringList sorted = made;
        sorted.sort();
        // The pieces' folder went with the run.
        QCOMPARE(TestDocuments::entries(folder.path()), sorted);
        QCOMPARE(contents(folder.filePath(existing)), QByteArray("before"));
        if (parts.size() == 1)
            QCOMPARE(contents(folder.filePath(u"李四"_s + suffix)), parts.first());
        else
            QVERIFY(contents(folder.filePath(u"李四"_s + suffix)).startsWith("%PDF"));
    }

    // One book: the persons in order, each with a bookmark; a person that
    // failed is left out and the book is written only at the end.
    void bookInOrderWithBookmarks()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(u"全部.pdf"_s);
        BatchRun run(BatchRun::Output::Book);
        QString error;
        QVERIFY2(run.open(folder.path(), &error), qPrintable(error));
        QCOMPARE(run.add(0, u"张三"_s, {blankPdf(1), blankPdf(1)}, false, &error),
                 BatchRun::Added::Yes);
        run.fail(1, u"李四"_s, u"报表页面无法打开。"_s);
        QVERIFY2(run.bind(&error), qPrintable(error));
        QCOMPARE(run.add(2, QString(), {blankPdf(2)}, true, &error), BatchRun::Added::Yes);
        QVERIFY2(run.bind(&error), qPrintable(error));
        QCOMPARE(visible(folder.path()), QStringList());
        QCOMPARE(run.writeBook(target), QString());
        QCOMPARE(PdfBook::outline(target), (QStringList{u"张三"_s, u"第3人"_s}));
        QCOMPARE(run.persons(), 2);
        QCOMPARE(run.pages(), 3);
        // The pieces made room for the book.
        QCOMPARE(TestDocuments::entries(folder.path()), QStringList{u"全部.pdf"_s});
    }

    // A page the book cannot read ends the run when it is bound.
    void anUnreadablePageEndsTheBook()
    {
        QTemporaryDir folder;
        BatchRun run(BatchRun::Output::Book);
        QString error;
        QVERIFY(run.open(folder.path(), &error));
        QCOMPARE(run.add(0, u"张三"_s, {"not a PDF"}, false, &error), BatchRun::Added::Yes);
        QVERIFY(!run.bind(&error));
        QVERIFY(!error.isEmpty());
    }

    // Sides that cannot be joined into a person's file fail that person only.
    void sidesThatCannotBeJoinedFailThePerson()
    {
        QTemporaryDir folder;
        BatchRun run(BatchRun::Output::Files);
        QString error;
        QVERIFY(run.open(folder.path(), &error));
        QCOMPARE(run.add(0, u"张三"_s, {"not a PDF", blankPdf(1)}, false, &error),
                 BatchRun::Added::PersonFailed);
        QVERIFY(!error.isEmpty());
        QCOMPARE(run.persons(), 0);
        QCOMPARE(run.add(1, u"李四"_s, {blankPdf(1)}, false, &error), BatchRun::Added::Yes);
        QCOMPARE(run.place(folder.path()).count, 1);
    }

    // A run that goes before its end, cancelled or failed, leaves nothing.
    void anUnfinishedRunLeavesNothing_data()
    {
        QTest::addColumn<BatchRun::Output>("output");
        QTest::newRow("one book") << BatchRun::Output::Book;
        QTest::newRow("a file each") << BatchRun::Output::Files;
    }

    void anUnfinishedRunLeavesNothing()
    {
        QFETCH(BatchRun::Output, output);
        QTemporaryDir folder;
        {
            BatchRun run(output);
            QString error;
            QVERIFY(run.open(folder.path(), &error));
            for (int person = 0; person < 3; ++person)
                QCOMPARE(run.add(person, u"张三"_s, {blankPdf(1)}, false, &error),
                         BatchRun::Added::Yes);
            QVERIFY(run.bind(&error));
            QVERIFY(!TestDocuments::entries(folder.path()).isEmpty());
        }
        QCOMPARE(TestDocuments::entries(folder.path()), QStringList());
    }

    // A disk that fills up while the pieces are made ends the run, says so,
    // and leaves nothing on it.
    void aFullDiskEndsTheRun_data() { anUnfinishedRunLeavesNothing_data(); }

    void aFullDiskEndsTheRun()
    {
        QFETCH(BatchRun::Output, output);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        {
            BatchRun run(output);
            QString error;
            QVERIFY2(run.open(disk.folder(), &error), qPrintable(error));
            QCOMPARE(run.add(0, u"张三"_s, {blankPdf(1)}, false, &error), BatchRun::Added::Yes);
            QVERIFY(disk.fill());
            QCOMPARE(run.add(1, u"李四"_s, {blankPdf(1)}, false, &error),
                     BatchRun::Added::RunFailed);
            QVERIFY2(error.contains(u"磁盘已满"_s), qPrintable(error));
        }
        QCOMPARE(TestDocuments::entries(disk.folder()), QStringList{u".filler"_s});
    }

    // A book that cannot be put at its target leaves the target as it was
    // and nothing beside it.
    void aFailingTargetLeavesNothing()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(u"全部.pdf"_s);
        QVERIFY(QDir().mkdir(target));
        BatchRun run(BatchRun::Output::Book);
        QString error;
        QVERIFY(run.open(folder.path(), &error));
        QCOMPARE(run.add(0, u"张三"_s, {blankPdf(1)}, false, &error), BatchRun::Added::Yes);
        QVERIFY(run.bind(&error));
        QVERIFY(!run.writeBook(target).isEmpty());
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(TestDocuments::entries(folder.path()), QStringList{u"全部.pdf"_s});
    }

    // The print job's book lies among the pieces, and goes with them.
    void printFileGoesWithTheRun()
    {
        QTemporaryDir folder;
        QString file;
        {
            BatchRun run(BatchRun::Output::Book);
            QString error;
            QVERIFY(run.open(folder.path(), &error));
            QCOMPARE(run.add(0, u"张三"_s, {blankPdf(1)}, false, &error), BatchRun::Added::Yes);
            QVERIFY(run.bind(&error));
            file = run.writePrintFile(&error);
            QVERIFY2(!file.isEmpty(), qPrintable(error));
            QCOMPARE(PdfBook::outline(file), QStringList{u"张三"_s});
            QCOMPARE(visible(folder.path()), QStringList());
        }
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(TestDocuments::entries(folder.path()), QStringList());
    }

    // The closing lines name every person that failed, with why, and those
    // shown without their photo.
    void summaryNamesThePersons_data()
    {
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("withoutPhoto");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("all made") << QStringList() << QStringList() << QStringList();
        QTest::newRow("failed, named and nameless")
            << QStringList{u"李四"_s, QString()} << QStringList()
            << QStringList{u"2人未能输出："_s, u"李四（第1人）：无法打开"_s, u"第2人：无法打开"_s};
        QTest::newRow("without photo")
            << QStringList() << QStringList{u"张三"_s, QString()}
            << QStringList{u"2人的照片无法读取，记录表中没有照片：张三、第2人"_s};
        QTest::newRow("both") << QStringList{u"李四"_s} << QStringList{u"张三"_s}
                              << QStringList{u"1人未能输出："_s, u"李四（第1人）：无法打开"_s,
                                             u"1人的照片无法读取，记录表中没有照片：张三"_s};
    }

    void summaryNamesThePersons()
    {
        QFETCH(QStringList, failed);
        QFETCH(QStringList, withoutPhoto);
        QFETCH(QStringList, lines);
        QTemporaryDir folder;
        BatchRun run(BatchRun::Output::Book);
        QString error;
        QVERIFY(run.open(folder.path(), &error));
        for (qsizetype person = 0; person < failed.size(); ++person)
            run.fail(int(person), failed.at(person), u"无法打开"_s);
        for (qsizetype person = 0; person < withoutPhoto.size(); ++person)
            QCOMPARE(run.add(int(person), withoutPhoto.at(person), {blankPdf(1)}, true, &error),
                     BatchRun::Added::Yes);
        QCOMPARE(run.summary(), lines);
    }
};

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"
