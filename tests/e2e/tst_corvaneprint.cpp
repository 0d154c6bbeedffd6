// Corvane --print FILE --copies N: a finished PDF handed to the default
// printer as one job; wrong options and a refused job are said on standard
// error with an exit status that is not 0.

#include "PrintServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCorvanePrint : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        int exitCode = -1;
        QString errors;
    };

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
        QTest::newRow("with a page size")
            << QStringList{u" 12000* 9000O1"_s, u"--print"_s, u"a.pdf"_s} << u"--print"_s;
    }

    void refusesWrongOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const int before = PrintServer::completedJobs();
        const Run run = corvane(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.startsWith(u"Corvane: “"_s + said), qPrintable(run.errors));
        QCOMPARE(PrintServer::completedJobs(), before);
    }

    void refusesAMissingFile()
    {
        const Run run = corvane({u"--print"_s, m_dir.filePath(u"nowhere.pdf"_s)});
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.errors.contains(u"nowhere.pdf"_s), qPrintable(run.errors));
    }

    void aRefusedJobIsSaid()
    {
        QFile pdf(m_dir.filePath(u"one.pdf"_s));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        const Run run = corvane({u"--print"_s, pdf.fileName()}, m_server.deadSocket());
        QCOMPARE(run.exitCode, 4);
        // Qt may say things of its own before.
        QVERIFY2(run.errors.contains(u"Corvane: "_s), qPrintable(run.errors));
    }
};

QTEST_MAIN(TestCorvanePrint)
#include "tst_corvaneprint.moc"
