// Corvane --print FILE --copies N: a finished PDF handed to the default
// printer as one job; wrong options and a refused job are said on standard
// error with an exit status that is not 0.

#include "PrintServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Each test runs the program as a separate process and checks its exit status, its standard error
// and the print server's count of finished jobs.
class TestCorvanePrint : public QObject
{
    Q_OBJECT

private:
    // exitCode stays -1 when the program did not finish within two minutes or did not exit
    // normally; errors holds what it wrote to standard error in either case.
    struct Run
    {
        int exitCode = -1;
        QString errors;
    };

    // The application and configuration folders point into the test's temporary directory; an
    // empty cupsServer leaves CUPS_SERVER as inherited, any other value sends printing to that
    // server.
    Run corvane(const QStringList &arguments, const QString &cupsServer = QString())
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZANTHE_APPDIR"_s, m_dir.filePath(u"app"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
        if (!cupsServer.isEmpty())
            env.insert(u"CUPS_SERVER"_s, cupsServer);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(CORVANE_BIN), arguments);
        Run run;
        // A timeout or crash leaves exitCode at -1, which fails every comparison with an expected
        // status; standard error is still read.
        if (program.waitForFinished(120000) && program.exitStatus() == QProcess::NormalExit)
            run.exitCode = program.exitCode();
        run.errors = QString::fromLocal8Bit(program.readAllStandardError());
        return run;
    }

    PrintServer m_server;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_server.start(), "the private print server did not start");
    }

    // Each row pairs bad arguments with the option that the message must name first; a.pdf and
    // b.pdf are never created, yet status 2 is expected rather than the 4 given for a missing
    // file.
    void refusesWrongOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("--print without a file") << QStringList{u"--print"_s} << u"--print"_s;
        QTest::newRow("copies not a number")
            << QStringList{u"--print"_s, u"a.pdf"_s, u"--copies"_s, u"two"_s} << u"--copies"_s;
        QTest::newRow("no copies")
            << QStringList{u"--print"_s, u"a.pdf"_s, u"--copies"_s, u"0"_s} << u"--copies"_s;
        QTest::newRow("too many copies")
            << QStringList{u"--print"_s, u"a.pdf"_s, u"--copies"_s, u"1000"_s} << u"--copies"_s;
        QTest::newRow("--print twice")
            << QStringList{u"--print"_s, u"a.pdf"_s, u"--print"_s, u"b.pdf"_s} << u"--print"_s;
        QTest::newRow("--copies twice")
            << QStringList{u"--print"_s, u"a.pdf"_s, u"--copies"_s, u"2"_s, u"--copies"_s, u"3"_s}
            << u"--copies"_s;
        // An extra leading argument stands before --print, and the message must still begin with
        // --print.
        QTest::newRow("with a page size")
            << QStringList{u" 12000* 9000O1"_s, u"--print"_s, u"a.pdf"_s} << u"--print"_s;
    }

    void refusesWrongOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        // completedJobs() is read before and after the run, so any job that reached the print
        // server would fail the test.
        const int before = PrintServer::completedJobs();
        const Run run = corvane(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.startsWith(u"Corvane: “"_s + said), qPrintable(run.errors));
        QCOMPARE(PrintServer::completedJobs(), before);
    }

    // Only a PDF file is handed on; what is refused is said as it is.
    void refusesWhatIsNoPdf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << u"missing"_s << u"不存在"_s;
        QTest::newRow("text") << u"text"_s << u"不是PDF文件"_s;
        QTest::newRow("random bytes") << u"random"_s << u"不是PDF文件"_s;
        QTest::newRow("empty") << u"empty"_s << u"不是PDF文件"_s;
        QTest::newRow("pipe") << u"pipe"_s << u"不是PDF文件"_s;
        QTest::newRow("folder") << u"folder"_s << u"不是PDF文件"_s;
    }

    // kind decides what is placed at kind.pdf: nothing for missing, a written file for text,
    // random and empty, a named pipe or a folder; the .pdf suffix alone must not get it printed.
    void refusesWhatIsNoPdf()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString path = m_dir.filePath(kind + u".pdf"_s);
        QFile file(path);
        if (kind == u"text"_s || kind == u"random"_s || kind == u"empty"_s) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == u"text"_s)
                file.write("报表\n第一行\n");
            else if (kind == u"random"_s)
                file.write(QByteArray("\x8f\x01\xfe\x00%PDF-1.4\x13\x37", 12).repeated(100));
            file.close();
        } else if (kind == u"pipe"_s) {
            // mkfifo returns 0 once the named pipe exists, with owner-only read and write.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(path));
        }
        const int before = PrintServer::completedJobs();
        const Run run = corvane({u"--print"_s, path});
        QCOMPARE(run.exitCode, 4);
        // The quoted path must be followed directly by the expected text, with no space between
        // them.
        QVERIFY2(run.errors.contains(u"“%1”%2"_s.arg(path, said)), qPrintable(run.errors));
        QCOMPARE(PrintServer::completedJobs(), before);
    }

    void aRefusedJobIsSaid()
    {
        QFile pdf(m_dir.filePath(u"one.pdf"_s));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        // CUPS_SERVER is set to the server's deadSocket(); the file holds only a PDF header line,
        // and status 4 is expected.
        const Run run = corvane({u"--print"_s, pdf.fileName()}, m_server.deadSocket());
        QCOMPARE(run.exitCode, 4);
        // Qt may say things of its own before.
        QVERIFY2(run.errors.contains(u"Corvane: "_s), qPrintable(run.errors));
    }
};

QTEST_MAIN(TestCorvanePrint)
#include "tst_corvaneprint.moc"
