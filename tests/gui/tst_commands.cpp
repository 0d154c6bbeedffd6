// The enabled and shown states the commands keep in the real main window:
// menu items and toolbar buttons follow the open document, the undo history
// and the clipboard, and the shown buttons close their gaps.

#include "WindowTest.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/Toolbar.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/window/MainWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCommands : public WindowTest
{
    Q_OBJECT

private slots:
    void menuAndToolbarStates()
    {
        MainWindow &window = started(path(u"不存在.tvx"_s));
        QCOMPARE(shownToolButtons(window), QList<int>({0, 1, 14}));
        for (const QString &key : {u"key编辑"_s, u"key视图"_s, u"key保存"_s, u"key另存为"_s,
                                   u"key打印"_s, u"key发送报表到"_s, u"key预设页面设置"_s})
            QVERIFY2(!mainMenuEnabled(window, key), qPrintable(key));
        QVERIFY(mainMenuEnabled(window, u"key新建"_s));
        PopupMenu *edit = window.menus()->editorMenu;
        QVERIFY(!edit->isItemEnabled(edit->indexOfKey(u"key撤销"_s)));

        // A document opens: save, edit and the editing buttons come.
        QGuiApplication::clipboard()->setText(u"剪贴"_s);
        window.commands()->toolbarClicked(0);
        for (const QString &key : {u"key编辑"_s, u"key视图"_s, u"key保存"_s, u"key另存为"_s})
            QVERIFY2(mainMenuEnabled(window, key), qPrintable(key));
        QVERIFY(!mainMenuEnabled(window, u"key打印"_s));
        // Undo and redo follow the history, which a new document empties.
        QTRY_COMPARE(shownToolButtons(window), QList<int>({0, 1, 2, 4, 5, 6, 7, 14}));
        // Buttons close their gaps: the help button follows the last shown one.
        QCOMPARE(window.toolbar()->left(14), 480 * 7);

        // An empty clipboard takes Paste away within a clock tick.
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(window.toolbar()->button(6)->isHidden());
        QVERIFY(!mainMenuEnabled(window, u"key粘贴"_s));
        QGuiApplication::clipboard()->setText(u"又有了"_s);
        QTRY_VERIFY(!window.toolbar()->button(6)->isHidden());
        QVERIFY(mainMenuEnabled(window, u"key粘贴"_s));
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
