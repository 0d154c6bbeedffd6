// Who has a document open, and whether its file is still the one the
// program read: the lock file beside a document and the identity of the
// document file, on real files.

#include "TestDocuments.h"
#include "logic/records/DocumentLock.h"
#include "logic/records/FileIdentity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

namespace {

// Sets the modification time of path, to the nanosecond.
bool setModified(const QString &path, const timespec &when)
{
    // utimensat takes the access time and then the modification time; both are set to when, with
    // the nanoseconds kept. Flag 0 follows a symbolic link.
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

timespec modified(const QString &path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

// A lock file as another program writes it.
bool writeLock(const QString &document, const QString &host, qint64 pid)
{
    // Writes the lock in key=value lines: user, host, pid and a UTC since. The since value is what
    // lockOfAnotherProgram expects back.
    QFile file(DocumentLock::lockPath(document));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(u"user=另一位\nhost=%1\npid=%2\nsince=2026-12-01T08:30:00Z\n"_s.arg(host)
                   .arg(pid)
                   .toUtf8());
    return true;
}

// The id of a process that has ended.
qint64 endedProcess()
{
    // Starts "true" and waits for it to finish, so the id returned belongs to a process that has
    // already exited.
    QProcess process;
    process.start(u"true"_s, {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// A program taking the lock of a document, started by the test: it waits
// for the start signal (a file appearing), tries once, says whether it won,
// and keeps what it took until its input closes.
const char *const ContenderDocument = "ZANTHE_TEST_LOCK_DOCUMENT";
// When the ContenderDocument variable is set, main runs contend instead of the tests. The
// contention test sets both variables for the copies of this program it starts.
const char *const ContenderStart = "ZANTHE_TEST_LOCK_START";
// Two programs per round, over twenty rounds, because one meeting could miss the race.
constexpr int Contenders = 2;
constexpr int ContentionRounds = 20;

int contend()
{
    const QString start = qEnvironmentVariable(ContenderStart);
    // Both ready before either begins, so that they meet.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // Yields instead of sleeping, so both programs see the start file as close together in time as
    // they can.
    while (!QFileInfo::exists(start))
        QThread::yieldCurrentThread();
    DocumentLock lock;
    std::fputs(lock.take(qEnvironmentVariable(ContenderDocument)) ? "won\n" : "lost\n", stdout);
    std::fflush(stdout);
    // Reads stdin until it closes, keeping the lock object alive. The winner therefore still holds
    // its lock while the other tries and answers.
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

// The most memory the process has held so far, in kilobytes.
long peakMemoryKb()
{
    // ru_maxrss is the peak so far and never drops, so a difference shows only growth above the
    // earlier peak.
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestDocumentLock : public QObject
{
    Q_OBJECT

private:
    // init makes a fresh directory for each test function and row, and cleanup deletes it, so no
    // lock file is carried from one row into the next.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString document() const { return m_dir->filePath(u"共用.tvx"_s); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(TestDocuments::copyBlank(document()));
    }
    void cleanup() { m_dir.reset(); }

    // What other programs do to a document file, and whether the program
    // that read it can tell.
    void identityTellsAnotherProgramsWrite_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::newRow("untouched") << u"none"_s << false;
        QTest::newRow("read by another program") << u"read"_s << false;
        QTest::newRow("touched") << u"touch"_s << true;
        QTest::newRow("replaced by rename, size and time kept") << u"rename"_s << true;
        QTest::newRow("written in place, size and time kept") << u"counter"_s << true;
        QTest::newRow("deleted") << u"delete"_s << true;
    }
    void identityTellsAnotherProgramsWrite()
    {
        QFETCH(QString, change);
        QFETCH(bool, changed);
        const QString path = document();
        KnownDocument known;
        // remember records the file's identity before the change; changedSince compares the file
        // at that moment against it.
        known.remember(path);
        QVERIFY(known.identity.exists());
        const timespec before = modified(path);
        const qint64 size = QFileInfo(path).size();

        if (change == u"read"_s) {
            // A read through another connection must not count as a change.
            QVERIFY(RawFile(path).value(u"SELECT count(*) FROM \"主表\""_s).isValid());
        } else if (change == u"touch"_s) {
            timespec later = before;
            // Moves the time by one nanosecond and wraps at a full second. At 999999999 it becomes
            // 0, which is still a different time.
            later.tv_nsec = (later.tv_nsec + 1) % 1000000000;
            QVERIFY(setModified(path, later));
        } else if (change == u"rename"_s) {
            // A copy with the original's time is renamed over the path. Size and time match, but a
            // different file now lies at the path.
            const QString copy = m_dir->filePath(u".副本"_s);
            QVERIFY(QFile::copy(path, copy));
            QVERIFY(setModified(copy, before));
            QVERIFY(::rename(QFile::encodeName(copy).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else if (change == u"counter"_s) {
            // Another program's commit, with the size and the time put back
            // as a copy tool would.
            QVERIFY(RawFile(path).exec(u"UPDATE \"主表\" SET \"姓名\" = '甲'"_s));
            // The size is unchanged, so only something other than size and time can reveal this
            // write.
            QCOMPARE(QFileInfo(path).size(), size);
            QVERIFY(setModified(path, before));
        } else if (change == u"delete"_s) {
            QVERIFY(QFile::remove(path));
        }
        QCOMPARE(known.changedSince(path), changed);
    }

    void identityOfAnotherPathCountsAsChanged()
    {
        KnownDocument known;
        known.remember(document());
        const QString other = m_dir->filePath(u"别的.tvx"_s);
        QVERIFY(QFile::copy(document(), other));
        // The identity belongs to the path remembered. An identical copy at another path counts as
        // changed.
        QVERIFY(known.changedSince(other));
    }

    void lockNamesThisProgramAndGoesOnRelease()
    {
        DocumentLock lock;
        QVERIFY(lock.take(document()));
        const QString lockFile = DocumentLock::lockPath(document());
        QCOMPARE(lock.lockFile(), lockFile);
        // The lock lies beside the document under a name starting with a dot.
        QVERIFY(QFileInfo(lockFile).fileName().startsWith(u'.'));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.contains(u"pid=%1\n"_s.arg(QCoreApplication::applicationPid())));
        QVERIFY(content.contains(u"host=%1\n"_s.arg(QSysInfo::machineHostName())));
        QVERIFY(content.contains(u"user="_s + DocumentLock::self().user + u'\n'));
        QVERIFY(!DocumentLock::self().user.isEmpty());
        // The program's own lock holds nobody back, it least of all.
        QVERIFY(!DocumentLock::otherHolder(document()));
        // Taking a lock this program already holds succeeds again.
        QVERIFY(lock.take(document()));
        lock.release();
        QVERIFY(!QFileInfo::exists(lockFile));
    }

    void lockOfAnotherProgram_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<bool>("held");
        const QString here = QSysInfo::machineHostName();
        // The parent of this test process is running, so a lock naming it on this host is held.
        QTest::newRow("live program here") << here << qint64(::getppid()) << true;
        // A lock on this host naming an ended process is stale and is not held.
        QTest::newRow("killed program here") << here << endedProcess() << false;
        // A process on another host cannot be checked from here, so its lock counts as held even
        // though its id names an ended process here.
        QTest::newRow("program on another computer") << u"另一台电脑"_s << endedProcess() << true;
    }
    void lockOfAnotherProgram()
    {
        QFETCH(QString, host);
        QFETCH(qint64, pid);
        QFETCH(bool, held);
        QVERIFY(pid > 0);
        QVERIFY(writeLock(document(), host, pid));
        const auto holder = DocumentLock::otherHolder(document());
        QCOMPARE(bool(holder), held);
        if (holder) {
            QCOMPARE(holder->user, u"另一位"_s);
            QCOMPARE(holder->host, host);
            QCOMPARE(holder->pid, pid);
            QCOMPARE(holder->since, QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC));
        }
        DocumentLock lock;
        // take succeeds exactly when nobody else holds the lock, and release must then leave a
        // foreign lock in place.
        QCOMPARE(lock.take(document()), !held);
        lock.release();
        // A lock that is not this program's own is never removed by it.
        QCOMPARE(QFileInfo::exists(DocumentLock::lockPath(document())), held);
    }

    // A program that died while writing its lock left an empty one.
    void emptyLockIsTakenOver()
    {
        // Opening for writing and closing at once leaves a lock file of zero length.
        QFile file(DocumentLock::lockPath(document()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!DocumentLock::otherHolder(document()));
        DocumentLock lock;
        QVERIFY(lock.take(document()));
    }

    // What lies at the lock's place and is no lock: it is neither read
    // through nor kept, but taken over at once.
    void aLockThatIsNoPlainLockIsTakenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << u"pipe"_s;
        QTest::newRow("link to an endless device") << u"device"_s;
        QTest::newRow("huge sparse file") << u"huge"_s;
        QTest::newRow("link pointing nowhere") << u"dangling"_s;
        QTest::newRow("pid beyond what a process id holds") << u"pid"_s;
    }
    void aLockThatIsNoPlainLockIsTakenOver()
    {
        QFETCH(QString, kind);
        const QString lockFile = DocumentLock::lockPath(document());
        const QByteArray path = QFile::encodeName(lockFile);
        const QString outside = m_dir->filePath(u"elsewhere"_s);
        // Each kind puts something at the lock's place that is not a small regular file.
        if (kind == u"pipe"_s) {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (kind == u"device"_s) {
            QVERIFY(QFile::link(u"/dev/zero"_s, lockFile));
        } else if (kind == u"huge"_s) {
            QFile huge(lockFile);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.write("pid=1\n") > 0);
            // qint64(8) << 30 is 8 GiB, mostly a hole. The time and memory limits below show it is
            // not read whole.
            QVERIFY(huge.resize(qint64(8) << 30));
        } else if (kind == u"dangling"_s) {
            QVERIFY(QFile::link(outside, lockFile));
        } else {
            // 4294967295 does not fit in a signed 32-bit process id.
            QVERIFY(writeLock(document(), QSysInfo::machineHostName(), qint64(4294967295)));
        }
        const long memoryBefore = peakMemoryKb();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!DocumentLock::otherHolder(document()));
        DocumentLock lock;
        QVERIFY(lock.take(document()));
        // Under one second, and under 64 × 1024 KB of peak growth.
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(peakMemoryKb() - memoryBefore < 64 * 1024);
        const QFileInfo taken(lockFile);
        // After the takeover, a regular file stands at the lock's place. Nothing was written
        // through a link, so the dangling link's target still does not exist.
        QVERIFY(taken.isFile() && !taken.isSymLink());
        QVERIFY(!QFileInfo::exists(outside));
        lock.release();
        // Once released, only the document is left: the pipe or link that stood there is gone too.
        QCOMPARE(TestDocuments::entries(m_dir->path()), QStringList{u"共用.tvx"_s});
    }

    // Programs taking over one stale lock at the same moment: exactly one
    // gets it, every time.
    void oneOfTwoProgramsTakesOverAStaleLock()
    {
        const QString start = m_dir->filePath(u"start"_s);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ContenderDocument), document());
        environment.insert(QString::fromLatin1(ContenderStart), start);
        for (int round = 0; round < ContentionRounds; ++round) {
            // Removing the start file makes this round's programs wait again.
            QFile::remove(start);
            // Each round begins from a fresh stale lock naming an ended process on this host.
            QVERIFY(writeLock(document(), QSysInfo::machineHostName(), endedProcess()));
            std::array<QProcess, Contenders> programs;
            for (QProcess &program : programs) {
                program.setProcessEnvironment(environment);
                program.start(QCoreApplication::applicationFilePath(), {});
                QVERIFY(program.waitForStarted());
            }
            for (QProcess &program : programs) {
                // QTRY_VERIFY retries until its timeout, and each try waits up to 100 ms for
                // output.
                QTRY_VERIFY(program.canReadLine() || program.waitForReadyRead(100));
                QCOMPARE(program.readLine(), QByteArray("ready\n"));
            }
            QFile signal(start);
            QVERIFY(signal.open(QIODevice::WriteOnly));
            signal.close();
            int winners = 0;
            for (QProcess &program : programs) {
                QTRY_VERIFY(program.canReadLine() || program.waitForReadyRead(100));
                const QByteArray answer = program.readLine();
                QVERIFY2(answer == "won\n" || answer == "lost\n", answer.constData());
                // The comparison adds 1 for each "won" line; exactly one is required below.
                winners += answer == "won\n";
            }
            QCOMPARE(winners, 1);
            for (QProcess &program : programs) {
                // Closing a program's input ends its wait loop, so it can finish before the next
                // round.
                program.closeWriteChannel();
                QVERIFY(program.waitForFinished());
            }
        }
    }

    void releaseLeavesALockTakenOverByAnother()
    {
        DocumentLock lock;
        QVERIFY(lock.take(document()));
        // Another host's lock now overwrites this program's own.
        QVERIFY(writeLock(document(), u"另一台电脑"_s, 4242));
        lock.release();
        // release leaves the other host's lock in place.
        QVERIFY(QFileInfo::exists(DocumentLock::lockPath(document())));
    }

    void takingAnotherDocumentLetsGoOfTheFirst()
    {
        const QString second = m_dir->filePath(u"第二.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(second));
        DocumentLock lock;
        QVERIFY(lock.take(document()));
        // Taking a second document lets go of the first one's lock.
        QVERIFY(lock.take(second));
        QVERIFY(!QFileInfo::exists(DocumentLock::lockPath(document())));
        QVERIFY(QFileInfo::exists(DocumentLock::lockPath(second)));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Started as a contender, the program only takes part in the race and runs no tests.
    if (qEnvironmentVariableIsSet(ContenderDocument))
        return contend();
    TestDocumentLock test;
    // This macro is still needed here, because main is written out in place of QTEST_MAIN.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_documentlock.moc"
