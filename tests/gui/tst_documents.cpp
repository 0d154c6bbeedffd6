// Documents in the real main window when files fail: a working copy another
// program holds during a save, a full disk during New, open, save and the
// rescue, an unnamed document that cannot take the rescued work. Whatever
// fails, the user's work stays in the form and in the working copy, and the
// balloon says what happened.

#include "EditorInput.h"
#include "WindowSession.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/window/Documents.h"
#include "gui/window/MainWindow.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::entries;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

const QString SaveAsFailed = u"错误，保存失败！"_s;
const QString PreviousKept = u"您原来的文档仍然打开着，没有任何改变。"_s;

} // namespace

class TestDocumentFailures : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    FieldEditor *nameEditor() { return window().dataEdit()->form()->RichTextBox[0]; }
    QString path(const QString &name) const { return m_session.path(name); }
    QString balloon() const { return m_session.balloon(); }

    // Save As through the scripted dialog, as the menu item starts it.
    void saveAs(const QString &target)
    {
        m_session.dialogs->choose(target);
        window().state.SaveAborted = false;
        window().documents()->另存为();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        WindowSession::setUpProgram(m_config);
    }
    void init() { QVERIFY(m_session.begin()); }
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
            QVERIFY(w.state.DocumentModified);
            if (viaSaveAs) {
                saveAs(target);
                QVERIFY2(balloon().startsWith(SaveAsFailed), qPrintable(balloon()));
                QVERIFY(w.state.SaveAborted);
            } else {
                w.documents()->保存();
                QCOMPARE(balloon(), u"保存失败！"_s);
            }
            QVERIFY(w.state.DocumentModified);
            QCOMPARE(w.state.DocumentPath, file);
            QCOMPARE(TestDocuments::fileHash(file), before);
            QCOMPARE(entries(m_session.dir->path()), folderBefore);
            QCOMPARE(nameEditor()->fieldText(), u"新名"_s);
            QCOMPARE(w.sources()->fieldText(0), u"新名"_s);
        }
        if (viaSaveAs) {
            saveAs(target);
            QCOMPARE(w.state.DocumentPath, target);
            QCOMPARE(firstName(file), u"原名"_s);
        } else {
            w.documents()->保存();
        }
        QCOMPARE(firstName(target), u"新名"_s);
        QVERIFY(!w.state.DocumentModified);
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
            w.documents()->打开指定文件(b);
        } else if (step == u"open dialog"_s) {
            m_session.dialogs->choose(b);
            w.documents()->openThroughDialog();
        } else if (step == u"save"_s) {
            w.documents()->保存();
        } else {
            saveAs(path(u"丙.tvx"_s));
        }
        QVERIFY2(balloon().startsWith(message), qPrintable(balloon()));
        if (!edited)
            QVERIFY2(balloon().endsWith(PreviousKept), qPrintable(balloon()));
        QCOMPARE(w.state.DocumentPath, a);
        QVERIFY(!w.state.NoDocument);
        QCOMPARE(w.state.DocumentModified, edited);
        QCOMPARE(nameEditor()->fieldText(), shown);
        QCOMPARE(w.sources()->fieldText(0), shown);
        QCOMPARE(TestDocuments::fileHash(a), before);
        QCOMPARE(entries(m_session.dir->path()), folderBefore);
        QCOMPARE(entries(AppDir::path()), appBefore);
        QCOMPARE(firstName(Documents::workingCopyPath()), shown);

        // With room on the disk again the same step works.
        if (step == u"new"_s) {
            w.documents()->newDocument();
            QCOMPARE(w.state.DocumentPath, Documents::unnamedPath());
            QCOMPARE(nameEditor()->fieldText(), QString());
        } else if (step.startsWith(u"open"_s)) {
            w.documents()->打开指定文件(b);
            QCOMPARE(w.state.DocumentPath, b);
            QCOMPARE(nameEditor()->fieldText(), u"乙"_s);
        } else if (step == u"save"_s) {
            w.documents()->保存();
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
        QVERIFY(w.state.NoDocument);
        QVERIFY2(balloon().startsWith(u"错误，新建文档失败！"_s), qPrintable(balloon()));
        QVERIFY(!balloon().endsWith(PreviousKept));
        QVERIFY(!QFileInfo::exists(Documents::workingCopyPath()));
        QVERIFY(!QFileInfo::exists(Documents::unnamedPath()));
        w.documents()->newDocument();
        QVERIFY(!w.state.NoDocument);
        QCOMPARE(w.state.DocumentPath, Documents::unnamedPath());
        QVERIFY(w.sources()->Data[1]->Recordset().IsOpen());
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
        QVERIFY(w.state.DocumentModified);
        QVERIFY(!w.state.NoDocument);
        QCOMPARE(w.state.DocumentPath, unnamedPath);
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
        QCOMPARE(w.state.DocumentPath, target);
        QVERIFY(!w.state.DocumentModified);
    }
};

QTEST_MAIN(TestDocumentFailures)
#include "tst_documents.moc"
