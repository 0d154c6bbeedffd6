// The assistant in the real main window: a question holds the window until
// it is answered and leaves the answers without the focus, the assistant's
// own menu is shut while the window waits, and one animation holds the
// picture while a later message still reaches the balloon.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/assistant/Assistant.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "logic/base/AppDir.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAssistant : public WindowTest
{
    Q_OBJECT

private slots:
    void questionLocksTheWindowUntilAnswered()
    {
        MainWindow &window = started();
        // A modified document followed by a new document makes the assistant ask whether to save;
        // the question appears in the balloon.
        window.documents()->markModified();
        window.documents()->newDocument();
        const QString question = u"是否保存对未命名所做的的更改?"_s;
        QCOMPARE(balloon(), question);
        // While the question waits, the left pane and the 文件 entry of the main menu are both shut.
        QVERIFY(!window.leftPane()->pane()->isEnabled());
        QVERIFY(!mainMenuEnabled(window, u"key文件"_s));
        // The balloon reset leaves a waiting question alone.
        window.assistant()->findChild<QTimer *>(u"TimerHELP"_s)->start(1);
        // Starting TimerHELP at 1 ms forces the balloon reset now instead of after its usual
        // delay; the message is hidden, yet the question text stays.
        QTRY_VERIFY(!window.assistant()->messageShowing());
        QCOMPARE(balloon(), question);
        // After the second answer, the background is enabled again, 文件 can be used, the document
        // counts as unmodified and no question is pending.
        answer(1);
        QVERIFY(window.background()->isEnabled());
        QVERIFY(mainMenuEnabled(window, u"key文件"_s));
        QVERIFY(!window.documents()->modified());
        QCOMPARE(window.assistant()->pendingQuestion(), QString());
    }

    void animationLockAndExit()
    {
        MainWindow &window = started();
        Assistant *assistant = window.assistant();
        // Each animation copies its gif over this one picture file, so the file's hash tells which
        // animation is showing.
        const QString picture = AppDir::file(u"助理.gif"_s);
        QTRY_VERIFY(!window.assistant()->animationBusy());
        assistant->say(u"第一"_s, u"惊叹"_s);
        QCOMPARE(TestDocuments::fileHash(picture),
                 TestDocuments::fileHash(AppDir::file(u"images/惊叹.gif"_s)));
        // A second message during the first animation changes the balloon text, but the 惊叹 picture
        // stays.
        assistant->say(u"第二"_s, u"鼓励"_s);
        QCOMPARE(balloon(), u"第二"_s);
        QCOMPARE(TestDocuments::fileHash(picture),
                 TestDocuments::fileHash(AppDir::file(u"images/惊叹.gif"_s)));
        // The exit animation replaces the picture even while another animation is showing, and the
        // lifecycle's clock timer is stopped.
        assistant->AnimateAssistant(u"退出"_s);
        QCOMPARE(TestDocuments::fileHash(picture),
                 TestDocuments::fileHash(AppDir::file(u"images/退出.gif"_s)));
        QVERIFY(!window.lifecycle()->findChild<QTimer *>(u"Timer时钟"_s)->isActive());
        // The balloon text goes back to the welcome after its timer.
        QTRY_COMPARE(balloon(), Assistant::WelcomeText);
    }

    // Neither a question nor the about panel lets the assistant's own menu
    // open or act.
    void assistantMenuLockedWhileWaiting_data()
    {
        QTest::addColumn<bool>("question");
        // One row makes the window wait on a question, the other on the about panel.
        QTest::newRow("question") << true;
        QTest::newRow("about panel") << false;
    }
    void assistantMenuLockedWhileWaiting()
    {
        QFETCH(bool, question);
        MainWindow &window = started();
        QWidget *picture = window.assistant()->picture();
        // Sends a context-menu event straight to the picture's centre, which opens the assistant
        // menu the way a right mouse click does, with no real pointer needed.
        auto rightClick = [picture] {
            const QPoint at = picture->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
            QApplication::sendEvent(picture, &event);
        };
        // First proves the menu does open when nothing waits, then closes it, so the check after
        // the waiting state starts with no popup.
        rightClick();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        if (question) {
            window.documents()->markModified();
            // The toolbar's New on a modified document raises the save question.
            window.commands()->toolbarClicked(ToolButton::New);
            QVERIFY(window.assistant()->answersShown());
        } else {
            window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key关于"_s));
            QTRY_VERIFY(window.about()->panel()->isVisible());
        }
        // In the waiting state the right click opens no popup.
        rightClick();
        QVERIFY(!QApplication::activePopupWidget());
        QSignalSpy help(window.commands(), &Commands::helpRequested);
        PopupMenu *menu = window.menus()->assistantMenu;
        // Calling the menu handler directly, past the closed menu, must not emit helpRequested
        // either.
        window.commands()->assistantMenuClicked(menu->indexOfKey(u"key详细内容"_s));
        QCOMPARE(help.size(), 0);
    }

    // The answer buttons do not take the focus: a key pressed right after the
    // question answers nothing.
    void questionLeavesTheAnswersUnfocused_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void questionLeavesTheAnswersUnfocused()
    {
        QFETCH(int, key);
        MainWindow &window = started();
        // Typing into the first editor modifies the document and leaves the focus there, so the
        // New below asks a question.
        FieldEditor *name = window.dataEdit()->form()->editors[0];
        EditorInput::type(name, u"改"_s);
        QTRY_VERIFY(name->hasFocus());
        window.commands()->toolbarClicked(ToolButton::New);
        QVERIFY(window.assistant()->answersShown());
        // No answer button may hold the focus; if no widget has it, the key goes to the window.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(!focused || !focused->objectName().startsWith(u"SmartNetButtonMSG"_s));
        // Whichever widget has the focus gets the key; the question must still be showing
        // afterwards and still be the 新建是否更改 one.
        QTest::keyClick(focused ? focused : static_cast<QWidget *>(&window), Qt::Key(key));
        QVERIFY(window.assistant()->answersShown());
        QCOMPARE(window.assistant()->pendingQuestion(), Question::新建是否更改);
    }
};

QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
