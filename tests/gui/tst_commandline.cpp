// The command line: the document it names, quoted or not, opens at start;
// one that is missing leaves no document, one that is no sound document
// leaves a new one and the file as it was.

#include "WindowTest.h"
#include "gui/documents/Documents.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "logic/records/RecordSources.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

class TestCommandLine : public WindowTest
{
    Q_OBJECT

private slots:
    // Each row's first argument is the program name, so only the second one can name a document.
    // "one quote kept" shows that a path with only a leading quote comes back unchanged, and
    // "first only" shows that later arguments are ignored.
    void commandLineArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{u"Zanthe"_s} << QString();
        QTest::newRow("plain") << QStringList{u"Zanthe"_s, u"/home/张/干部.tvx"_s}
                               << u"/home/张/干部.tvx"_s;
        QTest::newRow("quoted") << QStringList{u"Zanthe"_s, u"\"/d/a b.tvx\""_s} << u"/d/a b.tvx"_s;
        QTest::newRow("one quote kept")
            << QStringList{u"Zanthe"_s, u"\"/d/a.tvx"_s} << u"\"/d/a.tvx"_s;
        QTest::newRow("first only")
            << QStringList{u"Zanthe"_s, u"/a.tvx"_s, u"/b.tvx"_s} << u"/a.tvx"_s;
    }
    void commandLineArgument()
    {
        QFETCH(QStringList, arguments);
        // QTEST compares the result with the row's "expected" column. With only the program name
        // given, as in "none", an empty QString is expected.
        QTEST(Lifecycle::pathFromArguments(arguments), "expected");
    }

    void commandLineOpensTheDocument()
    {
        // The name holds a space and non-ASCII characters, which the start-up path must carry
        // through unchanged.
        const QString file = makeDocument(u"干部 名单.tvx"_s, u"李四"_s);
        MainWindow &window = started(file);
        QCOMPARE(window.documents()->path(), file);
        QCOMPARE(window.sources()->fieldText(0), u"李四"_s);
        // The path may reach status field 2 after started() returns, so QTRY_COMPARE polls until
        // it appears.
        QTRY_COMPARE(statusOf(window, 2), file);
    }

    void missingCommandLineFileLeavesNoDocument()
    {
        MainWindow &window = started(path(u"没有.tvx"_s));
        QCOMPARE(balloon(), u"错误，指定的文件不存在！"_s);
        // With no document open, only buttons 0, 1 and 14 stay shown.
        QCOMPARE(shownToolButtons(window), QList<int>({0, 1, 14}));
        QVERIFY(!mainMenuEnabled(window, u"key保存"_s));
        // The failed open must not create the missing file.
        QVERIFY(!QFileInfo::exists(path(u"没有.tvx"_s)));
    }

    void badDocumentGivesFormatMessageAndNewDocument_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a document") << u"text"_s;
        QTest::newRow("missing table") << u"DROP TABLE \"主表辅助1\""_s;
        QTest::newRow("empty main table") << u"DELETE FROM \"主表\""_s;
    }
    void badDocumentGivesFormatMessageAndNewDocument()
    {
        QFETCH(QString, damage);
        const QString file = makeDocument(u"坏.tvx"_s, u"王五"_s);
        // The "text" row replaces the whole file with plain text. The other rows run SQL through
        // RawFile, so the file stays a database but loses a table or all rows of 主表.
        if (damage == u"text"_s) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write("not a document");
        } else {
            QVERIFY(RawFile(file).exec(damage));
        }
        // The hash is taken after the damage, so an equal hash afterwards proves that the failed
        // open wrote nothing back.
        const QByteArray before = TestDocuments::fileHash(file);
        MainWindow &window = started(file);
        QVERIFY(balloon().startsWith(u"文件格式不对，本软件无法处理！"_s));
        QCOMPARE(window.documents()->path(), Documents::unnamedPath());
        QVERIFY(!window.documents()->noDocument());
        QVERIFY(window.sources()->isOpen());
        QCOMPARE(TestDocuments::fileHash(file), before);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
