// One Zanthe per application directory, with the programs as real processes:
// starts racing each other, the lock of a killed program, and a directory
// held by a program that does not answer.

#include "TestDocuments.h"
#include "gui/window/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

// The process id written in a lock file, 0 when there is none.
qint64 lockHolder(const QString &lockFile)
{
    // lockHolder reads only the first line, where QLockFile puts the holder's process id;
    // toLongLong gives 0 for a line that is not a number, so a missing file and a garbled one both
    // read as no holder.
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

bool running(const QProcess &process)
{
    return process.state() == QProcess::Running;
}

} // namespace

// Each test gets a fresh temporary directory from init, and cleanup kills every program launched
// in it.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns every launched program, so cleanup can kill them even when a failed check has left a
    // test halfway through.
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The name written into the copied blank document lets a test tell later which document a
    // program opened last.
    QString makeDocument(const QString &fileName, const QString &name)
    {
        const QString file = path(fileName);
        TestDocuments::copyBlank(file);
        RawFile(file).exec(u"UPDATE \"主表\" SET \"姓名\" = '%1'"_s.arg(name));
        return file;
    }

    // Zanthe on application directory appDir, with its own settings.
    QProcess &launch(const QString &appDir, const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZANTHE_APPDIR"_s, appDir);
        // A configuration home beside the application directory keeps each program's settings
        // apart from the user's and from other tests.
        env.insert(u"XDG_CONFIG_HOME"_s, appDir + u"-config"_s);
        env.insert(u"ZANTHE_TIME_SCALE"_s, u"20"_s);
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(ZANTHE_BIN), arguments);
        m_processes.push_back(std::move(process));
        // The reference points into a unique_ptr owned by m_processes, so it stays valid when
        // later launches grow the vector.
        return *m_processes.back();
    }

    static QString quoted(const QString &file) { return u"\"%1\""_s.arg(file); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Programs are killed and waited for before the directory is removed, so none still holds
    // files in it.
    void cleanup()
    {
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_processes.clear();
        m_dir.reset();
    }

    void simultaneousStartsLeaveOneProgram()
    {
        const QString documents[] = {makeDocument(u"甲.tvx"_s, u"甲"_s),
                                     makeDocument(u"乙.tvx"_s, u"乙"_s)};
        const QString names[] = {u"甲"_s, u"乙"_s};
        // Each of the 20 pairs gets its own application directory, so every race starts with no
        // lock and no database.
        for (int pair = 0; pair < 20; ++pair) {
            const QString appDir = path(u"app%1"_s.arg(pair));
            QProcess *programs[] = {&launch(appDir, {quoted(documents[0])}),
                                    &launch(appDir, {quoted(documents[1])})};
            QVERIFY(programs[0]->waitForStarted() && programs[1]->waitForStarted());
            const qint64 pids[] = {programs[0]->processId(), programs[1]->processId()};
            QTRY_VERIFY_WITH_TIMEOUT(!running(*programs[0]) || !running(*programs[1]), 20000);
            // Index of the program that ended: if programs[0] still runs, programs[1] is the one
            // that ended, giving 1.
            const int ended = running(*programs[0]) ? 1 : 0;
            QProcess &loser = *programs[ended];
            QProcess &survivor = *programs[1 - ended];
            QCOMPARE(loser.exitStatus(), QProcess::NormalExit);
            // The program that lost hands its document over and ends with code 0; its error output
            // explains a failure.
            QVERIFY2(loser.exitCode() == 0, loser.readAllStandardError().constData());
            QVERIFY(running(survivor));
            // The survivor opened its own document first, then the one
            // handed over during its start-up.
            QTRY_COMPARE_WITH_TIMEOUT(firstName(appDir + u"/数据库.mdb"_s), names[ended], 20000);
            QVERIFY(running(survivor));
            QCOMPARE(lockHolder(SingleInstance::lockFilePath(appDir)), pids[1 - ended]);
            // The survivor is stopped before the next pair, so only the current pair's programs
            // run at once.
            survivor.kill();
            QVERIFY(survivor.waitForFinished(5000));
        }
    }

    void lockOfKilledProgramIsTakenOver()
    {
        const QString appDir = path(u"app"_s);
        const QString lockFile = SingleInstance::lockFilePath(appDir);
        QProcess &first = launch(appDir, {});
        QVERIFY(first.waitForStarted());
        const qint64 killed = first.processId();
        // The database appearing shows the first program is already working in the directory and
        // so holds the lock.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(appDir + u"/数据库.mdb"_s), 20000);
        QCOMPARE(lockHolder(lockFile), killed);

        ::kill(pid_t(killed), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(lockHolder(lockFile), killed);

        QProcess &second = launch(appDir, {});
        QVERIFY(second.waitForStarted());
        // The second start finds that stale lock and writes its own process id over it.
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(lockFile), second.processId(), 20000);
        // It serves, too: a later start hands over to it and ends.
        QProcess &third = launch(appDir, {quoted(makeDocument(u"丙.tvx"_s, u"丙"_s))});
        QVERIFY(third.waitForFinished(20000));
        QCOMPARE(third.exitStatus(), QProcess::NormalExit);
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(running(second));
    }

    void directoryHeldWithoutAnswerRefusesTheStart()
    {
        const QString appDir = path(u"app"_s);
        QVERIFY(QDir().mkpath(appDir));
        // A live holder of the directory that never answers.
        QLockFile holder(SingleInstance::lockFilePath(appDir));
        QVERIFY(holder.tryLock(0));

        QProcess &program = launch(appDir, {quoted(makeDocument(u"丁.tvx"_s, u"丁"_s))});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // The refusal ends with a nonzero exit code and names both the directory, in native
        // separators, and this test's process id.
        QCOMPARE_NE(program.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(said.contains(QDir::toNativeSeparators(appDir)), qPrintable(said));
        QVERIFY(said.contains(QString::number(QCoreApplication::applicationPid())));
        // It never started working in the directory.
        QVERIFY(!QFileInfo::exists(appDir + u"/数据库.mdb"_s));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
