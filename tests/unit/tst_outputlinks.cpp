// Files the program makes in a folder the user chose, when that folder
// already holds symbolic links named like them: a link pointing nowhere (to
// a file outside the folder that does not exist yet) and a link to a
// document. Nothing is written outside the folder, the link's target keeps
// its bytes, and a target named by the user that is a link is refused.

#include "FullDisk.h"
#include "TestDocuments.h"
#include "logic/base/WholeFile.h"
#include "logic/batch/BatchNames.h"
#include "logic/batch/PdfBook.h"
#include "logic/exchange/ExchangeStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Output { Lrmx, PersonPdf, OnePdf, Replaced };
enum class Link { Dangling, ToDocument };

const QByteArray Document("SQLite format 3\0the document", 28);
const QByteArray Written("%PDF-1.4 the new file");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestOutputLinks : public QObject
{
    Q_OBJECT

private slots:
    void noWriteFollowsALink_data()
    {
        QTest::addColumn<Output>("output");
        QTest::addColumn<Link>("link");
        const std::pair<Output, const char *> outputs[] = {{Output::Lrmx, "lrmx export"},
                                                           {Output::PersonPdf, "a PDF per person"},
                                                           {Output::OnePdf, "one PDF of all"},
                                                           {Output::Replaced, "a file replaced"}};
        for (const auto &[output, name] : outputs) {
            QTest::addRow("%s, a link pointing nowhere", name) << output << Link::Dangling;
            QTest::addRow("%s, a link to a document", name) << output << Link::ToDocument;
        }
    }

    void noWriteFollowsALink()
    {
        QFETCH(Output, output);
        QFETCH(Link, link);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(u"shared"_s) && QDir(root.path()).mkdir(u"outside"_s));
        const QString folder = root.filePath(u"shared"_s);
        const QString outside = root.filePath(u"outside"_s);
        const QString document = outside + u"/人员.tvx"_s;
        {
            QFile file(document);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Document);
        }
        const QString suffix = output == Output::Lrmx ? u".lrmx"_s : u".pdf"_s;
        const QString named = folder + u"/张三"_s + suffix;
        const QString pointed =
            link == Link::Dangling ? outside + u"/leak-张三"_s + suffix : document;
        QVERIFY(QFile::link(pointed, named));

        QString error;
        switch (output) {
        case Output::Lrmx: {
            ExchangeStore::ExportNames names(folder);
            const QString path = names.take(u"张三"_s);
            QCOMPARE(QFileInfo(path).fileName(), u"张三(2).lrmx"_s);
            QVERIFY2(ExchangeStore::writeFile(path, Written, &error), qPrintable(error));
            QCOMPARE(contents(path), Written);
            // Written straight at the link's name, it is refused.
            QVERIFY(!ExchangeStore::writeFile(named, Written, &error));
            break;
        }
        case Output::PersonPdf: {
            QTemporaryDir pieces;
            const QString piece = pieces.filePath(u"1.pdf"_s);
            QVERIFY(WholeFile::write(piece, Written));
            BatchNames names(folder);
            const QString path = names.take(u"张三"_s);
            QCOMPARE(QFileInfo(path).fileName(), u"张三(2).pdf"_s);
            // Put at the link's name (another program naming it meanwhile), it stays where it is.
            QVERIFY(!WholeFile::place(piece, named, &error));
            QVERIFY(!error.isEmpty());
            QVERIFY2(WholeFile::place(piece, path, &error), qPrintable(error));
            QCOMPARE(contents(path), Written);
            QVERIFY(!QFileInfo::exists(piece));
            break;
        }
        case Output::OnePdf: {
            PdfBook::Book book;
            error = book.write(named);
            QVERIFY(error.contains(u"链接"_s));
            break;
        }
        case Output::Replaced:
            QVERIFY(!WholeFile::write(named, Written, &error));
            QVERIFY(error.contains(u"链接"_s));
            QVERIFY(!WholeFile::linkRefusal(named).isEmpty());
            break;
        }
        QVERIFY(QFileInfo(named).isSymLink());
        QCOMPARE(QFileInfo(named).symLinkTarget(), pointed);
        const QStringList outsideFiles{u"人员.tvx"_s};
        QCOMPARE(TestDocuments::entries(outside), outsideFiles);
        QCOMPARE(contents(document), Document);
        // Nothing half-written is left in the folder.
        for (const QString &name : TestDocuments::entries(folder))
            QVERIFY2(!name.endsWith(u".part"_s), qPrintable(name));
    }

    // A new file is never put over anything: a file, a folder or a link.
    void createLeavesWhatIsThere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << u"file"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("link") << u"link"_s;
    }

    void createLeavesWhatIsThere()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"李四.lrmx"_s);
        if (kind == u"file"_s)
            QVERIFY(WholeFile::write(path, "before"));
        else if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(folder.filePath(u"nowhere"_s), path));
        QVERIFY(WholeFile::taken(path));
        QString error;
        QVERIFY(!WholeFile::create(path, Written, &error));
        QVERIFY(!error.isEmpty());
        if (kind == u"file"_s)
            QCOMPARE(contents(path), QByteArray("before"));
        // A link pointing nowhere is listed only among the system entries.
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                .size(),
            1);
    }

    // A file replaced keeps who may read it.
    void replacingKeepsThePermissions()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"a.pdf"_s);
        QVERIFY(WholeFile::write(path, "first"));
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        QVERIFY(WholeFile::write(path, Written));
        QCOMPARE(contents(path), Written);
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), permissions);
    }

    // A full disk is named as such, whichever way the file is made.
    void aFullDiskIsNamed_data()
    {
        QTest::addColumn<bool>("book");
        QTest::newRow("a file written whole") << false;
        QTest::newRow("a book") << true;
    }

    void aFullDiskIsNamed()
    {
        QFETCH(bool, book);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        QVERIFY(disk.fill());
        const QString path = disk.path(u"全部.pdf"_s);
        QString error;
        if (book) {
            PdfBook::Book pages;
            error = pages.write(path);
        } else {
            QVERIFY(!WholeFile::create(path, QByteArray(100000, 'x'), &error));
        }
        QVERIFY2(error.contains(u"磁盘已满"_s), qPrintable(error));
        QCOMPARE(disk.files(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestOutputLinks)
#include "tst_outputlinks.moc"
