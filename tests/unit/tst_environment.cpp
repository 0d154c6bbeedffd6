// The program's surroundings: settings store, application directory, timer scale.

#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"
#include "logic/base/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

class TestEnvironment : public QObject
{
    Q_OBJECT

private:
    // Scratch folder for everything the tests write: the settings store lives under its config
    // subfolder, and the application and data folders are made inside it.
    QTemporaryDir m_home;

    // Creates missing parent folders, then replaces any existing file with the content. A failed
    // open records a test failure and returns from this helper only, so the caller carries on.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private slots:
    // Test slots run after this in declaration order, so every Settings and TimeScale call in this
    // process sees the environment set here.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Before any settings object exists: the store follows XDG_CONFIG_HOME.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toLocal8Bit());
        // Gives this process a divisor of 4, which timersAreScaled expects.
        if (qEnvironmentVariableIsEmpty("TST_PRINT_SCALED"))
            qputenv("ZANTHE_TIME_SCALE", "4");
    }

    void settingsFileIsSharedPerUser()
    {
        QCOMPARE(Settings::filePath(),
                 m_home.filePath(u"config/MarquellTavrin/MarquellTavrin.ini"_s));
    }

    // Runs before any slot writes, so the store has no keys yet; a missing key reads as a null
    // QString.
    void unwrittenKeyReadsEmpty() { QCOMPARE(Settings::read(u"初始化"_s), QString()); }

    // Rows cover what an INI file could alter on the way: backslashes, leading and trailing
    // blanks, commas, square brackets, the trailing zero of 1.50 and an empty value.
    void valuesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("marker") << u"初始化"_s << u"完成"_s;
        QTest::newRow("empty slot") << u"文件1"_s << u"[空]"_s;
        QTest::newRow("windows path")
            << u"Word"_s << u"C:\\Program Files\\Microsoft Office\\Office10\\WINWORD.EXE"_s;
        QTest::newRow("commas and blanks") << u"文件2"_s << u" /home/张, 三/a b.tvx "_s;
        QTest::newRow("number as typed") << u"PL"_s << u"1.50"_s;
        QTest::newRow("empty") << u"PT"_s << QString();
    }
    void valuesComeBackUnchanged()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Settings::write(key, value);
        QCOMPARE(Settings::read(key), value);
    }

    // PL is set to 9 first, so the batch must overwrite an existing key, alongside an empty value
    // and one with commas and blanks.
    void valuesWrittenTogetherComeBackUnchanged()
    {
        Settings::write(u"PL"_s, u"9"_s);
        Settings::write({{u"文件1"_s, u" /home/张, 三/a b.tvx "_s},
                         {u"PL"_s, u"0"_s},
                         {u"PT"_s, QString()},
                         {u"初始化"_s, u"完成"_s}});
        QCOMPARE(Settings::read(u"文件1"_s), u" /home/张, 三/a b.tvx "_s);
        QCOMPARE(Settings::read(u"PL"_s), u"0"_s);
        QCOMPARE(Settings::read(u"PT"_s), QString());
        QCOMPARE(Settings::read(u"初始化"_s), u"完成"_s);
    }

    void anotherProgramSeesTheSameStore()
    {
        Settings::write(u"PT"_s, u"0.7"_s);
        // What a second program reading the same store through QSettings sees.
        QSettings other(Settings::filePath(), QSettings::IniFormat);
        // A plain QSettings finds the key under the group 程序状态信息, so Settings keeps its keys in
        // that group.
        QCOMPARE(other.value(u"程序状态信息/PT"_s).toString(), u"0.7"_s);
        other.setValue(u"程序状态信息/PL"_s, u"2"_s);
        other.sync();
        // The value written and synced by the other QSettings must show up in the next
        // Settings::read.
        QCOMPARE(Settings::read(u"PL"_s), u"2"_s);
    }

    void damagedFileReadsEmptyAndRecovers()
    {
        // Replaces the store with bytes that are not a readable INI file; the explicit length
        // keeps the embedded zero byte and everything after it.
        writeFile(Settings::filePath(), QByteArray("\xff\xfe[\x00\x01garbage=\n=[[[\n", 18));
        QCOMPARE(Settings::read(u"初始化"_s), QString());
        Settings::write(u"初始化"_s, u"完成"_s);
        QCOMPARE(Settings::read(u"初始化"_s), u"完成"_s);
    }

    // Relies on ZANTHE_TIME_SCALE=4 from initTestCase: 8000 / 4 gives 2000 and the 5000 ms timer
    // runs at 1250, while 1 stays 1 instead of dropping to 0.
    void timersAreScaled()
    {
        QCOMPARE(TimeScale::divisor(), 4.0);
        QCOMPARE(TimeScale::scaled(8000), 2000);
        QCOMPARE(TimeScale::scaled(1), 1);
        QTimer timer;
        TimeScale::start(timer, 5000);
        QCOMPARE(timer.interval(), 1250);
        QVERIFY(timer.isActive());
    }

    // The child prints 8000 whenever the divisor counts as one; only 0.5 is taken, and 8000 / 0.5
    // gives 16000.
    void invalidScaleMeansOne_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("interval");
        QTest::newRow("unset") << QString() << u"8000"_s;
        QTest::newRow("zero") << u"0"_s << u"8000"_s;
        QTest::newRow("negative") << u"-3"_s << u"8000"_s;
        QTest::newRow("text") << u"fast"_s << u"8000"_s;
        QTest::newRow("fraction") << u"0.5"_s << u"16000"_s;
    }
    void invalidScaleMeansOne()
    {
        // The divisor is read once per process; ask a child process.
        QFETCH(QString, scale);
        QFETCH(QString, interval);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The unset row inserts an empty value, which must count as no divisor.
        env.insert(u"ZANTHE_TIME_SCALE"_s, scale);
        // With TST_PRINT_SCALED set, main prints the scaled 8000 and exits before any test runs in
        // the child.
        env.insert(u"TST_PRINT_SCALED"_s, u"8000"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(30000));
        // Looks for a line such as scaled=16000 anywhere in the child's merged output.
        QVERIFY(child.readAll().contains(("scaled=" + interval).toUtf8()));
    }

    // ZANTHE_APPDIR decides the folder; the isDir check requires path() to leave it existing, and
    // file() joins any relative name, nested or not, with one slash.
    void appDirFollowsTheEnvironment()
    {
        const QString dir = m_home.filePath(u"应用目录"_s);
        qputenv("ZANTHE_APPDIR", dir.toUtf8());
        QCOMPARE(AppDir::path(), dir);
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(AppDir::file(u"数据库.mdb"_s), dir + u"/数据库.mdb"_s);
        QCOMPARE(AppDir::file(u"images/开始.gif"_s), dir + u"/images/开始.gif"_s);
        QCOMPARE(AppDir::file(u"记录表模板/干部任免审批表（上）.rmj"_s),
                 dir + u"/记录表模板/干部任免审批表（上）.rmj"_s);
    }

    // ZANTHE_DATADIR names the shipped folder. The read-only shipped file must arrive with its
    // content and writable, the user's own template must be kept, and a data folder that does not
    // exist makes seed return false.
    void seedCopiesOnlyWhatIsMissing()
    {
        const QString shipped = m_home.filePath(u"shipped"_s);
        const QString dir = m_home.filePath(u"seeded"_s);
        writeFile(shipped + u"/数据库.sys"_s, "blank");
        writeFile(shipped + u"/images/开始.gif"_s, "GIF89a");
        writeFile(shipped + u"/全局表模板/领导干部花名册.rmq"_s, "shipped template");
        // Owner-read only, so the copied file must not keep these permissions.
        QFile::setPermissions(shipped + u"/数据库.sys"_s, QFile::ReadOwner);
        writeFile(dir + u"/全局表模板/领导干部花名册.rmq"_s, "the user's own template");
        qputenv("ZANTHE_DATADIR", shipped.toUtf8());
        qputenv("ZANTHE_APPDIR", dir.toUtf8());

        QVERIFY(AppDir::seed());
        QFile blank(dir + u"/数据库.sys"_s);
        QVERIFY(blank.open(QIODevice::ReadOnly));
        QCOMPARE(blank.readAll(), QByteArray("blank"));
        QVERIFY(QFileInfo(blank).isWritable());
        QVERIFY(QFileInfo::exists(dir + u"/images/开始.gif"_s));
        QFile kept(dir + u"/全局表模板/领导干部花名册.rmq"_s);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the user's own template"));

        qputenv("ZANTHE_DATADIR", m_home.filePath(u"nowhere"_s).toUtf8());
        QVERIFY(!AppDir::seed());
    }

    // Every shipped file arrives whole, however many there are; one that
    // cannot be copied is reported and stops none of the others.
    void seedCopiesEveryFileAndReportsAFailure()
    {
        const QString shipped = m_home.filePath(u"many shipped"_s);
        const QString dir = m_home.filePath(u"many seeded"_s);
        QStringList names;
        // Four folders of twenty files each; images and Images differ only in letter case, and the
        // empty folder name puts twenty files at the top level.
        for (const QString &folder : {u"images"_s, u"Images"_s, u"记录表模板"_s, u""_s}) {
            for (int n = 0; n < 20; ++n)
                names << (folder.isEmpty() ? QString() : folder + u'/') + u"文件%1"_s.arg(n);
        }
        for (const QString &name : names)
            writeFile(shipped + u'/' + name, name.toUtf8().repeated(500));
        // The help page is the one file seed cannot copy, because of the plain file written next.
        writeFile(shipped + u"/帮助/index.html"_s, "help");
        // A file where the folder 帮助 belongs.
        writeFile(dir + u"/帮助"_s, "in the way");
        qputenv("ZANTHE_DATADIR", shipped.toUtf8());
        qputenv("ZANTHE_APPDIR", dir.toUtf8());

        // seed answers false for the blocked file, yet the loop below requires every other file
        // whole.
        QVERIFY(!AppDir::seed());
        for (const QString &name : names) {
            QFile copy(dir + u'/' + name);
            QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(copy.readAll(), name.toUtf8().repeated(500));
        }
        QVERIFY(!QFileInfo::exists(dir + u"/帮助/index.html"_s));
    }
};

int main(int argc, char *argv[])
{
    // The child process of invalidScaleMeansOne: prints one scaled interval
    // as the divisor of its environment gives it, and runs no test.
    if (qEnvironmentVariableIsSet("TST_PRINT_SCALED")) {
        // The parsed interval goes through scaled with the divisor from this child's own
        // ZANTHE_TIME_SCALE.
        std::printf("scaled=%d\n",
                    TimeScale::scaled(qEnvironmentVariableIntValue("TST_PRINT_SCALED")));
        return 0;
    }
    // Only a process without TST_PRINT_SCALED builds the application and runs the tests.
    QCoreApplication app(argc, argv);
    TestEnvironment test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_environment.moc"
