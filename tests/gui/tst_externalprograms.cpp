// Outside programs in the real window: the 自定义——关联Office boxes and their
// browse buttons, sending the report page, help and the web site. Programs
// are started with an argument list and never through a shell; a send that
// starts nothing says so.

#include "TestDocuments.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ExternalPrograms.h"
#include "gui/commands/Toolbar.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/MainWindow.h"
#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Setting keys indexed by row, where row 0, 1 and 2 are also the path box and browse button
// numbers passed to pathBox and browseButton, so Keys[row] is always the setting behind that row's
// box.
const QString Keys[3] = {u"Word"_s, u"Excel"_s, u"FrontPage"_s};

// One recorded start request: the program path and argument list exactly as handed to the starter
// hook, so tests can compare them without running anything.
struct Started
{
    QString program;
    QStringList arguments;
};

// Writes content and then adds the owner execute bit, returning false if the open fails, the write
// comes up short or the permission change fails; the && chain only changes permissions after a
// complete write. "#!/bin/sh\n" gives a script that runs, while "#!/no/such/interpreter\n" gives a
// file with the execute bit whose interpreter does not exist.
bool makeExecutable(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.setPermissions(file.permissions() | QFile::ExeOwner);
}
} // namespace

class TestExternalPrograms : public QObject
{
    Q_OBJECT

private:
    // Configuration folder handed to setUpProgram once for the whole test case, not once per test
    // function.
    QTemporaryDir m_config;
    WindowSession m_session;
    // Requests seen by the recording hooks installed in started(); init clears both lists, because
    // the fixture object lives across all test functions.
    QList<Started> m_started;
    QList<QUrl> m_opened;
    // What the recorded starter and opener answer.
    bool m_starts = true;

    ExternalPrograms *programs() const { return m_session.window->externalPrograms(); }

    // The window with starting and opening recorded instead of done.
    MainWindow &started()
    {
        // The hooks are replaced only after the session has started the window, so only calls made
        // after this point are recorded. Both lambdas read m_starts when they are called, not when
        // they are made, so a test may set it to false after calling started().
        MainWindow &window = m_session.started();
        programs()->startProgram = [this](const QString &program, const QStringList &arguments) {
            m_started << Started{program, arguments};
            return m_starts;
        };
        programs()->openUrl = [this](const QUrl &url) {
            m_opened << url;
            return m_starts;
        };
        return window;
    }

    // The assistant plays animation, once the start-up's has let go.
    bool played(const QString &animation) const
    {
        // Checks by file content: the assistant's current picture, 助理.gif in the program folder,
        // must hash the same as images/<animation>.gif.
        return TestDocuments::fileHash(AppDir::file(u"助理.gif"_s)) ==
               TestDocuments::fileHash(AppDir::file(u"images/%1.gif"_s.arg(animation)));
    }
    bool animationFree() const { return !m_session.window->assistant()->animationBusy(); }

    // Goes through mainMenuClicked with the key's index, so the popup never has to be shown.
    void clickMainMenu(const QString &key)
    {
        PopupMenu *menu = m_session.window->menus()->mainMenu;
        m_session.window->commands()->mainMenuClicked(menu->indexOfKey(key));
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init()
    {
        // A failed begin stops the test. The resets follow because one test
        // (aStartThatFailsIsNamed) sets m_starts to false, and that must not carry over into the
        // next test.
        QVERIFY(m_session.begin());
        m_started.clear();
        m_opened.clear();
        m_starts = true;
    }
    void cleanup() { m_session.end(); }

    // The first-run row expects the default program paths. The other row stores a path with a
    // blank and an empty third entry, and expects the boxes to show them as stored.
    void boxesShowTheSettings_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("first run")
            << true
            << QStringList{u"/usr/bin/lowriter"_s, u"/usr/bin/localc"_s, u"/usr/bin/bluefish"_s};
        QTest::newRow("chosen before")
            << false << QStringList{u"/opt/a b/writer"_s, u"/usr/bin/gnumeric"_s, QString()};
    }
    void boxesShowTheSettings()
    {
        QFETCH(bool, firstRun);
        QFETCH(QStringList, boxes);
        if (!firstRun) {
            // All first-run settings are written first, so the stored configuration is complete
            // and differs from the defaults only in the three program keys.
            for (const auto &[key, value] : Lifecycle::firstRunSettings())
                Settings::write(key, value);
            for (int row = 0; row < 3; ++row)
                Settings::write(Keys[row], boxes[row]);
        }
        MainWindow &window = started();
        for (int row = 0; row < 3; ++row) {
            QLineEdit *box = programs()->pathBox(row);
            // Boxes are numbered from 2 and browse buttons from 13. Row 0 is RichTextBox左窗格(2)
            // with SmartNetButton按钮(13), and row 2 is (4) with (15).
            QCOMPARE(box->objectName(), u"RichTextBox左窗格(%1)"_s.arg(row + 2));
            QCOMPARE(box->text(), boxes[row]);
            QCOMPARE(programs()->browseButton(row)->objectName(),
                     u"SmartNetButton按钮(%1)"_s.arg(row + 13));
            QCOMPARE(programs()->browseButton(row)->caption(), u"浏览...  "_s);
        }
        QVERIFY(window.findChild<QWidget *>(u"Picture左窗格自定义"_s));
    }

    void browseKeepsTheChoice_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("word processor")
            << 0 << u"浏览Word或兼容HTML格式的常用字处理软件便于与其协作"_s;
        QTest::newRow("spreadsheet")
            << 1 << u"浏览Excel或兼容HTML格式的常用电子表格处理软件便于与其协作"_s;
        QTest::newRow("web editor") << 2 << u"浏览FrontPage或其他常用Web页制作软件便于与其协作"_s;
    }
    void browseKeepsTheChoice()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        MainWindow &window = started();
        // The Office section is shown first, so the browse button is reached as a user would reach
        // it.
        window.leftPane()->GuideToLeftPane(PaneSection::Office);
        const QString chosen = u"/opt/办公 软件/program"_s;
        // The fake dialog service is given its answer before the click, because the dialog is
        // answered during the click itself.
        m_session.dialogs->choose(chosen);
        QTest::mouseClick(programs()->browseButton(row), Qt::LeftButton);

        // Exactly one request: an open dialog (not save) with no preset file name, whose filter
        // ends with the all-programs entry.
        QCOMPARE(m_session.dialogs->requests.size(), 1);
        const DialogService::Request asked = m_session.dialogs->requests.first();
        QCOMPARE(asked.title, title);
        QVERIFY(!asked.save);
        QVERIFY(asked.fileName.isEmpty());
        QVERIFY(asked.filter.endsWith(u"|所有程序(*)|*"_s));
        QCOMPARE(programs()->pathBox(row)->text(), chosen);
        QCOMPARE(m_session.balloon(), ExternalPrograms::RecordedMessage);
        // The other two rows must keep their first-run values, looked up by key. This relies on
        // every key in Keys being present in the first-run list, since found is dereferenced
        // unchecked.
        const auto firstRun = Lifecycle::firstRunSettings();
        for (int other = 0; other < 3; ++other) {
            const auto found = std::find_if(firstRun.begin(), firstRun.end(), [&](const auto &kv) {
                return kv.first == Keys[other];
            });
            QCOMPARE(Settings::read(Keys[other]), other == row ? chosen : found->second);
        }
    }

    void cancelledBrowseChangesNothing()
    {
        MainWindow &window = started();
        window.leftPane()->GuideToLeftPane(PaneSection::Office);
        // The balloon text is captured before the click, so the check below can show that a cancel
        // puts up no new message.
        const QString before = m_session.balloon();
        m_session.dialogs->cancel();
        QTest::mouseClick(programs()->browseButton(1), Qt::LeftButton);
        QCOMPARE(m_session.dialogs->requests.size(), 1);
        // Row 1 still shows and stores the first-run spreadsheet path.
        QCOMPARE(programs()->pathBox(1)->text(), u"/usr/bin/localc"_s);
        QCOMPARE(Settings::read(u"Excel"_s), u"/usr/bin/localc"_s);
        QCOMPARE(m_session.balloon(), before);
    }

    // The test relies on WordProcessor, Spreadsheet and WebEditor being consecutive, since
    // sendWithNoProgramSaysWhichFailed computes row = button - WordProcessor.
    void sendStartsTheBoxProgramWithThePage_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("row");
        QTest::newRow("word processor") << int(ToolButton::WordProcessor) << 0;
        QTest::newRow("spreadsheet") << int(ToolButton::Spreadsheet) << 1;
        QTest::newRow("web editor") << int(ToolButton::WebEditor) << 2;
    }
    void sendStartsTheBoxProgramWithThePage()
    {
        QFETCH(int, button);
        QFETCH(int, row);
        MainWindow &window = started();
        // Waiting until start-up's animation has let go means played() below sees the animation
        // set by the send, not the one left over from start-up.
        QTRY_VERIFY(animationFree());
        // A typed path counts at once, blanks, quotes and shell signs included.
        const QString folder = m_session.path(u"my \"office\" $(x); `y`"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + u"/write it 'now'"_s;
        QVERIFY(makeExecutable(program, "#!/bin/sh\n"));
        programs()->pathBox(row)->setText(program);

        window.commands()->toolbarClicked(button);
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started.first().program, program);
        // The single argument is the report page in the program folder, and it must also equal
        // ReportMaker::pagePath().
        QCOMPARE(m_started.first().arguments, QStringList{AppDir::path() + u"/报表.htm"_s});
        QCOMPARE(m_started.first().arguments.first(), ReportMaker::pagePath());
        QCOMPARE(m_session.balloon(), ExternalPrograms::SentMessage);
        QVERIFY(played(Animation::注意));
        // Only the browse stores a path.
        QCOMPARE(Settings::read(Keys[row]), Lifecycle::firstRunSettings().at(4 + row).second);
    }

    // FOLDER and PLAIN are placeholders, replaced at run time with the session folder and an empty
    // file. An empty box expects the 还没有指定 wording that points to 选择. Every other case expects
    // 无法启动 with the path in quotes, pointing to 检查.
    void sendWithNoProgramSaysWhichFailed_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("setting");
        const int word = ToolButton::WordProcessor;
        QTest::newRow("empty") << word << QString() << u"还没有指定Word软件"_s
                               << u"“Word软件定位”中选择"_s;
        QTest::newRow("folder") << word << u"FOLDER"_s << u"无法启动Word软件“FOLDER”"_s
                                << u"“Word软件定位”中检查"_s;
        QTest::newRow("file not executable")
            << int(ToolButton::Spreadsheet) << u"PLAIN"_s << u"无法启动Excel软件“PLAIN”"_s
            << u"“Excel软件定位”中检查"_s;
        QTest::newRow("missing, with blanks and quotes")
            << int(ToolButton::WebEditor) << u"/no such/\"word\" 'x'"_s
            << u"无法启动FrontPage软件“/no such/\"word\" 'x'”"_s << u"“FrontPage软件定位”中检查"_s;
        QTest::newRow("name not on the path")
            << word << u"no-such-program-zanthe"_s << u"无法启动Word软件“no-such-program-zanthe”"_s
            << u"“Word软件定位”中检查"_s;
    }
    void sendWithNoProgramSaysWhichFailed()
    {
        QFETCH(int, button);
        QFETCH(QString, box);
        QFETCH(QString, program);
        QFETCH(QString, setting);
        MainWindow &window = started();
        const QString plain = m_session.path(u"plain.txt"_s);
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The placeholders are replaced both in the box text and in the expected message, so the
        // message is checked against the real path.
        for (QString *text : {&box, &program}) {
            text->replace(u"FOLDER"_s, m_session.dir->path());
            text->replace(u"PLAIN"_s, plain);
        }
        const int row = button - ToolButton::WordProcessor;
        programs()->pathBox(row)->setText(box);
        QTRY_VERIFY(animationFree());
        window.commands()->toolbarClicked(button);
        // For every row nothing reaches the starter, so each of these cases must be refused before
        // the start hook is called.
        QCOMPARE(m_started.size(), 0);
        const QString said = m_session.balloon();
        // Both checks print the balloon text on failure. The final comparison then pins the whole
        // text to notStartedMessage for this row and box.
        QVERIFY2(said.startsWith(program), qPrintable(said));
        QVERIFY2(said.contains(u"左窗格“自定义——关联Office”的"_s + setting), qPrintable(said));
        QVERIFY(!said.contains(ExternalPrograms::SentMessage));
        QVERIFY(played(Animation::惊叹));
        QCOMPARE(said, ExternalPrograms::notStartedMessage(row, box));
    }

    // The starter refuses (the program could not be executed): no success is
    // claimed, the box and its setting stay as they were.
    void aStartThatFailsIsNamed()
    {
        MainWindow &window = started();
        // This takes effect even though the hooks are already installed, because each hook reads
        // m_starts at call time.
        m_starts = false;
        const QString program = m_session.path(u"calc"_s);
        QVERIFY(makeExecutable(program, "#!/bin/sh\n"));
        programs()->pathBox(1)->setText(program);
        QTRY_VERIFY(animationFree());
        window.commands()->toolbarClicked(ToolButton::Spreadsheet);
        // The file passes the checks before starting, so exactly one start is attempted; the hook
        // answers false.
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_session.balloon(), ExternalPrograms::notStartedMessage(1, program));
        QVERIFY(m_session.balloon().contains(program));
        QVERIFY(played(Animation::惊叹));
        QCOMPARE(programs()->pathBox(1)->text(), program);
        // Index 5 is the spreadsheet's first-run entry, matching 4 + row for row 1.
        QCOMPARE(Settings::read(Keys[1]), Lifecycle::firstRunSettings().at(5).second);
    }

    // The real starter with a program the system cannot execute (its
    // interpreter is missing): the start is reported as failed.
    void aProgramThatCannotRunIsNamed()
    {
        // m_session.started() is called directly here, so the real starter runs rather than the
        // recording one.
        MainWindow &window = m_session.started();
        const QString program = m_session.path(u"broken writer"_s);
        // The file has the execute bit but names an interpreter that does not exist, so only the
        // real start can fail.
        QVERIFY(makeExecutable(program, "#!/no/such/interpreter\n"));
        QVERIFY(!ExternalPrograms::runnable(program).isEmpty());
        programs()->pathBox(0)->setText(program);
        QTRY_VERIFY(animationFree());
        window.commands()->toolbarClicked(ToolButton::WordProcessor);
        QCOMPARE(m_session.balloon(), ExternalPrograms::notStartedMessage(0, program));
        QVERIFY(played(Animation::惊叹));
    }

    void aBrowserThatCannotOpenIsNamed()
    {
        started();
        m_starts = false;
        QTRY_VERIFY(animationFree());
        clickMainMenu(u"key Internet Explorer"_s);
        // Exactly one open is attempted, and the opener's false answer brings up the browser
        // failure message.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_session.balloon(), ExternalPrograms::BrowserFailedMessage);
        QVERIFY(played(Animation::惊叹));
    }

    // The real starter: the program receives the page as its one argument,
    // and nothing in its path is read by a shell.
    void programReceivesThePage()
    {
        // The real starter is used again. Its effects are read back from a file, because the
        // process runs on its own and the result is polled with QTRY.
        MainWindow &window = m_session.started();
        const QString folder = m_session.path(u"a b \"c\""_s);
        QVERIFY(QDir().mkpath(folder));
        // The file name contains shell command syntax. If it were read by a shell, files named
        // injected would be created; the checks below look for them in the folder.
        const QString program = folder + u"/w; touch injected $(touch injected2)"_s;
        // The script writes its argument count and then each argument, every one followed by |,
        // into <script path>.got; $0 is the script's own path, so the output lands beside it. With
        // page path P the file must hold "1|P|".
        QVERIFY(makeExecutable(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.got\"\n"));
        programs()->pathBox(0)->setText(program);
        window.commands()->toolbarClicked(ToolButton::WordProcessor);
        QFile got(program + u".got"_s);
        QTRY_VERIFY(got.exists() && got.size() > 0);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(got.readAll()), u"1|"_s + ReportMaker::pagePath() + u'|');
        QVERIFY(!QFile::exists(folder + u"/injected"_s));
        QVERIFY(QDir(folder).entryList({u"injected*"_s}).isEmpty());
    }

    void browserOpensThePage()
    {
        started();
        clickMainMenu(u"key Internet Explorer"_s);
        // The page is opened as a local-file URL through the opener hook, and no program start is
        // recorded.
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(AppDir::path() + u"/报表.htm"_s)});
        QCOMPARE(m_started.size(), 0);
        QCOMPARE(m_session.balloon(), ExternalPrograms::SentMessage);
    }

    void helpOpensOurHelpFile_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("toolbar") << u"toolbar"_s;
        QTest::newRow("main menu") << u"menu"_s;
        QTest::newRow("assistant menu") << u"assistant"_s;
    }
    // The help is reached three ways: the toolbar button, the main menu entry, and the same key in
    // the assistant's menu. Each must open helpFile() as a local-file URL, and that file must
    // exist.
    void helpOpensOurHelpFile()
    {
        QFETCH(QString, from);
        MainWindow &window = started();
        if (from == u"toolbar"_s) {
            QTest::mouseClick(window.toolbar()->button(ToolButton::Help), Qt::LeftButton);
        } else if (from == u"menu"_s) {
            clickMainMenu(u"key详细内容"_s);
        } else {
            PopupMenu *menu = window.menus()->assistantMenu;
            window.commands()->assistantMenuClicked(menu->indexOfKey(u"key详细内容"_s));
        }
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(ExternalPrograms::helpFile())});
        QVERIFY(QFileInfo(ExternalPrograms::helpFile()).isFile());
        QCOMPARE(m_session.balloon(), ExternalPrograms::HelpMessage);
    }

    void webSupportOpensTheWebSite()
    {
        started();
        clickMainMenu(u"key网络支持"_s);
        // Only the URL is checked; no balloon text is compared for this entry.
        QCOMPARE(m_opened, QList<QUrl>{AboutPanel::WebSite});
    }
};

QTEST_MAIN(TestExternalPrograms)
#include "tst_externalprograms.moc"
