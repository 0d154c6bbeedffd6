// Documents handed over by later starts reach the real main window only when
// it is idle: after start-up, after a question, after the Save As dialog.
// The later start runs in a thread of its own and talks to the program over
// the real local socket.

#include "WindowSession.h"
#include "gui/documents/Documents.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/SingleInstance.h"
#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"
#include "logic/records/RecordSources.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <future>

using namespace Qt::StringLiterals;
using TestDocuments::firstName;
using namespace std::chrono_literals;

namespace {

// The file dialog as the real one holds the program: a modal window is up
// while it is open. whileOpen runs then.
class ModalDialogs : public ScriptedDialogs
{
public:
    std::function<void()> whileOpen;

    Result show(const Request &request) override
    {
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        if (whileOpen)
            whileOpen();
        modal.hide();
        return ScriptedDialogs::show(request);
    }
};

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;
    std::unique_ptr<SingleInstance> m_instance;

    // The main window as the program starts it: start-up under way when
    // the hand-overs are connected to it. holdStartUp keeps the deferred
    // initialisation from running until the test lets it.
    MainWindow &startServing(std::unique_ptr<ScriptedDialogs> dialogs, bool holdStartUp = false)
    {
        ScriptedDialogs *scripted = dialogs.get();
        m_session.window = std::make_unique<MainWindow>(std::move(dialogs));
        m_session.dialogs = scripted;
        MainWindow &window = *m_session.window;
        window.lifecycle()->load(QString());
        if (holdStartUp)
            window.lifecycle()->findChild<QTimer *>(u"Timer初始化"_s)->setInterval(3600 * 1000);
        m_instance->setWindow(&window);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the main window did not become active");
        return window;
    }

    MainWindow &started(std::unique_ptr<ScriptedDialogs> dialogs)
    {
        MainWindow &window = startServing(std::move(dialogs));
        if (!QTest::qWaitFor([&window] { return !window.lifecycle()->starting(); }, 10000))
            qWarning("start-up did not finish");
        return window;
    }

    // A later start handing path over; true once the program took it.
    static bool handOver(const QString &path)
    {
        std::future<bool> later = std::async(std::launch::async, [dir = AppDir::path(), path] {
            return SingleInstance::handOver(dir, path, 10000);
        });
        return QTest::qWaitFor(
                   [&later] { return later.wait_for(0ms) == std::future_status::ready; }, 15000) &&
               later.get();
    }

    // The program has looked at least times more whether it may open a
    // waiting document.
    bool looked(int times)
    {
        QSignalSpy ticks(m_instance->findChild<QTimer *>(u"Timer转交"_s), &QTimer::timeout);
        return QTest::qWaitFor([&ticks, times] { return ticks.count() >= times; }, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        WindowSession::setUpProgram(m_config);
    }

    void init()
    {
        QVERIFY(m_session.begin());
        m_instance = std::make_unique<SingleInstance>(AppDir::path());
        QCOMPARE(m_instance->start(QString()), SingleInstance::Start::Serving);
    }

    void cleanup()
    {
        m_instance.reset();
        m_session.end();
    }

    void documentsHandedOverDuringStartUpOpenAfterItInOrder()
    {
        const QString first = m_session.makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString second = m_session.makeDocument(u"乙.tvx"_s, u"乙"_s);
        QVERIFY(handOver(first));
        QVERIFY(handOver(second));
        QCOMPARE(m_instance->pending(), QStringList({first, second}));

        MainWindow &window = startServing(std::make_unique<ScriptedDialogs>(), true);
        QVERIFY(looked(3));
        QVERIFY(window.lifecycle()->starting());
        QCOMPARE(m_instance->pending(), QStringList({first, second}));
        QVERIFY(window.documents()->path().isEmpty());

        // Start-up goes on: its new document first, then the handed-over ones.
        window.lifecycle()->findChild<QTimer *>(u"Timer初始化"_s)->setInterval(1);
        QTRY_VERIFY(m_instance->pending().isEmpty());
        QCOMPARE(window.documents()->path(), second);
        QCOMPARE(firstName(Documents::workingCopyPath()), u"乙"_s);
        // 甲 was open before 乙 took its place.
        QCOMPARE(Settings::read(u"文件1"_s), first);
    }

    void documentHandedOverDuringAQuestionWaitsForTheAnswer()
    {
        MainWindow &window = started(std::make_unique<ScriptedDialogs>());
        const QString document = m_session.makeDocument(u"甲.tvx"_s, u"甲"_s);
        QVERIFY(window.sources()->setFieldText(0, u"改过"_s));
        window.documents()->markModified();
        window.documents()->newDocument();
        QCOMPARE(window.assistant()->pendingQuestion(), Question::新建是否更改);
        const QString question = m_session.balloon();

        QVERIFY(handOver(document));
        QVERIFY(looked(3));
        QCOMPARE(m_instance->pending(), QStringList{document});
        QCOMPARE(window.assistant()->pendingQuestion(), Question::新建是否更改);
        QCOMPARE(m_session.balloon(), question);
        QCOMPARE(window.documents()->path(), Documents::unnamedPath());

        // No: the change is dropped for a new document, then the handed one opens.
        QVERIFY(m_session.answer(1));
        QTRY_COMPARE(window.documents()->path(), document);
        QVERIFY(m_instance->pending().isEmpty());
        QCOMPARE(firstName(Documents::workingCopyPath()), u"甲"_s);
        QVERIFY(!window.documents()->modified());
    }

    void documentHandedOverDuringSaveAsWaitsForTheDialog()
    {
        auto dialogs = std::make_unique<ModalDialogs>();
        ModalDialogs *modal = dialogs.get();
        MainWindow &window = started(std::move(dialogs));
        const QString document = m_session.makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString saved = m_session.path(u"存.tvx"_s);
        modal->choose(saved);

        bool handed = false;
        bool waited = false;
        QStringList pendingWhileOpen;
        QString pathWhileOpen;
        modal->whileOpen = [&] {
            handed = handOver(document);
            waited = looked(3);
            pendingWhileOpen = m_instance->pending();
            pathWhileOpen = window.documents()->path();
        };
        window.documents()->liftSaveHold();
        window.documents()->saving().saveAs();

        QVERIFY(handed);
        QVERIFY(waited);
        QCOMPARE(pendingWhileOpen, QStringList{document});
        QCOMPARE(pathWhileOpen, Documents::unnamedPath());
        QVERIFY(QFileInfo::exists(saved));
        QTRY_COMPARE(window.documents()->path(), document);
        QCOMPARE(firstName(Documents::workingCopyPath()), u"甲"_s);
        // The document saved in the dialog was left for 甲.
        QCOMPARE(Settings::read(u"文件1"_s), saved);
    }
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
