// Zanthe as its own process: killed with unsaved work and started again,
// and started a second time while it runs.

#include "ProgramProcess.h"
#include "TestDocuments.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;
using ProgramProcess::inspect;
using TestDocuments::firstName;
using TestDocuments::RawFile;

// Runs the program as a process of its own, with its application folder, settings and documents in
// a temporary folder made afresh for each test, and checks what is left on disk after a kill or a
// second start.
class TestRestart : public QObject
{
    Q_OBJECT

private:
    // Settings folder handed once to WindowSession::setUpProgram before any test, and kept for the
    // whole run.
    QTemporaryDir m_config;
    // Points in the main window, found once before the tests and clicked in every program the
    // tests start.
    QPoint m_nameEditor;
    QPoint m_addButton;
    // Made new in init and dropped in cleanup, so each test starts with an empty application
    // folder, settings folder and documents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns each QProcess from launch; the vector holds pointers, so the reference launch returns
    // stays valid when later launches grow it.
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A file in the application folder that launch passes as ZANTHE_APPDIR.
    QString appFile(const QString &name) const { return path(u"app/"_s + name); }

    // Copies the blank document and sets 姓名 on every row of 主表 to name, as the UPDATE has no
    // WHERE.
    QString makeDocument(const QString &fileName, const QString &name)
    {
        const QString file = path(fileName);
        TestDocuments::copyBlank(file);
        RawFile(file).exec(u"UPDATE \"主表\" SET \"姓名\" = '%1'"_s.arg(name));
        return file;
    }

    // Starts the binary straight through QProcess, without waiting for it to start, so a test can
    // read its state, exit status and exit code; the time scale of 20 matches the one given to
    // ProgramProcess::Program.
    QProcess &launch(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZANTHE_APPDIR"_s, path(u"app"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
        env.insert(u"ZANTHE_TIME_SCALE"_s, u"20"_s);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(ZANTHE_BIN), arguments);
        // Stored before returning, so cleanup kills it even when a later check in the test fails.
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

private slots:
    void initTestCase()
    {
        WindowSession::setUpProgram(m_config);
        m_nameEditor = ProgramProcess::editorInMainWindow(0);
        QVERIFY(!m_nameEditor.isNull());
        m_addButton = ProgramProcess::widgetInMainWindow(u"SmartNetButtonDATA(4)"_s);
        QVERIFY(!m_addButton.isNull());
    }

    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // Each process is killed and waited for, up to 5 s, before the folder it uses is removed.
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_processes.clear();
        m_dir.reset();
    }

    void killedProgramLeavesItsWorkRescued()
    {
        const QString document = makeDocument(u"档案.tvx"_s, u"原名"_s);
        const QString working = appFile(u"数据库.mdb"_s);
        ProgramProcess::Program first(path(u"app"_s), path(u"config"_s), 20);
        QVERIFY(first.start({u"\"%1\""_s.arg(document)}));
        // The original name in the working copy shows the document has been opened into it.
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working, false).holds(u"原名"_s), 20000);

        // The user types a new name over the old one (in letters of the
        // keyboard's own layout: xdotool types other characters by remapping
        // keys, which a program may not see in time).
        QVERIFY(first.focusMainWindow());
        QVERIFY(first.click(m_nameEditor));
        QVERIFY(ProgramProcess::pressKeys(u"ctrl+a"_s));
        QVERIFY(ProgramProcess::typeText(u"Zhang San"_s));
        // The edit reaches the working copy shortly after typing stops.
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working, false).holds(u"Zhang San"_s), 20000);

        // The working copy must outlive the kill, as the second start has only it to rescue from.
        first.kill();
        QVERIFY(QFileInfo::exists(working));

        ProgramProcess::Program second(path(u"app"_s), path(u"config"_s), 20);
        // Started without a document, the program turns the left working copy into 未命名.tvx in its
        // application folder.
        QVERIFY(second.start({}));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(appFile(u"未命名.tvx"_s), false).holds(u"Zhang San"_s),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working, false).holds(u"Zhang San"_s), 20000);
        // The document itself was never touched.
        QCOMPARE(inspect(document, true).name, u"原名"_s);
        QVERIFY(second.running());
    }

    // A person still being added, killed before they were left: the rescue
    // holds them.
    void killedWhileAddingAPerson()
    {
        const QString document = makeDocument(u"档案.tvx"_s, u"原名"_s);
        const QString working = appFile(u"数据库.mdb"_s);
        ProgramProcess::Program first(path(u"app"_s), path(u"config"_s), 20);
        QVERIFY(first.start({u"\"%1\""_s.arg(document)}));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working, false).holds(u"原名"_s), 20000);

        QVERIFY(first.focusMainWindow());
        QVERIFY(first.click(m_addButton));
        QVERIFY(first.click(m_nameEditor));
        QVERIFY(ProgramProcess::typeText(u"Li Si"_s));
        const auto lastName = [](const QString &file) {
            return TestDocuments::RawFile(file)
                .value(u"SELECT \"姓名\" FROM \"主表\" ORDER BY rowid DESC LIMIT 1"_s)
                .toString();
        };
        // Two persons: the one in the blank document and the one being added.
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working, false).persons == 2, 20000);
        // The row with the highest rowid is the one added last.
        QTRY_COMPARE_WITH_TIMEOUT(lastName(working), u"Li Si"_s, 20000);

        first.kill();
        ProgramProcess::Program second(path(u"app"_s), path(u"config"_s), 20);
        QVERIFY(second.start({}));
        const QString rescued = appFile(u"未命名.tvx"_s);
        QTRY_VERIFY_WITH_TIMEOUT(inspect(rescued, false).persons == 2, 20000);
        QCOMPARE(lastName(rescued), u"Li Si"_s);
        // The first person keeps the original name, so the typing went only to the added person.
        QCOMPARE(inspect(rescued, false).name, u"原名"_s);
    }

    void secondStartHandsItsDocumentOver()
    {
        QProcess &first = launch({});
        QVERIFY(first.waitForStarted());
        const QString working = appFile(u"数据库.mdb"_s);
        // Waits until the first program has its new document and an empty working copy, so the
        // second start finds it running.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(appFile(u"未命名.tvx"_s)) &&
                                     firstName(working).isEmpty() && QFileInfo::exists(working),
                                 20000);
        const QString document = makeDocument(u"第二.tvx"_s, u"乙"_s);
        QProcess &second = launch({u"\"%1\""_s.arg(document)});
        // After handing its document over, the second start must end by itself, normally and with
        // code 0.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The running program opened it in its own working copy.
        QTRY_COMPARE_WITH_TIMEOUT(firstName(working), u"乙"_s, 20000);
        QCOMPARE(first.state(), QProcess::Running);
    }
};

QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
