// Start-up and shutdown in the real main window: the settings a first and a
// later start leave, the document a start opens or rescues, and the goodbye
// with the question about unsaved changes. Each test gets its own
// application directory and settings.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/UiNames.h"
#include "gui/commands/AppMenus.h"
#include "gui/assistant/Assistant.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"
#include "gui/frame/LeftPane.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "logic/base/Settings.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using TestDocuments::firstName;
using TestDocuments::RawFile;

// Every test runs against its own application directory and settings, so settings written before
// started() are exactly what that start reads.
class TestLifecycle : public WindowTest
{
    Q_OBJECT

private slots:
    void firstStartWritesTheSettings()
    {
        MainWindow &window = started();
        const auto expected = Lifecycle::firstRunSettings();
        // The first start writes ten settings with the marker 初始化 last; each is read back from the
        // store, and with no recent documents the four pane labels show [空].
        QCOMPARE(expected.size(), 10);
        QCOMPARE(expected.last().first, u"初始化"_s);
        for (const auto &[key, value] : expected)
            QCOMPARE(Settings::read(key), value);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(window.leftPane()->label(k)->text(), u"[空]"_s);
    }

    void laterStartKeepsTheSettings()
    {
        // The marker 完成 tells the start that an earlier start finished, so the stored values stay
        // and no missing key such as Word is added.
        Settings::write(u"初始化"_s, u"完成"_s);
        Settings::write(u"文件1"_s, u"D:\\资料\\干部.tvx"_s);
        Settings::write(u"文件2"_s, u"/home/张/名单.tvx"_s);
        Settings::write(u"PL"_s, u"1.5"_s);
        MainWindow &window = started();
        QCOMPARE(Settings::read(u"文件1"_s), u"D:\\资料\\干部.tvx"_s);
        QCOMPARE(Settings::read(u"PL"_s), u"1.5"_s);
        QCOMPARE(Settings::read(u"Word"_s), QString());
        // A recent document's label is its file name without folder or extension, for a backslash
        // path (D:\资料\干部.tvx gives 干部) as well as a slash path (名单).
        QCOMPARE(window.leftPane()->label(1)->text(), u"干部"_s);
        QCOMPARE(window.leftPane()->label(2)->text(), u"名单"_s);
        QCOMPARE(window.leftPane()->label(3)->text(), u"[空]"_s);
    }

    void damagedMarkerRewritesTheSettings()
    {
        // Any marker other than exactly 完成, here 完成了, counts as damaged: the first-run values are
        // written again, so 文件1 goes back to [空] and the marker to 完成.
        Settings::write(u"初始化"_s, u"完成了"_s);
        Settings::write(u"文件1"_s, u"/x/a.tvx"_s);
        started();
        QCOMPARE(Settings::read(u"文件1"_s), u"[空]"_s);
        QCOMPARE(Settings::read(u"初始化"_s), u"完成"_s);
    }

    void startsWithANewDocument()
    {
        MainWindow &window = started();
        QCOMPARE(window.documents()->path(), Documents::unnamedPath());
        QVERIFY(!window.documents()->modified());
        QVERIFY(window.documents()->saveAborted());
        QVERIFY(QFileInfo::exists(Documents::workingCopyPath()));
        QCOMPARE(statusOf(window, 1), u"就绪。"_s);
        // The status fields for the document and the clock are filled after start-up returns,
        // hence the waits; the ready text is already there.
        QTRY_COMPARE(statusOf(window, 2), u"新建的未命名文档"_s);
        QTRY_VERIFY(statusOf(window, 0).contains(u"年"_s));
    }

    void rescueAfterImproperShutdown()
    {
        // A working copy left over from a previous run stands for a shutdown that did not finish;
        // though the start asks for other, the rescued name 挽救者 is copied to the unnamed document
        // and shown as modified.
        const QString working = Documents::workingCopyPath();
        TestDocuments::copyBlank(working);
        RawFile(working).exec(u"UPDATE \"主表\" SET \"姓名\" = '挽救者'"_s);
        const QString other = makeDocument(u"其他.tvx"_s, u"别人"_s);
        MainWindow &window = started(other);
        QCOMPARE(firstName(Documents::unnamedPath()), u"挽救者"_s);
        QCOMPARE(window.sources()->fieldText(0), u"挽救者"_s);
        QVERIFY(balloon().startsWith(u"我检测到您（或您的计算机程序）对本软件进行了非法关闭"_s));
        QVERIFY(window.documents()->modified());
        QCOMPARE(window.documents()->path(), Documents::unnamedPath());
        // The clock keeps the rescue note in the document field.
        QTRY_VERIFY(statusOf(window, 0).contains(u"年"_s));
        QCOMPARE(statusOf(window, 2), u"挽救的文档，建议立即保存。"_s);
    }

    void closeWithoutChanges()
    {
        MainWindow &window = started();
        // close() returns false because the first close is refused while the goodbye runs; the
        // exit is allowed only later, with the working and temporary copies gone and the unnamed
        // document kept.
        QVERIFY(!window.close());
        QCOMPARE(balloon(), u"下次再见!"_s);
        QVERIFY(window.lifecycle()->closing());
        QTRY_VERIFY(window.lifecycle()->exitAllowed());
        QVERIFY(!window.isVisible());
        QVERIFY(!QFileInfo::exists(Documents::workingCopyPath()));
        QVERIFY(!QFileInfo::exists(Documents::temporaryCopyPath()));
        QVERIFY(QFileInfo::exists(Documents::unnamedPath()));
    }

    void closeWithChangesNoDiscards()
    {
        const QString file = makeDocument(u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        changeFirstName(u"新名"_s);
        QVERIFY(!window.close());
        QCOMPARE(balloon(), u"是否保存对"_s + file + u"所做的更改?"_s);
        QVERIFY(!window.background()->isEnabled());
        QCOMPARE(statusOf(window, 1), u"助手正在等待回答问题。"_s);
        // Answer 1 is No: the change is dropped, the file keeps 原名, and the file becomes 文件1.
        answer(1);
        QTRY_VERIFY(window.lifecycle()->exitAllowed());
        QCOMPARE(firstName(file), u"原名"_s);
        QVERIFY(!QFileInfo::exists(Documents::workingCopyPath()));
        // The document left is the newest recent document.
        QCOMPARE(Settings::read(u"文件1"_s), file);
    }

    void closeWithChangesYesSavesThenExits()
    {
        const QString file = makeDocument(u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        changeFirstName(u"新名"_s);
        // The goodbye stays up only until the scaled balloon reset: every text
        // the balloon shows is kept, so a busy machine cannot miss it.
        QStringList said;
        connect(window.assistant()->help(), &QTextEdit::textChanged, this,
                [&] { said << balloon(); });
        window.close();
        // Answer 0 is Yes: the document is saved with 新名 before the exit is allowed.
        answer(0);
        QTRY_VERIFY(said.contains(u"下次再见！"_s));
        QTRY_COMPARE(statusOf(window, 1), u"正在关闭..."_s);
        QCOMPARE(firstName(file), u"新名"_s);
        QTRY_VERIFY(window.lifecycle()->exitAllowed());
    }

    // Nothing can be typed once the goodbye has begun.
    void shutdownLocksEditing()
    {
        MainWindow &window = started();
        QVERIFY(window.workArea()->isEnabled());
        window.close();
        QVERIFY(window.lifecycle()->closing());
        QVERIFY(!window.workArea()->isEnabled());
        QVERIFY(!window.dataEdit()->form()->editors[0]->isEnabled());
    }

    // 退出 checks the person on show; a close the program is asked for does not.
    void closeChecksThePersonOnlyForExit()
    {
        MainWindow &window = started();
        // Typing M into editor 1 gives a value that fails the check. 退出 from the main menu shows
        // the error and neither asks nor starts closing, while close() skips that check and asks
        // 是否更改.
        EditorInput::type(window.dataEdit()->form()->editors[1], u"M"_s);
        const QString message = u"性别字段填写错误，请填写“男”或者“女”"_s;
        window.assistant()->setBalloonText(QString());
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key退出"_s));
        QCOMPARE(balloon(), message);
        QVERIFY(!window.assistant()->answersShown());
        QVERIFY(!window.lifecycle()->closing());
        QVERIFY(!window.close());
        QVERIFY(window.assistant()->answersShown());
        QCOMPARE(window.assistant()->pendingQuestion(), Question::是否更改);
    }
};

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
