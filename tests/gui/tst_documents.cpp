// Documents in the real main window: New, open, save and Save As with the
// questions they ask, the deferred New or exit after a save, and the
// temporary copy; and what happens when files fail: a working copy another
// program holds during a save, a full disk during New, open, save and the
// rescue, an unnamed document that cannot take the rescued work, a document
// that cannot be written. Whatever fails, the user's work stays in the form
// and in the working copy, and the balloon says what happened.

#include "EditorInput.h"
#include "ReadOnlyMount.h"
#include "WindowTest.h"
#include "gui/application/ReportMaker.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/MainWindow.h"
#include "logic/base/Settings.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;
using TestDocuments::entries;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

const QString SaveAsFailed = u"错误，保存失败！"_s;
const QString PreviousKept = u"您原来的文档仍然打开着，没有任何改变。"_s;

} // namespace

class TestDocumentSteps : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    FieldEditor *nameEditor() { return window().dataEdit()->form()->editors[0]; }

    // Save As through the scripted dialog, as the menu item starts it.
    void saveAs(const QString &target)
    {
        m_session.dialogs->choose(target);
        window().documents()->liftSaveHold();
        window().documents()->saving().saveAs();
    }

private slots:
    void cleanup()
    {
        DocumentFiles::failWrite(0);
        m_session.end();
    }

    // Another program holds the working copy: "exclusive" keeps the typed
    // name from being stored at all, "reader" lets it be stored but not
    // committed. Either way the save fails, and once the other program lets
    // go the next save carries the name.
    void lockedWorkingCopyFailsTheSave_data()
    {
        QTest::addColumn<bool>("viaSaveAs");
        QTest::addColumn<QString>("lock");
        QTest::newRow("save, exclusive") << false << u"BEGIN EXCLUSIVE"_s;
        QTest::newRow("save, reader") << false << u"BEGIN"_s;
        QTest::newRow("save as, exclusive") << true << u"BEGIN EXCLUSIVE"_s;
        QTest::newRow("save as, reader") << true << u"BEGIN"_s;
    }
    void lockedWorkingCopyFailsTheSave()
    {
        QFETCH(bool, viaSaveAs);
        QFETCH(QString, lock);
        const QString file = m_session.makeDocument(u"档案.tvx"_s, u"原名"_s);
        const QString target = viaSaveAs ? path(u"另存.tvx"_s) : file;
        MainWindow &w = m_session.started(file);
        const QByteArray before = TestDocuments::fileHash(file);
        const QStringList folderBefore = entries(m_session.dir->path());
        {
            RawFile other(Documents::workingCopyPath());
            QVERIFY(other.exec(lock));
            QVERIFY(other.value(u"SELECT count(*) FROM \"主表\""_s).isValid());
            EditorInput::retype(nameEditor(), u"新名"_s);
            QVERIFY(w.documents()->modified());
            if (viaSaveAs) {
                saveAs(target);
                QVERIFY2(balloon().startsWith(SaveAsFailed), qPrintable(balloon()));
                QVERIFY(w.documents()->saveAborted());
            } else {
                w.documents()->saving().save();
                QCOMPARE(balloon(), u"保存失败！"_s);
            }
            QVERIFY(w.documents()->modified());
            QCOMPARE(w.documents()->path(), file);
            QCOMPARE(TestDocuments::fileHash(file), before);
            QCOMPARE(entries(m_session.dir->path()), folderBefore);
            QCOMPARE(nameEditor()->fieldText(), u"新名"_s);
            QCOMPARE(w.sources()->fieldText(0), u"新名"_s);
        }
        if (viaSaveAs) {
            saveAs(target);
            QCOMPARE(w.documents()->path(), target);
            QCOMPARE(firstName(file), u"原名"_s);
        } else {
            w.documents()->saving().save();
        }
        QCOMPARE(firstName(target), u"新名"_s);
        QVERIFY(!w.documents()->modified());
    }

    // A full disk at each step that writes a file: the document that was
    // open stays open, with its edits, and the balloon says what failed.
    void fullDiskKeepsTheOpenDocument_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("failingWrite");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << u"new"_s << 1 << u"错误，新建文档失败！"_s;
        QTest::newRow("new, second file") << u"new"_s << 2 << u"错误，新建文档失败！"_s;
        QTest::newRow("open given file") << u"open given"_s << 1 << u"错误，打开文件失败！"_s;
        QTest::newRow("open through dialog") << u"open dialog"_s << 1 << u"错误，打开文件失败！"_s;
        QTest::newRow("save") << u"save"_s << 1 << u"保存失败！"_s;
        QTest::newRow("save as") << u"save as"_s << 1 << SaveAsFailed;
    }
    void fullDiskKeepsTheOpenDocument()
    {
        QFETCH(QString, step);
        QFETCH(int, failingWrite);
        QFETCH(QString, message);
        const QString a = m_session.makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString b = m_session.makeDocument(u"乙.tvx"_s, u"乙"_s);
        MainWindow &w = m_session.started(a);
        const bool edited = step.startsWith(u"save"_s);
        if (edited)
            EditorInput::retype(nameEditor(), u"甲改"_s);
        const QString shown = edited ? u"甲改"_s : u"甲"_s;
        const QByteArray before = TestDocuments::fileHash(a);
        const QStringList folderBefore = entries(m_session.dir->path());
        const QStringList appBefore = entries(AppDir::path());

        DocumentFiles::failWrite(failingWrite);
        if (step == u"new"_s) {
            w.documents()->newDocument();
        } else if (step == u"open given"_s) {
            w.documents()->openFile(b);
        } else if (step == u"open dialog"_s) {
            m_session.dialogs->choose(b);
            w.documents()->openThroughDialog();
        } else if (step == u"save"_s) {
            w.documents()->saving().save();
        } else {
            saveAs(path(u"丙.tvx"_s));
        }
        QVERIFY2(balloon().startsWith(message), qPrintable(balloon()));
        if (!edited)
            QVERIFY2(balloon().endsWith(PreviousKept), qPrintable(balloon()));
        QCOMPARE(w.documents()->path(), a);
        QVERIFY(!w.documents()->noDocument());
        QCOMPARE(w.documents()->modified(), edited);
        QCOMPARE(nameEditor()->fieldText(), shown);
        QCOMPARE(w.sources()->fieldText(0), shown);
        QCOMPARE(TestDocuments::fileHash(a), before);
        QCOMPARE(entries(m_session.dir->path()), folderBefore);
        QCOMPARE(entries(AppDir::path()), appBefore);
        QCOMPARE(firstName(Documents::workingCopyPath()), shown);

        // With room on the disk again the same step works.
        if (step == u"new"_s) {
            w.documents()->newDocument();
            QCOMPARE(w.documents()->path(), Documents::unnamedPath());
            QCOMPARE(nameEditor()->fieldText(), QString());
        } else if (step.startsWith(u"open"_s)) {
            w.documents()->openFile(b);
            QCOMPARE(w.documents()->path(), b);
            QCOMPARE(nameEditor()->fieldText(), u"乙"_s);
        } else if (step == u"save"_s) {
            w.documents()->saving().save();
            QCOMPARE(firstName(a), u"甲改"_s);
        } else {
            saveAs(path(u"丙.tvx"_s));
            QCOMPARE(firstName(path(u"丙.tvx"_s)), u"甲改"_s);
        }
    }

    // No room for the first New at start-up: no document, said so, and New
    // works once there is room.
    void fullDiskAtStartLeavesNoDocument()
    {
        DocumentFiles::failWrite(1);
        MainWindow &w = m_session.started();
        QVERIFY(w.documents()->noDocument());
        QVERIFY2(balloon().startsWith(u"错误，新建文档失败！"_s), qPrintable(balloon()));
        QVERIFY(!balloon().endsWith(PreviousKept));
        QVERIFY(!QFileInfo::exists(Documents::workingCopyPath()));
        QVERIFY(!QFileInfo::exists(Documents::unnamedPath()));
        w.documents()->newDocument();
        QVERIFY(!w.documents()->noDocument());
        QCOMPARE(w.documents()->path(), Documents::unnamedPath());
        QVERIFY(w.sources()->isOpen());
    }

    // The rescued work is never lost to a failing write, and an older
    // unnamed document is never opened over it.
    void rescueKeepsTheWork_data()
    {
        QTest::addColumn<QString>("unnamed");
        QTest::addColumn<int>("failingWrite");
        QTest::addColumn<bool>("copied");
        QTest::newRow("unnamed document is a folder") << u"folder"_s << 0 << false;
        QTest::newRow("full disk") << u"older"_s << 1 << false;
        QTest::newRow("full disk opening the copy") << u"older"_s << 2 << true;
    }
    void rescueKeepsTheWork()
    {
        QFETCH(QString, unnamed);
        QFETCH(int, failingWrite);
        QFETCH(bool, copied);
        const QString working = Documents::workingCopyPath();
        const QString unnamedPath = Documents::unnamedPath();
        QVERIFY(TestDocuments::copyBlank(working));
        QVERIFY(RawFile(working).exec(u"UPDATE \"主表\" SET \"姓名\" = '挽救者'"_s));
        if (unnamed == u"folder"_s) {
            QVERIFY(QDir().mkpath(unnamedPath));
        } else {
            QVERIFY(TestDocuments::copyBlank(unnamedPath));
            QVERIFY(RawFile(unnamedPath).exec(u"UPDATE \"主表\" SET \"姓名\" = '更早的'"_s));
        }
        DocumentFiles::failWrite(failingWrite);
        MainWindow &w = m_session.started();

        QCOMPARE(nameEditor()->fieldText(), u"挽救者"_s);
        QCOMPARE(w.sources()->fieldText(0), u"挽救者"_s);
        QCOMPARE(firstName(working), u"挽救者"_s);
        QVERIFY(w.documents()->modified());
        QVERIFY(!w.documents()->noDocument());
        QCOMPARE(w.documents()->path(), unnamedPath);
        if (copied) {
            QVERIFY(balloon().startsWith(u"我检测到您（或您的计算机程序）对本软件进行了非法关闭，"
                                         u"为安全起见"_s));
            QCOMPARE(firstName(unnamedPath), u"挽救者"_s);
        } else {
            QVERIFY2(balloon().contains(u"挽救的文档无法写入“未命名.tvx”"_s),
                     qPrintable(balloon()));
            if (unnamed == u"folder"_s)
                QVERIFY(QFileInfo(unnamedPath).isDir());
            else
                QCOMPARE(firstName(unnamedPath), u"更早的"_s);
        }
        // Saved under a name of its own, the rescued work is safe.
        const QString target = path(u"挽救.tvx"_s);
        saveAs(target);
        QCOMPARE(firstName(target), u"挽救者"_s);
        QCOMPARE(w.documents()->path(), target);
        QVERIFY(!w.documents()->modified());
    }

    void unbindableBlankDocumentStopsNew()
    {
        QFile blank(Documents::blankPath());
        QVERIFY(blank.open(QIODevice::WriteOnly | QIODevice::Truncate));
        blank.write("broken");
        blank.close();
        MainWindow &window = started();
        QVERIFY(window.documents()->noDocument());
        QVERIFY(balloon().startsWith(u"文件格式不对"_s));
        QTRY_COMPARE(statusOf(window, 2), u"没有打开文档。"_s);
        // Asking again gives the message again and ends.
        window.documents()->newDocument();
        QVERIFY(window.documents()->noDocument());
    }

    void saveOnNewDocumentOpensSaveAs()
    {
        MainWindow &window = started();
        const QString target = path(u"新档案.tvx"_s);
        changeFirstName(u"赵六"_s);
        m_dialogs->choose(target);
        window.documents()->liftSaveHold();
        window.commands()->toolbarClicked(2);
        QTRY_COMPARE(m_dialogs->requests.size(), 1);
        QCOMPARE(m_dialogs->requests[0].title, u"文件另存为"_s);
        QVERIFY(m_dialogs->requests[0].save);
        QCOMPARE(firstName(target), u"赵六"_s);
        QCOMPARE(window.documents()->path(), target);
        QVERIFY(!window.documents()->modified());
        // Recorded only when the user leaves it.
        QCOMPARE(Settings::read(u"文件1"_s), u"[空]"_s);
    }

    void saveAsOverExistingFile_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no asks again") << false;
    }
    void saveAsOverExistingFile()
    {
        QFETCH(bool, yes);
        MainWindow &window = started();
        const QString target = makeDocument(u"旧.tvx"_s, u"旧人"_s);
        changeFirstName(u"新人"_s);
        m_dialogs->choose(target);
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key另存为"_s));
        QCOMPARE(balloon(), u"原文件已经存在，请问是否覆盖？"_s);
        if (yes) {
            answer(0);
            QCOMPARE(balloon(), u"保存完毕。"_s);
            QCOMPARE(firstName(target), u"新人"_s);
            QCOMPARE(window.documents()->path(), target);
            QVERIFY(!window.documents()->modified());
        } else {
            answer(1);
            QCOMPARE(m_dialogs->requests.size(), 2);
            QCOMPARE(firstName(target), u"旧人"_s);
            QVERIFY(window.documents()->modified());
        }
    }

    void cancelledSaveAsHoldsFurtherSaveAs()
    {
        MainWindow &window = started();
        window.documents()->liftSaveHold();
        window.documents()->saving().saveAs();
        QCOMPARE(balloon(), u"已经取消了保存操作。"_s);
        QVERIFY(window.documents()->saveAborted());
        window.documents()->saving().saveAs();
        QCOMPARE(m_dialogs->requests.size(), 1);
        // Choosing 另存为 from the menu lifts the hold.
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key另存为"_s));
        QCOMPARE(m_dialogs->requests.size(), 2);
        // So does the pointer passing over the toolbar.
        QVERIFY(window.documents()->saveAborted());
        QTest::mouseMove(window.toolbar()->button(1));
        QTRY_VERIFY(!window.documents()->saveAborted());
    }

    void failedSaveKeepsOldFileAndChanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save, document file gone") << u"gone"_s;
        QTest::newRow("save, read-only document file") << u"read-only"_s;
        QTest::newRow("save as, folder cannot hold files") << u"save as"_s;
    }
    void failedSaveKeepsOldFileAndChanges()
    {
        QFETCH(QString, how);
        // The read-only document stands in a folder of its own, which can be
        // made read-only for the superuser too.
        const bool readOnly = how == u"read-only"_s;
        QVERIFY(QDir().mkpath(path(u"共享"_s)));
        const QString file = makeDocument(readOnly ? u"共享/档案.tvx"_s : u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        changeFirstName(u"新名"_s);
        const QByteArray before = TestDocuments::fileHash(file);
        if (how == u"gone"_s) {
            QVERIFY(QFile::rename(file, file + u".moved"_s));
            window.documents()->saving().save();
            QCOMPARE(balloon(), u"保存失败！"_s);
            QVERIFY(!QFileInfo::exists(file));
            QVERIFY(QFile::rename(file + u".moved"_s, file));
        } else if (readOnly) {
            QFile::setPermissions(file, QFile::ReadOwner);
            std::optional<ReadOnlyMount> share;
            if (QFileInfo(file).isWritable()) {
                share.emplace(path(u"共享"_s));
                if (!share->readOnly())
                    QSKIP(
                        "the superuser writes read-only files, and no read-only mount is possible");
            }
            window.documents()->saving().save();
            QCOMPARE(balloon(), u"保存失败！"_s);
        } else {
            // A path below a plain file can be written by nobody.
            const QString target = file + u"/新.tvx"_s;
            m_dialogs->choose(target);
            window.documents()->liftSaveHold();
            window.documents()->saving().saveAs();
            QVERIFY(balloon().startsWith(u"错误，保存失败！"_s));
            QVERIFY(window.documents()->saveAborted());
            QVERIFY(!QFileInfo::exists(target));
        }
        QVERIFY(window.documents()->modified());
        QCOMPARE(TestDocuments::fileHash(file), before);
        QCOMPARE(window.documents()->path(), file);
    }

    void failedOverwriteIsReported()
    {
        MainWindow &window = started();
        // A folder carrying a document's name exists but cannot be replaced.
        const QString target = path(u"文件夹.tvx"_s);
        QVERIFY(QDir().mkpath(target));
        changeFirstName(u"新人"_s);
        m_dialogs->choose(target);
        window.documents()->liftSaveHold();
        window.documents()->saving().saveAs();
        QCOMPARE(balloon(), u"原文件已经存在，请问是否覆盖？"_s);
        answer(0);
        QVERIFY(balloon().startsWith(u"错误，保存失败！"_s));
        QVERIFY(window.documents()->modified());
        QCOMPARE(window.documents()->path(), Documents::unnamedPath());
        QVERIFY(QFileInfo(target).isDir());
    }

    void openThroughDialogAsksAboutChanges()
    {
        const QString a = makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString b = makeDocument(u"乙.tvx"_s, u"乙"_s);
        MainWindow &window = started(a);
        changeFirstName(u"改"_s);
        m_dialogs->choose(b);
        QTest::mouseClick(window.leftPane()->label(0), Qt::LeftButton);
        QCOMPARE(balloon(), u"是否保存对"_s + a + u"所做的更改?"_s);
        answer(1);
        QCOMPARE(m_dialogs->requests.last().title, u"打开MarquellTavrin文件"_s);
        QCOMPARE(window.documents()->path(), b);
        QCOMPARE(window.sources()->fieldText(0), u"乙"_s);
        QCOMPARE(firstName(a), u"甲"_s);
        QVERIFY(!window.documents()->modified());
    }

    void deferredNewAfterSave()
    {
        const QString file = makeDocument(u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        changeFirstName(u"存了再新建"_s);
        window.commands()->toolbarClicked(0);
        answer(0);
        QVERIFY(window.documents()->saving().waitingForSave());
        QTRY_COMPARE(window.documents()->path(), Documents::unnamedPath());
        QCOMPARE(firstName(file), u"存了再新建"_s);
        QVERIFY(!window.documents()->saving().waitingForSave());
        QTRY_COMPARE(statusOf(window, 1), u"就绪。"_s);
    }

    // Yes to saving the changes before an open: the edits reach the open
    // document first, then the other document opens.
    void deferredOpenAfterSave_data()
    {
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("given file") << false;
        QTest::newRow("through the dialog") << true;
    }
    void deferredOpenAfterSave()
    {
        QFETCH(bool, throughDialog);
        const QString a = makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString b = makeDocument(u"乙.tvx"_s, u"乙"_s);
        MainWindow &window = started(a);
        changeFirstName(u"甲改"_s);
        if (throughDialog) {
            m_dialogs->choose(b);
            window.documents()->openThroughDialog();
        } else {
            window.documents()->openFile(b);
        }
        answer(0);
        QVERIFY(window.documents()->saving().waitingForSave());
        QCOMPARE(window.documents()->path(), a);
        QTRY_COMPARE(window.documents()->path(), b);
        QCOMPARE(firstName(a), u"甲改"_s);
        QCOMPARE(window.sources()->fieldText(0), u"乙"_s);
        QVERIFY(!window.documents()->modified());
        QVERIFY(!window.documents()->saving().waitingForSave());
        QCOMPARE(m_dialogs->requests.size(), throughDialog ? 1 : 0);
        QTRY_COMPARE(statusOf(window, 1), u"就绪。"_s);
    }

    // A change made after the save but before the action that waited for it
    // goes on: the action waits for the next save, so the change is neither
    // dropped by the exit nor asked about again by New.
    void changeAfterTheSaveWaitsForTheNextSave_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("exit") << true;
        QTest::newRow("new") << false;
    }
    void changeAfterTheSaveWaitsForTheNextSave()
    {
        QFETCH(bool, exit);
        const QString file = makeDocument(u"档案.tvx"_s, u"原名"_s);
        MainWindow &window = started(file);
        changeFirstName(u"第一次"_s);
        QMetaObject::Connection changeOnSave =
            connect(window.documents(), &Documents::statusChanged, this, [&](const QString &text) {
                if (text != u"文档已经保存。"_s)
                    return;
                disconnect(changeOnSave);
                changeFirstName(u"第二次"_s);
            });
        if (exit)
            window.close();
        else
            window.commands()->toolbarClicked(ToolButton::New);
        answer(0);
        QTRY_COMPARE(firstName(file), u"第一次"_s);
        // The action's turn comes and goes.
        QCoreApplication::processEvents();
        QVERIFY(window.documents()->saving().waitingForSave());
        QVERIFY(window.documents()->modified());
        QVERIFY(!window.lifecycle()->closing());
        QCOMPARE(window.documents()->path(), file);
        QVERIFY(window.assistant()->pendingQuestion().isEmpty());

        window.commands()->toolbarClicked(ToolButton::Save);
        QTRY_VERIFY(!window.documents()->saving().waitingForSave());
        QCOMPARE(firstName(file), u"第二次"_s);
        if (exit)
            QTRY_VERIFY(window.lifecycle()->exitAllowed());
        else
            QTRY_COMPARE(window.documents()->path(), Documents::unnamedPath());
    }

    // A cancelled Save As calls off what asked for the save: a later save
    // neither quits nor blanks the form nor opens another document.
    void cancelledSaveAsCallsOffTheDeferredAction_data()
    {
        QTest::addColumn<int>("toolButton");
        QTest::newRow("exit") << -1;
        QTest::newRow("new") << int(ToolButton::New);
    }
    void cancelledSaveAsCallsOffTheDeferredAction()
    {
        QFETCH(int, toolButton);
        MainWindow &window = started();
        // After the clock's first tick, so no later refill hides a lost name.
        QTRY_VERIFY(!window.dataEdit()->form()->positionLabel->text().isEmpty());
        changeFirstName(u"未命名的人"_s);
        if (toolButton < 0)
            window.close();
        else
            window.commands()->toolbarClicked(toolButton);
        answer(0);
        // The save of an unnamed document opens Save As; it is cancelled.
        QTRY_COMPARE(m_dialogs->requests.size(), 1);
        QCOMPARE(balloon(), u"已经取消了保存操作。"_s);
        QVERIFY(!window.documents()->saving().waitingForSave());
        // Saved later under a name, with Ctrl+S as much as with the menu.
        const QString target = path(u"后来.tvx"_s);
        m_dialogs->choose(target);
        window.commands()->toolbarClicked(ToolButton::Save);
        QTRY_COMPARE(window.documents()->path(), target);
        QCOMPARE(statusOf(window, 1), u"文档已经保存。"_s);
        QVERIFY(!window.documents()->saving().waitingForSave());
        QVERIFY(!window.lifecycle()->closing());
        QCOMPARE(window.dataEdit()->form()->editors[0]->fieldText(), u"未命名的人"_s);
        QCOMPARE(firstName(target), u"未命名的人"_s);
    }

    // On a new document a Save opens Save As at once, without the pointer
    // first passing over the toolbar.
    void saveOnAFreshNewDocumentAnswers()
    {
        MainWindow &window = started();
        QVERIFY(window.documents()->saveAborted());
        changeFirstName(u"新人"_s);
        const QString target = path(u"新.tvx"_s);
        m_dialogs->choose(target);
        window.commands()->toolbarClicked(ToolButton::Save);
        QTRY_COMPARE(m_dialogs->requests.size(), 1);
        QCOMPARE(firstName(target), u"新人"_s);
        QCOMPARE(statusOf(window, 1), u"文档已经保存。"_s);
    }

    void temporaryCopyBindsAndBack()
    {
        const QString file = makeDocument(u"三人.tvx"_s, u"甲"_s);
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            for (const QString &name : {u"乙"_s, u"丙"_s})
                QVERIFY(TestDocuments::addPerson(
                    sources, [&name](int i) { return i == 0 ? name : QString(); }));
            QVERIFY(sources.updateAll());
        }
        MainWindow &window = started(file);
        QCOMPARE(window.dataEdit()->navigator()->lastPosition(), 2);
        QVERIFY(DocumentFiles::replaceWithCopy(Documents::workingCopyPath(),
                                               Documents::temporaryCopyPath()));
        RawFile(Documents::temporaryCopyPath())
            .exec(u"DELETE FROM \"主表\" WHERE \"姓名\" = '乙'"_s);
        QVERIFY(window.documents()->BindTemporaryDatabase());
        QCOMPARE(window.reports()->lastPosition(), 1);
        QCOMPARE(window.sources()->databaseName(), Documents::temporaryCopyPath());
        QCOMPARE(window.sources()->fieldText(0), u"甲"_s);
        // The working copy is untouched and binds again as before.
        QVERIFY(window.documents()->BindWorkingDatabase());
        QCOMPARE(window.dataEdit()->navigator()->lastPosition(), 2);
    }
};

QTEST_MAIN(TestDocumentSteps)
#include "tst_documents.moc"
