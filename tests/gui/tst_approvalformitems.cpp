// An imported exchange file on the approval form: each item the national
// form has a cell for is in that cell of the page the report writes.

#include "WindowTest.h"
#include "gui/application/ReportMaker.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "logic/exchange/Lrmx.h"

#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

class TestApprovalFormItems : public WindowTest
{
    Q_OBJECT

private:
    // Dereferences the session's window, so it is only usable after m_session.started() has run in
    // the same test.
    MainWindow &window() { return *m_session.window; }

    bool fileMenu(const QString &key)
    {
        PopupMenu *menu = window().menus()->mainMenu;
        const int index = menu->indexOfKey(key);
        // An index of zero or below counts as not found, like a disabled action; nothing is
        // clicked then, and the false return lets the caller's QVERIFY fail.
        if (index <= 0 || !menu->action(index)->isEnabled())
            return false;
        // The pick goes through the commands object by index, the same way a click on the real
        // menu does.
        window().commands()->mainMenuClicked(index);
        return true;
    }

    static QString writtenPage()
    {
        // Reads the page file the report writes at ReportMaker::pagePath(); if that file cannot be
        // opened, an empty string comes back, so a polling check simply keeps waiting.
        QFile page(ReportMaker::pagePath());
        if (!page.open(QIODevice::ReadOnly))
            return QString();
        // The page's bytes are decoded as GB18030, so the Chinese labels compared below match.
        QStringDecoder decode("GB18030");
        return decode(page.readAll());
    }

    // The cell that follows the cell holding label on the page.
    static QString cellAfter(const QString &page, const QString &label)
    {
        // Only the first match of label counts; callers that need a later match pass a page
        // already cut at an earlier marker.
        const qsizetype at = page.indexOf(label);
        if (at < 0)
            return u"(no label %1)"_s.arg(label);
        // Returns from the next "<td" after the label up to, but not including, its "</td>": for
        // the full-time label this is <td colspan="2">大学<br>文学学士.
        const qsizetype start = page.indexOf(u"<td"_s, at + label.size());
        return page.mid(start, page.indexOf(u"</td>"_s, start) - start);
    }

private slots:
    // The person on show goes out with their items as every person does.
    void theCurrentPersonIsExportedWithTheItems()
    {
        m_session.started();
        // The import's file dialog takes this queued list of paths instead of waiting for a user.
        m_session.dialogs->manyAnswers
            << QStringList{QStringLiteral(ZANTHE_TESTDATA "/lrmx/周建国.lrmx")};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QTemporaryDir folder;
        // The export asks for a choice and then a folder; the queued answers pick the first choice
        // and the temporary folder, which is removed when the test ends.
        m_session.dialogs->choiceAnswers << 0;
        m_session.dialogs->folderAnswers << folder.path();
        QVERIFY(fileMenu(u"key导出交换文件"_s));
        // The export names the file after the person, so the written file is read back under that
        // name.
        const Lrmx::ReadResult read = Lrmx::readFile(folder.filePath(u"周建国.lrmx"_s));
        QVERIFY(read.form);
        QCOMPARE(read.form->fields.value(u"ShenFenZheng"_s), u"330102196305120014"_s);
        QCOMPARE(read.form->fields.value(u"ZaiZhiJiaoYu_XueLi"_s), u"研究生"_s);
        QCOMPARE(read.form->fields.value(u"TianBiaoRen"_s), u"李文"_s);
        QCOMPARE(read.form->fields.value(u"JiSuanNianLingShiJian"_s), u"20240301"_s);
        QCOMPARE(read.form->family.size(), 7);
    }

    void theImportedItemsStandInTheirCells()
    {
        m_session.started();
        m_session.dialogs->manyAnswers
            << QStringList{QStringLiteral(ZANTHE_TESTDATA "/lrmx/周建国.lrmx")};
        QVERIFY(fileMenu(u"key导入交换文件"_s));

        // Removing the old page means the wait below can only succeed on a page written after this
        // view switch.
        QFile::remove(ReportMaker::pagePath());
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        // Polls for up to 30 seconds until the written page holds the imported person's name.
        QTRY_VERIFY_WITH_TIMEOUT(writtenPage().contains(u"周建国"_s), 30000);
        const QString page = writtenPage();
        QVERIFY2(page.contains(u"干部任免审批表"_s), qPrintable(page.left(400)));

        QCOMPARE(cellAfter(page, u"<td>专业技<br>术职务</td>"_s),
                 u"<td colspan=\"2\">中学高级教师"_s);
        const QString fullTime = u"<td>全日制<br>教&nbsp;&nbsp;育</td>"_s;
        QCOMPARE(cellAfter(page, fullTime), u"<td colspan=\"2\">大学<br>文学学士"_s);
        const QString inService = u"<td>在&nbsp;&nbsp;职<br>教&nbsp;&nbsp;育</td>"_s;
        QCOMPARE(cellAfter(page, inService), u"<td colspan=\"2\">研究生<br>教育学硕士"_s);
        // The label 系及专业 appears once for each education row, and cellAfter finds only the first
        // one, so the page is cut at each row to reach the cell that belongs to it.
        const QString afterInService = page.mid(page.indexOf(inService));
        QCOMPARE(cellAfter(afterInService, u"系及专业</td>"_s),
                 u"<td colspan=\"2\">浙江师范大学教育管理专业<br>"_s);
        const QString afterFullTime = page.mid(page.indexOf(fullTime));
        QCOMPARE(cellAfter(afterFullTime, u"系及专业</td>"_s),
                 u"<td colspan=\"2\">杭州大学中文系汉语言文学专业"_s);
    }
};

QTEST_MAIN(TestApprovalFormItems)
#include "tst_approvalformitems.moc"
