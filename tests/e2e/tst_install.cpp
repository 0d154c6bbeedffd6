// The install rules: the build installed into a fresh prefix holds the
// program, its library, its data and the desktop files; the desktop entry
// and the file type pass the desktop's own checks; and the installed program
// starts from there, finding its library and data without help.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Runs a tool to its end; its exit code, or -1 when it could not run. What it
// printed goes to output.
int run(const QString &program, const QStringList &arguments, QString *output = nullptr,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    // Standard output and standard error are merged, so output holds both in the order written; a
    // timeout after 300000 ms or a crash returns -1 and leaves output untouched.
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitCode();
}

// The lines "key=value" of the desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    QMap<QString, QString> entries;
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // Lines from every group are read, and insert replaces, so a key that repeats later keeps its
    // last value; lines without '=' or starting with it are skipped, and an unreadable file gives
    // an empty map, failing every comparison.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}
} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private:
    // The fresh prefix the build is installed into; it is removed with the test object.
    QTemporaryDir m_prefix;

    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        const QString cmake = QStandardPaths::findExecutable(u"cmake"_s);
        QVERIFY2(!cmake.isEmpty(), "cmake is not on the search path");
        // The program lands in <build>/bin.
        const QString build = QFileInfo(QStringLiteral(ZANTHE_BIN)).dir().absoluteFilePath(u".."_s);
        QString output;
        const int status =
            run(cmake, {u"--install"_s, build, u"--prefix"_s, m_prefix.path()}, &output);
        // On failure, cmake's combined output is shown as the message.
        QVERIFY2(status == 0, qPrintable(output));
    }

    // Each row is a path relative to the prefix, passed to installed().
    void filesAreInPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << u"bin/Zanthe"_s;
        QTest::newRow("blank document") << u"share/zanthe/数据库.sys"_s;
        QTest::newRow("record template") << u"share/zanthe/记录表模板"_s;
        QTest::newRow("global template") << u"share/zanthe/全局表模板"_s;
        QTest::newRow("Word template") << u"share/zanthe/Word模板/干部任免审批表.docx"_s;
        QTest::newRow("animations") << u"share/zanthe/images/开始.gif"_s;
        QTest::newRow("menu icons") << u"share/zanthe/images/新建.ico"_s;
        QTest::newRow("help") << u"share/zanthe/help/index.html"_s;
        QTest::newRow("desktop entry") << u"share/applications/zanthe.desktop"_s;
        QTest::newRow("file type") << u"share/mime/packages/zanthe.xml"_s;
        QTest::newRow("icon") << u"share/icons/hicolor/scalable/apps/zanthe.svg"_s;
    }
    void filesAreInPlace()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo::exists(installed(file)), qPrintable(file));
    }

    void programAndLibraryAreTogetherOnTheirPaths()
    {
        QVERIFY(QFileInfo(installed(u"bin/Zanthe"_s)).isExecutable());
        QStringList libraries;
        // Files matching libLumeth.so* are searched anywhere under the prefix, and their paths are
        // made relative to it; exactly one match is required.
        QDirIterator it(m_prefix.path(), {u"libLumeth.so*"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            libraries << QDir(m_prefix.path()).relativeFilePath(it.next());
        QCOMPARE(libraries.size(), 1);
        // The library's folder must end in /zanthe, for example lib/zanthe/libLumeth.so, and
        // Corvane must be executable in that same folder.
        QVERIFY2(QFileInfo(libraries.first()).path().endsWith(u"/zanthe"_s),
                 qPrintable(libraries.first()));
        // The report view control starts the print program from its own folder.
        QVERIFY(QFileInfo(installed(QFileInfo(libraries.first()).path() + u"/Corvane"_s))
                    .isExecutable());
    }

    void desktopEntryIsValid()
    {
        const QString path = installed(u"share/applications/zanthe.desktop"_s);
        const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        QVERIFY2(!validate.isEmpty(), "desktop-file-validate is missing (desktop-file-utils)");
        QString output;
        // The validator must exit with 0 and also print nothing, so warnings fail the test as
        // well.
        QCOMPARE(run(validate, {path}, &output), 0);
        QCOMPARE(output.trimmed(), QString());

        const QMap<QString, QString> entry = desktopEntry(path);
        QCOMPARE(entry.value(u"Exec"_s), u"Zanthe %f"_s);
        QCOMPARE(entry.value(u"Name"_s), u"Zanthe"_s);
        QCOMPARE(entry.value(u"Name[zh_CN]"_s), u"干部任免审批表"_s);
        QCOMPARE(entry.value(u"Icon"_s), u"zanthe"_s);
        // Splitting on ';' leaves an empty last entry after the trailing ';', and contains() does
        // not mind it.
        QVERIFY(
            entry.value(u"MimeType"_s).split(u';').contains(u"application/x-zanthe-document"_s));
    }

    void fileTypeMatchesDocuments()
    {
        const QString update = QStandardPaths::findExecutable(u"update-mime-database"_s);
        QVERIFY2(!update.isEmpty(), "update-mime-database is missing (shared-mime-info)");
        const QString mime = installed(u"share/mime"_s);
        QString output;
        // update-mime-database builds globs2 from the packages installed under the prefix's
        // share/mime, not the system's.
        QVERIFY2(run(update, {mime}, &output) == 0, qPrintable(output));
        QFile globs(mime + u"/globs2"_s);
        QVERIFY(globs.open(QIODevice::ReadOnly));
        // Lines in globs2 read weight:type:pattern, so this requires weight 50 for *.tvx.
        QVERIFY(QString::fromUtf8(globs.readAll())
                    .split(u'\n')
                    .contains(u"50:application/x-zanthe-document:*.tvx"_s));
    }

    // Started from the prefix with no hint where its data is, the program
    // fills a new application folder from share/zanthe and opens a new
    // document there.
    void installedProgramRuns()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without ZANTHE_DATADIR and LD_LIBRARY_PATH, the program must find its data and library
        // from where it was installed; the offscreen platform lets it start without a display.
        env.remove(u"ZANTHE_DATADIR"_s);
        env.remove(u"LD_LIBRARY_PATH"_s);
        env.insert(u"ZANTHE_APPDIR"_s, home.filePath(u"app"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(installed(u"bin/Zanthe"_s), {});
        QVERIFY(program.waitForStarted(10000));
        const QDir app(home.filePath(u"app"_s));
        // The wait ends when the program stops or when both files exist; the check on the next
        // line then rules out that it stopped.
        QTRY_VERIFY_WITH_TIMEOUT(
            program.state() != QProcess::Running ||
                (app.exists(u"help/index.html"_s) && app.exists(u"数据库.mdb"_s)),
            30000);
        QCOMPARE(program.state(), QProcess::Running);
        // The running program is killed, since nothing else closes it.
        program.kill();
        program.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
