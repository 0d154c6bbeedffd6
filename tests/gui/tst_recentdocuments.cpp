// The recent documents in the real main window: the document left goes to
// the top of the left pane's list, a document listed twice keeps one place,
// and an empty place opens nothing.

#include "WindowTest.h"
#include "gui/documents/Documents.h"
#include "gui/frame/LeftPane.h"
#include "gui/window/MainWindow.h"
#include "logic/base/Settings.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRecentDocuments : public WindowTest
{
    Q_OBJECT

private slots:
    void recentListOrderAndDuplicates()
    {
        const QString a = makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString b = makeDocument(u"乙.tvx"_s, u"乙"_s);
        MainWindow &window = started(a);
        window.documents()->openFile(b);
        QCOMPARE(Settings::read(u"文件1"_s), a);
        QCOMPARE(window.leftPane()->label(1)->text(), u"甲"_s);
        QTest::mouseClick(window.leftPane()->label(1), Qt::LeftButton);
        QCOMPARE(window.documents()->path(), a);
        QCOMPARE(Settings::read(u"文件1"_s), b);
        QCOMPARE(Settings::read(u"文件2"_s), a);
        QTest::mouseClick(window.leftPane()->label(2), Qt::LeftButton);
        QCOMPARE(window.documents()->path(), a);
        QCOMPARE(Settings::read(u"文件1"_s), a);
        QCOMPARE(Settings::read(u"文件2"_s), b);
        QCOMPARE(Settings::read(u"文件3"_s), a);
        QCOMPARE(window.leftPane()->label(3)->text(), u"甲"_s);
        // An empty slot does nothing.
        QCOMPARE(window.leftPane()->label(4)->text(), u"[空]"_s);
        QTest::mouseClick(window.leftPane()->label(4), Qt::LeftButton);
        QCOMPARE(window.documents()->path(), a);
    }
};

QTEST_MAIN(TestRecentDocuments)
#include "tst_recentdocuments.moc"
