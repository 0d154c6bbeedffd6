// The File menu's exchange files in the real main window: many .lrmx files
// read into the open document with a summary in the balloon and a result
// window that stays until it is closed, persons
// written out into a chosen folder, and an exchange file given to open
// joining the open document.

#include "FullDisk.h"
#include "WindowTest.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ExchangeCommands.h"
#include "gui/commands/ExternalPrograms.h"
#include "gui/commands/ImportResultWindow.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/PopupMenu.h"
#include "logic/base/Settings.h"
#include "logic/base/WholeFile.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/IdentityNumber.h"
#include "logic/records/LongText.h"
#include "logic/records/RecordSources.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(ZANTHE_TESTDATA "/lrmx/") + name;
}

} // namespace

class TestExchangeView : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    QString shownName() { return window().dataEdit()->form()->editors[0]->fieldText(); }
    int persons() { return window().sources()->count(); }

    ImportResultWindow *resultWindow()
    {
        return window().findChild<ImportResultWindow *>(u"导入结果"_s);
    }

    // The lines of the result list under the group of caption, as
    // "file|text".
    QStringList linesUnder(const QString &caption)
    {
        QStringList lines;
        const QTreeWidget *list = resultWindow()->list();
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem *group = list->topLevelItem(g);
            if (group->text(0) != caption)
                continue;
            for (int n = 0; n < group->childCount(); ++n)
                lines << group->child(n)->text(0) + u'|' + group->child(n)->text(1);
        }
        return lines;
    }

    // Runs a File menu item as a click on it does; false when it is disabled.
    bool fileMenu(const QString &key)
    {
        PopupMenu *menu = window().menus()->mainMenu;
        const int index = menu->indexOfKey(key);
        if (index <= 0 || !menu->action(index)->isEnabled())
            return false;
        window().commands()->mainMenuClicked(index);
        return true;
    }

private slots:
    void manyFilesJoinTheDocumentAndTheBalloonSaysWhatHappened()
    {
        MainWindow &w = m_session.started();
        m_session.dialogs->manyAnswers
            << QStringList{fixture(u"周建国.lrmx"_s), fixture(u"不是XML.lrmx"_s),
                           fixture(u"日期.lrmx"_s), fixture(u"带实体.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(m_session.dialogs->requests.last().title, u"导入任免审批表"_s);

        const QString said = m_session.balloon();
        QVERIFY2(said.startsWith(u"已导入2份任免审批表"_s), qPrintable(said));
        QVERIFY2(said.contains(u"2份未能导入"_s), qPrintable(said));
        QVERIFY(said.contains(u"不是XML.lrmx：不是正确的 XML 文件"_s));
        QVERIFY(said.contains(u"带实体.lrmx：文件带有文档类型声明"_s));
        // The whole résumé and the items with a place of their own take no
        // custom field.
        QVERIFY(!said.contains(u"自定义字段"_s));
        QVERIFY(!said.contains(u"身份证号"_s));
        QVERIFY(!said.contains(u"其他家庭成员"_s));

        // The new document's empty person took the first; the last is shown.
        QCOMPARE(persons(), 2);
        QCOMPARE(w.dataEdit()->navigator()->lastPosition(), 1);
        QCOMPARE(shownName(), u"吴小梅"_s);
        QCOMPARE(w.dataEdit()->form()->editors[2]->fieldText(), u"1983-5"_s);
        QVERIFY(w.documents()->modified());
        QVERIFY(!w.dataEdit()->navigator()->newPersonPending());

        // The usual save keeps them.
        const QString saved = m_session.path(u"导入.tvx"_s);
        m_session.dialogs->choose(saved);
        w.documents()->liftSaveHold();
        w.documents()->saving().saveAs();
        QTRY_COMPARE(TestDocuments::firstName(saved), u"周建国"_s);
        TestDocuments::RawFile raw(saved);
        for (const QString &table : {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(raw.value(u"SELECT COUNT(*) FROM \"%1\""_s.arg(table)).toInt(), 2);
        QCOMPARE(raw.value(u"SELECT \"自定义名称1\" FROM \"副表\""_s).toString(), QString());
        QCOMPARE(
            raw.value(u"SELECT \"身份证号\" FROM \"主表交换项目\" ORDER BY rowid"_s).toString(),
            u"330102196305120014"_s);
    }

    // Three files, one of them refused: the result stays on screen past the
    // balloon's reset until it is closed, names the refused file with its
    // reason and each change, and opens the report file.
    void severalFilesLeaveTheirResultOnScreen()
    {
        MainWindow &w = m_session.started();
        QList<QUrl> opened;
        w.externalPrograms()->openUrl = [&opened](const QUrl &url) {
            opened << url;
            return true;
        };
        m_session.dialogs->manyAnswers << QStringList{
            fixture(u"周建国.lrmx"_s), fixture(u"不是XML.lrmx"_s), fixture(u"日期不明.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        ImportResultWindow *result = resultWindow();
        QVERIFY(result);
        QTRY_VERIFY(result->isVisible());
        QCOMPARE(result->windowTitle(), u"导入任免审批表的结果"_s);
        QCOMPARE(result->heading()->text(), u"已导入2份任免审批表，添加在文档的末尾。"_s);
        QCOMPARE(persons(), 2);

        const QStringList refused = linesUnder(ImportResultWindow::refusedCaption(1));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().startsWith(u"不是XML.lrmx|不是正确的 XML 文件"_s),
                 qPrintable(refused.first()));
        const QTreeWidget *list = result->list();
        QCOMPARE(list->topLevelItemCount(), 2);
        const int changeCount = list->topLevelItem(1)->childCount();
        QVERIFY(changeCount > 0);
        const QStringList changes = linesUnder(ImportResultWindow::changedCaption(changeCount));
        QCOMPARE(changes.size(), changeCount);
        // 周建国's file comes in whole; the other has dates the form could
        // not take.
        QVERIFY2(changes.join(u'\n').contains(
                     u"日期不明.lrmx|填表时间“2024-3”不合“呈报日期”栏目的要求"_s),
                 qPrintable(changes.join(u'\n')));
        for (const QString &change : changes)
            QVERIFY2(change.startsWith(u"日期不明.lrmx|"_s), qPrintable(change));

        // The balloon's reset leaves the window alone.
        w.assistant()->findChild<QTimer *>(u"TimerHELP"_s)->start(1);
        QTRY_VERIFY(!w.assistant()->messageShowing());
        QVERIFY(result->isVisible());

        // The report file holds the whole list, and the button opens it.
        QFile report(ExchangeCommands::reportPath());
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(report.readAll());
        QVERIFY(written.startsWith(u"已导入2份任免审批表"_s));
        QVERIFY(written.contains(u"不是XML.lrmx：不是正确的 XML 文件"_s));
        QVERIFY(written.contains(u"填表时间“2024-3”不合“呈报日期”栏目的要求"_s));
        QVERIFY(result->openReportButton()->isEnabled());
        QTest::mouseClick(result->openReportButton(), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(ExchangeCommands::reportPath())});
        QVERIFY(result->isVisible());

        // Escape closes it, from the keyboard alone.
        result->activateWindow();
        QTRY_VERIFY(result->isActiveWindow());
        QTest::keyClick(result->list(), Qt::Key_Escape);
        QTRY_VERIFY(!resultWindow());
        QCOMPARE(persons(), 2);
    }

    // A report file that cannot be opened is said so; another import's
    // result takes the place of the one before.
    void aReportThatCannotBeOpenedIsSaid()
    {
        MainWindow &w = m_session.started();
        w.externalPrograms()->openUrl = [](const QUrl &) { return false; };
        const QStringList files{fixture(u"日期.lrmx"_s), fixture(u"日期.lrmx"_s)};
        m_session.dialogs->manyAnswers << files << files;
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QPointer<ImportResultWindow> first = resultWindow();
        QVERIFY(first);
        QCOMPARE(first->list()->topLevelItem(0)->text(0), u"所有文件都已导入，内容没有改动。"_s);
        QTest::mouseClick(first->openReportButton(), Qt::LeftButton);
        QCOMPARE(balloon(), u"无法打开报告文件“%1”。"_s.arg(
                                QDir::toNativeSeparators(ExchangeCommands::reportPath())));
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QTRY_VERIFY(!first);
        QCOMPARE(window().findChildren<ImportResultWindow *>().size(), 1);
        QCOMPARE(persons(), 4);
    }

    void aBadFileAloneChangesNothing()
    {
        MainWindow &w = m_session.started();
        QVERIFY(w.sources()->setFieldText(0, u"原有"_s));
        w.dataEdit()->navigator()->LoadCurrentRecord();
        m_session.dialogs->manyAnswers << QStringList{fixture(u"元素重复.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QVERIFY(m_session.balloon().startsWith(u"没有导入任何任免审批表。"_s));
        QVERIFY(m_session.balloon().contains(u"元素 XingMing 出现了不止一次"_s));
        // One file's result fits the balloon.
        QVERIFY(!resultWindow());
        QCOMPARE(persons(), 1);
        QCOMPARE(shownName(), u"原有"_s);

        // A cancelled dialog does nothing at all.
        const QString before = m_session.balloon();
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(m_session.balloon(), before);
        QCOMPARE(persons(), 1);
    }

    void aPersonBeingAddedIsSettledFirst()
    {
        MainWindow &w = m_session.started();
        QVERIFY(w.sources()->setFieldText(0, u"甲"_s));
        w.dataEdit()->navigator()->LoadCurrentRecord();
        // An empty new person is given up, not stored before the import.
        w.dataEdit()->navigator()->runCommand(RecordNavigator::Add);
        QVERIFY(w.dataEdit()->navigator()->newPersonPending());
        m_session.dialogs->manyAnswers << QStringList{fixture(u"日期.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(persons(), 2);
        QCOMPARE(shownName(), u"吴小梅"_s);
        // The record buttons follow: the last person has a previous one to go to.
        QVERIFY(w.dataEdit()->form()->barButtons[0]->isEnabled());
        QVERIFY(w.dataEdit()->form()->barButtons[5]->isEnabled());
        QVERIFY(!w.dataEdit()->form()->barButtons[1]->isEnabled());
        w.dataEdit()->navigator()->runCommand(RecordNavigator::Previous);
        QCOMPARE(shownName(), u"甲"_s);
    }

    // A received identity card number that fails its check is kept as it
    // came: the balloon says so, and the record check points it out.
    void aWrongIdentityNumberIsKeptAndFlagged()
    {
        MainWindow &w = m_session.started();
        Lrmx::Form form;
        form.fields[u"XingMing"_s] = u"郑海燕"_s;
        form.fields[u"ShenFenZheng"_s] = u"320106197112051234"_s;
        const QString file = m_session.path(u"校验码.lrmx"_s);
        QString error;
        QVERIFY2(WholeFile::write(file, Lrmx::write(form), &error), qPrintable(error));
        m_session.dialogs->manyAnswers << QStringList{file};
        QVERIFY(fileMenu(u"key导入交换文件"_s));

        const QString said = m_session.balloon();
        QVERIFY2(said.startsWith(u"已导入1份任免审批表"_s), qPrintable(said));
        QVERIFY2(said.contains(u"校验码.lrmx：身份证号“320106197112051234”不是正确的身份证号码，"
                               u"照原样导入，请核对"_s),
                 qPrintable(said));
        const int idEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);
        FieldEditor *box = w.dataEdit()->form()->editors[idEditor];
        QCOMPARE(box->fieldText(), u"320106197112051234"_s);
        QCOMPARE(w.sources()->itemText(ExchangeItems::IdNumber), u"320106197112051234"_s);
        QVERIFY(!w.dataEdit()->editing()->ValidateRecord());
        QVERIFY(box->isMarked());
        QCOMPARE(m_session.balloon(), IdentityNumber::message());
    }

    void personsGoOutAsFilesNamedAfterThem()
    {
        MainWindow &w = m_session.started();
        m_session.dialogs->manyAnswers << QStringList{
            fixture(u"周建国.lrmx"_s), fixture(u"日期.lrmx"_s), fixture(u"日期.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(persons(), 3);

        QTemporaryDir folder;
        m_session.dialogs->choiceAnswers << 1;
        m_session.dialogs->folderAnswers << folder.path();
        QVERIFY(fileMenu(u"key导出交换文件"_s));
        QCOMPARE(m_session.dialogs->choices.last().answers,
                 QStringList({u"当前人员"_s, u"全部人员"_s}));
        QVERIFY2(m_session.balloon().startsWith(u"已将3份任免审批表导出到"_s),
                 qPrintable(m_session.balloon()));
        QCOMPARE(TestDocuments::entries(folder.path()),
                 QStringList({u"吴小梅(2).lrmx"_s, u"吴小梅.lrmx"_s, u"周建国.lrmx"_s}));

        // The current person alone, beside the files already there.
        m_session.dialogs->choiceAnswers << 0;
        m_session.dialogs->folderAnswers << folder.path();
        QVERIFY(fileMenu(u"key导出交换文件"_s));
        QVERIFY(QFileInfo::exists(folder.filePath(u"吴小梅(3).lrmx"_s)));

        // Read back, the file gives the same person, the exchange items in their elements.
        const Lrmx::ReadResult read = Lrmx::readFile(folder.filePath(u"周建国.lrmx"_s));
        QVERIFY(read.form);
        QCOMPARE(read.form->fields.value(u"ShenFenZheng"_s), u"330102196305120014"_s);
        QCOMPARE(read.form->fields.value(u"ChuShengNianYue"_s), u"196305"_s);
        // The seventh member comes back after the six of the form.
        QCOMPARE(read.form->family.size(), 7);
        QCOMPARE(read.form->family[6].value(u"XingMing"_s), u"陈淑珍"_s);
        QCOMPARE(read.form->fields.value(u"TianBiaoRen"_s), u"李文"_s);
        QCOMPARE(read.form->fields.value(u"JiSuanNianLingShiJian"_s), u"20240301"_s);
        QCOMPARE(read.form->fields.value(u"ZhuanYeJiShuZhiWu"_s), u"中学高级教师"_s);
        QVERIFY(!read.form->photo.isEmpty());
        // A person without a date of their own has the ages counted to the day
        // of the export.
        const Lrmx::ReadResult dated = Lrmx::readFile(folder.filePath(u"吴小梅.lrmx"_s));
        QVERIFY(dated.form);
        QCOMPARE(dated.form->fields.value(u"JiSuanNianLingShiJian"_s),
                 QDate::currentDate().toString(u"yyyyMMdd"_s));
        m_session.dialogs->manyAnswers << QStringList{folder.filePath(u"周建国.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(persons(), 4);
        QCOMPARE(shownName(), u"周建国"_s);
        QCOMPARE(w.sources()->itemText(ExchangeItems::IdNumber), u"330102196305120014"_s);
        const QString resume = w.sources()->fieldText(20);
        // The résumé of 900 characters went out and came back whole.
        QCOMPARE(QString(resume).remove(u'\r').size(), 900);
        QVERIFY(resume.contains(u"第12中学教师、教研组长、年级主任\r\n1995.09"_s));
        w.dataEdit()->navigator()->runCommand(RecordNavigator::First);
        QCOMPARE(w.sources()->fieldText(20), resume);
    }

    void aFullDiskIsReportedAndLeavesNoEmptyFiles()
    {
        m_session.started();
        m_session.dialogs->manyAnswers << QStringList{
            fixture(u"周建国.lrmx"_s), fixture(u"日期.lrmx"_s), fixture(u"日期.lrmx"_s)};
        QVERIFY(fileMenu(u"key导入交换文件"_s));
        QCOMPARE(persons(), 3);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        QVERIFY(disk.fill());

        m_session.dialogs->choiceAnswers << 1;
        m_session.dialogs->folderAnswers << disk.folder();
        QVERIFY(fileMenu(u"key导出交换文件"_s));
        QVERIFY2(m_session.balloon().startsWith(u"已将0份任免审批表导出到"_s),
                 qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(u"3份未能写出"_s), qPrintable(m_session.balloon()));
        QCOMPARE(disk.files(), QStringList());
    }

    void anExchangeFileGivenToOpenJoinsTheOpenDocument()
    {
        MainWindow &w = m_session.started();
        const QString document = m_session.makeDocument(u"单位.tvx"_s, u"原有"_s);
        w.documents()->openFile(document);
        QCOMPARE(w.documents()->path(), document);
        const QString recent = Settings::read(u"文件1"_s);
        // Unsaved changes are no reason to ask: the document stays open.
        w.documents()->markModified();
        w.documents()->openFile(fixture(u"日期.lrmx"_s));
        QVERIFY(w.assistant()->pendingQuestion().isEmpty());
        QCOMPARE(w.documents()->path(), document);
        QCOMPARE(persons(), 2);
        QCOMPARE(shownName(), u"吴小梅"_s);
        QCOMPARE(Settings::read(u"文件1"_s), recent);
    }

    void anExchangeFileOnTheCommandLineStartsANewDocumentWithIt()
    {
        MainWindow &w = m_session.started(fixture(u"周建国.lrmx"_s));
        QCOMPARE(w.documents()->path(), Documents::unnamedPath());
        QCOMPARE(persons(), 1);
        QCOMPARE(shownName(), u"周建国"_s);
        QVERIFY(w.documents()->modified());
    }
};

QTEST_MAIN(TestExchangeView)
#include "tst_exchangeview.moc"
