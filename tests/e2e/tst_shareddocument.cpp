// Two clerks, each with a program of their own (their own application
// folder and settings), on one document in a shared folder: the second open
// is asked about, a save never silently replaces the other clerk's work, a
// killed program's lock is taken over, and a read-only folder opens without
// a lock.

#include "ProgramProcess.h"
#include "TestDocuments.h"
#include "logic/records/DocumentLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using ProgramProcess::inspect;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

constexpr int Timeout = 20000;

// The process id in a document's lock file, 0 when there is none.
qint64 lockHolder(const QString &document)
{
    QFile file(DocumentLock::lockPath(document));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("pid="))
            return line.mid(4).toLongLong();
    }
    return 0;
}

// Where the main window shows the widget of that name, from its top left
// corner, laid out in this process as the program lays it out.
QRect widgetRectInMainWindow(const QString &name)
{
    QApplication::setFont(RecordForm::simplifiedChineseFont(QApplication::font()));
    WindowSession session;
    if (!session.begin())
        return {};
    MainWindow &window = session.started();
    const auto *widget = window.findChild<QWidget *>(name);
    const QRect place = window.screen()->availableGeometry();
    const bool laidOut = widget && QTest::qWaitFor(
                                       [&] {
                                           return widget->isVisible() &&
                                                  place.contains(window.geometry()) &&
                                                  window.width() > place.width() / 2;
                                       },
                                       10000);
    const QRect rect =
        laidOut ? QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()) : QRect();
    session.end();
    return rect;
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

class TestSharedDocument : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QPoint m_nameEditor;
    QRect m_balloon;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mount;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString shared(const QString &name) const { return path(u"共享/"_s + name); }
    QString working(const QString &clerk) const { return path(clerk + u"/数据库.mdb"_s); }

    std::unique_ptr<ProgramProcess::Program> program(const QString &clerk)
    {
        return std::make_unique<ProgramProcess::Program>(path(clerk), path(clerk + u"-config"_s),
                                                         20);
    }

    QString makeDocument(const QString &name)
    {
        const QString file = shared(u"档案.tvx"_s);
        TestDocuments::copyBlank(file);
        RawFile(file).exec(u"UPDATE \"主表\" SET \"姓名\" = '%1'"_s.arg(name));
        return file;
    }

    // A program of clerk's that has started with a new document.
    std::unique_ptr<ProgramProcess::Program> startedWithNew(const QString &clerk)
    {
        auto started = program(clerk);
        if (!started->start({}))
            return {};
        if (!QTest::qWaitFor(
                [&] {
                    return QFileInfo::exists(path(clerk + u"/未命名.tvx"_s)) &&
                           QFileInfo::exists(working(clerk)) && started->focusMainWindow(1000);
                },
                Timeout))
            return {};
        return started;
    }

    // Hands document to the running program of clerk, as a second start
    // with the same application folder does.
    bool handOver(const QString &clerk, const QString &document)
    {
        auto second = program(clerk);
        return second->start({u"\"%1\""_s.arg(document)}) &&
               second->process().waitForFinished(Timeout) &&
               second->process().exitStatus() == QProcess::NormalExit &&
               second->process().exitCode() == 0;
    }

    // Puts the program's main window on top and gives it the keyboard
    // focus: the two programs' windows lie on each other.
    static bool bringUp(ProgramProcess::Program &clerk, QString *window = nullptr)
    {
        const QString found = clerk.focusWindowTitled(ProgramProcess::WindowTitle);
        if (found.isEmpty() || !ProgramProcess::xdotool({u"windowraise"_s, found}))
            return false;
        if (window)
            *window = found;
        return clerk.focusMainWindow();
    }

    QImage balloon(const QString &window) const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(WId(window.toULongLong()), m_balloon.x(), m_balloon.y(), m_balloon.width(),
                         m_balloon.height())
            .toImage();
    }

    // The balloon with its welcome text: unchanged for longer than a
    // message stays (8 s scaled down twentyfold).
    QImage quietBalloon(const QString &window) const
    {
        QImage last = balloon(window);
        QElapsedTimer unchanged;
        unchanged.start();
        const bool settled = QTest::qWaitFor(
            [&] {
                if (const QImage now = balloon(window); now != last) {
                    last = now;
                    unchanged.restart();
                }
                return unchanged.elapsed() > 1000;
            },
            Timeout);
        return settled ? last : QImage();
    }

    // Types name over the first person's name and waits for it to reach
    // the working copy.
    bool typeName(ProgramProcess::Program &clerk, const QString &who, const QString &name)
    {
        return bringUp(clerk) && clerk.click(m_nameEditor) &&
               ProgramProcess::pressKeys(u"ctrl+a"_s) && ProgramProcess::typeText(name) &&
               QTest::qWaitFor([&] { return inspect(working(who), false).holds(name); }, Timeout);
    }

private slots:
    void initTestCase()
    {
        WindowSession::setUpProgram(m_config);
        m_nameEditor = ProgramProcess::editorInMainWindow(0);
        QVERIFY(!m_nameEditor.isNull());
        m_balloon = widgetRectInMainWindow(u"Picture气球"_s);
        QVERIFY(m_balloon.isValid());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(path(u"共享"_s)));
    }

    void cleanup()
    {
        if (!m_mount.isEmpty())
            run(u"umount"_s, {m_mount});
        m_mount.clear();
        m_dir.reset();
    }

    void twoClerksOnOneDocument()
    {
        const QString document = makeDocument(u"原名"_s);
        auto first = program(u"甲"_s);
        QVERIFY(first->start({u"\"%1\""_s.arg(document)}));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working(u"甲"_s), false).holds(u"原名"_s), Timeout);
        QCOMPARE(lockHolder(document), first->pid());

        // The second clerk opens it: asked, and 否 leaves their new document.
        auto second = startedWithNew(u"乙"_s);
        QVERIFY(second);
        QString window;
        QVERIFY(bringUp(*second, &window));
        const QImage quiet = quietBalloon(window);
        QVERIFY(!quiet.isNull());
        QVERIFY(handOver(u"乙"_s, document));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) != quiet, Timeout);
        QCOMPARE(firstName(working(u"乙"_s)), QString());
        QVERIFY(second->focusMainWindow());
        QVERIFY(ProgramProcess::pressKeys(u"alt+n"_s));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) == quiet, Timeout);
        QCOMPARE(firstName(working(u"乙"_s)), QString());
        QCOMPARE(lockHolder(document), first->pid());

        // Asked again, 是 opens it; the lock stays the first clerk's.
        QVERIFY(handOver(u"乙"_s, document));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) != quiet, Timeout);
        QVERIFY(second->focusMainWindow());
        QVERIFY(ProgramProcess::pressKeys(u"alt+y"_s));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working(u"乙"_s), false).holds(u"原名"_s), Timeout);
        QCOMPARE(lockHolder(document), first->pid());

        // Both edit; the first clerk saves.
        QVERIFY(typeName(*second, u"乙"_s, u"Li Si"_s));
        QVERIFY(typeName(*first, u"甲"_s, u"Zhang San"_s));
        QVERIFY(ProgramProcess::pressKeys(u"ctrl+s"_s));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(document, false).holds(u"Zhang San"_s), Timeout);
        const QByteArray firstClerksSave = TestDocuments::fileHash(document);

        // The second clerk's save asks; 否 offers Save As, which is cancelled.
        QVERIFY(bringUp(*second));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) == quiet, Timeout);
        QVERIFY(ProgramProcess::pressKeys(u"ctrl+s"_s));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) != quiet, Timeout);
        QCOMPARE(TestDocuments::fileHash(document), firstClerksSave);
        QVERIFY(second->focusMainWindow());
        QVERIFY(ProgramProcess::pressKeys(u"alt+n"_s));
        QVERIFY(!second->focusWindowTitled(u"文件另存为"_s).isEmpty());
        QVERIFY(ProgramProcess::pressKeys(u"Escape"_s));
        QTRY_VERIFY_WITH_TIMEOUT(
            ProgramProcess::findWindow(second->pid(), u"文件另存为"_s).isEmpty(), Timeout);
        QCOMPARE(TestDocuments::fileHash(document), firstClerksSave);
        QCOMPARE(inspect(document, false).name, u"Zhang San"_s);
        QVERIFY(inspect(working(u"乙"_s), false).holds(u"Li Si"_s));

        // Saved again and answered 是, the second clerk's work replaces it.
        QVERIFY(bringUp(*second));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) == quiet, Timeout);
        QVERIFY(ProgramProcess::pressKeys(u"ctrl+s"_s));
        QTRY_VERIFY_WITH_TIMEOUT(balloon(window) != quiet, Timeout);
        QCOMPARE(TestDocuments::fileHash(document), firstClerksSave);
        QVERIFY(second->focusMainWindow());
        QVERIFY(ProgramProcess::pressKeys(u"alt+y"_s));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(document, false).holds(u"Li Si"_s), Timeout);
        QVERIFY(first->running() && second->running());
    }

    void killedHoldersLockIsTakenOver()
    {
        const QString document = makeDocument(u"原名"_s);
        auto first = program(u"甲"_s);
        QVERIFY(first->start({u"\"%1\""_s.arg(document)}));
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(document), first->pid(), Timeout);
        const qint64 killed = first->pid();
        first->kill();
        QCOMPARE(lockHolder(document), killed);

        // Nothing is asked: the second program opens it and holds the lock.
        auto second = program(u"乙"_s);
        QVERIFY(second->start({u"\"%1\""_s.arg(document)}));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working(u"乙"_s), false).holds(u"原名"_s), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(document), second->pid(), Timeout);
    }

    // A folder mounted read-only, as a share the clerk may only read: the
    // document opens, without a lock and without a word.
    void readOnlyFolderOpensWithoutALock()
    {
        makeDocument(u"原名"_s);
        m_mount = path(u"只读"_s);
        QVERIFY(QDir().mkpath(m_mount));
        if (!run(u"mount"_s, {u"--bind"_s, path(u"共享"_s), m_mount})) {
            m_mount.clear();
            QSKIP("bind mounts are not available here (mount --bind failed)");
        }
        QVERIFY(run(u"mount"_s, {u"-o"_s, u"remount,bind,ro"_s, m_mount}));
        const QString document = m_mount + u"/档案.tvx"_s;
        QVERIFY(!QFile(m_mount + u"/可写吗"_s).open(QIODevice::WriteOnly));

        auto clerk = startedWithNew(u"乙"_s);
        QVERIFY(clerk);
        QString window;
        QVERIFY(bringUp(*clerk, &window));
        const QImage quiet = quietBalloon(window);
        QVERIFY(!quiet.isNull());
        QVERIFY(handOver(u"乙"_s, document));
        QTRY_VERIFY_WITH_TIMEOUT(inspect(working(u"乙"_s), false).holds(u"原名"_s), Timeout);
        // A message would stay for a moment, a question for good.
        QCOMPARE(balloon(window), quiet);
        QCOMPARE(TestDocuments::entries(m_mount), QStringList{u"档案.tvx"_s});
        QVERIFY(clerk->running());
    }
};

QTEST_MAIN(TestSharedDocument)
#include "tst_shareddocument.moc"
