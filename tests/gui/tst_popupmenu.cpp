/*
 * Exercises PopupMenu alone: two row tables are fed to addItem through build, and the resulting
 * menus are checked for numbering, key and number lookup, submenus, shortcuts, icons, enabled,
 * visible and checked state, and the clicked signal. Items are numbered from 1 in order of
 * addition, and 0 stands for no item. Tests that send keys or clicks first put the main menu's bar
 * in a shown and active MenuWindow. The popUp tests use the pop-up set, which has no bar.
 */
#include "TestPointer.h"
#include "gui/widgets/PopupMenu.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// One addItem call. Strings are UTF-8 and are converted with QString::fromUtf8 before use.
struct Row
{
    // Empty for a top-level entry; otherwise the key of an entry added earlier.
    const char *parent;
    // Becomes the action's objectName. Separators have an empty key.
    const char *key;
    // Separators use 3 (PopupMenu::SeparatorStyle); the other rows here use 0 or 1.
    int style;
    // Keeps the & access-key marker and any trailing blanks exactly as given.
    const char *caption;
    // Bit values as shortcutOf reads them: 1 Shift, 2 Ctrl, 4 Alt, so 6 is Ctrl+Alt.
    int modifier;
    // An upper-case letter or digit code, or 112 to 135 for F1 to F24. For example, 115 with
    // modifier 4 is Alt+F4, and 0 means no shortcut.
    int keyCode;
};

// A cut-down main menu: three titles, a nested submenu, separators, and the
// shortcut kinds the program uses (Ctrl and a letter, Alt+F4, F1).
const Row mainRows[] = {
    {"", "key文件", 0, "文件(&F)  ", 0, 0},
    {"", "key编辑", 0, "编辑(&E)  ", 0, 0},
    {"", "key帮助", 0, "帮助(&H)  ", 0, 0},
    {"key文件", "key新建", 1, "新建(&N)  ", 2, 'N'},
    {"key文件", "key打开", 1, "打开(&O)...  ", 2, 'O'},
    {"key文件", "", 3, "", 0, 0},
    {"key文件", "key保存", 1, "保存(&S)  ", 2, 'S'},
    {"key文件", "key发送报表到", 1, "发送报表到(&D)     ", 0, 0},
    {"key发送报表到", "key Word", 1, "Word(&W)", 0, 0},
    {"key发送报表到", "key Excel", 1, "Excel(&E)", 0, 0},
    {"key文件", "", 3, "", 0, 0},
    {"key文件", "key退出", 1, "退出(&E)    ", 4, 115},
    {"key编辑", "key撤销", 1, "撤销(&U)  ", 2, 'Z'},
    {"key帮助", "key详细内容", 1, "详细内容(&C)...     ", 0, 112},
};
// Fourteen rows, so valid numbers are 1 to 14 and the separators are items 6 and 11.
constexpr int mainCount = sizeof(mainRows) / sizeof(mainRows[0]);

// A pop-up set whose root item has a group with its own children.
const Row popupRows[] = {
    {"", "key关键字", 0, "关键字      ", 0, 0},
    {"key关键字", "key1", 0, "基本档案    ", 0, 0},
    {"key关键字", "key2", 0, "工作情况    ", 0, 0},
    {"key1", "key101", 0, "姓名  ", 0, 0},
    {"key1", "key102", 0, "性别  ", 0, 0},
    {"key2", "key201", 0, "参加工作时间      ", 0, 0},
};

// Adds rows in array order, so every parent must appear before its children. The name becomes the
// bar's objectName and accessible description.
template <std::size_t N>
std::unique_ptr<PopupMenu> build(PopupMenu::Kind kind, const QString &name, const Row (&rows)[N])
{
    auto menu = std::make_unique<PopupMenu>(kind, name);
    for (const Row &row : rows) {
        menu->addItem(QString::fromUtf8(row.parent), QString::fromUtf8(row.key), row.style,
                      QString::fromUtf8(row.caption), QIcon(), row.modifier, row.keyCode);
    }
    return menu;
}

std::unique_ptr<PopupMenu> mainMenu()
{
    return build(PopupMenu::Kind::MainMenu, QStringLiteral("SmartMenuXP1"), mainRows);
}

std::unique_ptr<PopupMenu> popupMenu()
{
    return build(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP关键字"), popupRows);
}

// Separators have no objectName, so they show up as empty strings in the expected lists.
QStringList objectNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        names << action->objectName();
    return names;
}

// A window that holds the main menu bar and has the keyboard, so window
// shortcuts reach the menu.
struct MenuWindow
{
    // Setting the menu bar on a window is what gives the menu's shortcuts a window to fire in.
    explicit MenuWindow(PopupMenu &menu)
    {
        window.setMenuBar(menu.menuBar());
        window.resize(400, 300);
        // A menu that opens under the pointer would take the item there as
        // its current one.
        TestPointer::park();
        window.show();
        window.activateWindow();
    }
    QMainWindow window;
};

} // namespace

class TestPopupMenu : public QObject
{
    Q_OBJECT

private slots:
    void itemsAreNumberedInOrderOfAddition();
    void keyAndNumberRoundTrip_data();
    void keyAndNumberRoundTrip();
    void unknownKeysAndNumbers();
    void itemsWithChildrenBecomeSubmenus();
    void badParentOrDuplicateKeyAddsNothing_data();
    void badParentOrDuplicateKeyAddsNothing();
    void shortcutOf_data();
    void shortcutOf();
    void iconFromFile_data();
    void iconFromFile();
    void clickRaisedOncePerChoice_data();
    void clickRaisedOncePerChoice();
    void disabledItemCannotBeChosen_data();
    void disabledItemCannotBeChosen();
    void hiddenAndCheckedItems();
    void popUpShowsChildrenAtPositionAndReturns_data();
    void popUpShowsChildrenAtPositionAndReturns();
    void popUpOfLeafOrUnknownItemShowsNothing();
};

// Each successful addItem returns the new count, so row i gets number i + 1.
void TestPopupMenu::itemsAreNumberedInOrderOfAddition()
{
    PopupMenu menu(PopupMenu::Kind::MainMenu, QStringLiteral("SmartMenuXP1"));
    for (int i = 0; i < mainCount; ++i) {
        const Row &row = mainRows[i];
        QCOMPARE(menu.addItem(QString::fromUtf8(row.parent), QString::fromUtf8(row.key), row.style,
                              QString::fromUtf8(row.caption)),
                 i + 1);
    }
    QCOMPARE(menu.count(), mainCount);
    for (int separator : {6, 11}) {
        QVERIFY(menu.action(separator)->isSeparator());
        QCOMPARE(menu.keyOfIndex(separator), QString());
        QCOMPARE(menu.caption(separator), QString());
    }
    QCOMPARE(menu.menuBar()->objectName(), QStringLiteral("SmartMenuXP1"));
    QCOMPARE(menu.menuBar()->accessibleDescription(), QStringLiteral("SmartMenuXP1"));
}

// Separators are skipped because an empty key cannot be looked up. Each row is tagged with its
// key.
void TestPopupMenu::keyAndNumberRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    for (int i = 0; i < mainCount; ++i) {
        const Row &row = mainRows[i];
        if (row.style == PopupMenu::SeparatorStyle)
            continue;
        QTest::addRow("%s", row.key)
            << QString::fromUtf8(row.key) << i + 1 << QString::fromUtf8(row.caption);
    }
}

// Besides the key and number mapping, the action's accessible name must equal the caption with
// only '&' removed. For example, "文件(&F)  " is read as "文件(F)  ", blanks kept.
void TestPopupMenu::keyAndNumberRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(int, number);
    QFETCH(QString, caption);
    const auto menu = mainMenu();

    QCOMPARE(menu->indexOfKey(key), number);
    QCOMPARE(menu->keyOfIndex(number), key);
    // Trailing blanks are part of the caption, shown and reported as given.
    QCOMPARE(menu->caption(number), caption);
    QAction *action = menu->action(number);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->objectName(), key);

    // Automation reads a menu entry by its caption without access keys.
    const QList<QObject *> holders = action->associatedObjects();
    QCOMPARE(holders.size(), 1);
    // The single associated object is the menu or bar holding the action. Its accessible children
    // are searched for the one whose object is this action.
    QAccessibleInterface *holder = QAccessible::queryAccessibleInterface(holders.first());
    QVERIFY(holder);
    QAccessibleInterface *entry = nullptr;
    for (int i = 0; i < holder->childCount() && !entry; ++i) {
        if (holder->child(i)->object() == action)
            entry = holder->child(i);
    }
    QVERIFY(entry);
    QCOMPARE(entry->text(QAccessible::Name), QString(caption).remove(QLatin1Char('&')));
}

// Out-of-range numbers -1, 0 and 15 give empty text, false and null. The setters called on them
// must change nothing, which the unchanged count confirms.
void TestPopupMenu::unknownKeysAndNumbers()
{
    const auto menu = mainMenu();
    QCOMPARE(menu->indexOfKey(QStringLiteral("key不存在")), 0);
    QCOMPARE(menu->indexOfKey(QString()), 0);
    for (int n : {-1, 0, mainCount + 1}) {
        QCOMPARE(menu->keyOfIndex(n), QString());
        QCOMPARE(menu->caption(n), QString());
        QVERIFY(!menu->isItemEnabled(n));
        QVERIFY(!menu->action(n));
        menu->enableItem(n, false);
        menu->setItemVisible(n, false);
        menu->setItemChecked(n, true);
    }
    QCOMPARE(menu->count(), mainCount);
}

// Top-level rows fill the bar, and every row that has children gets its own QMenu, reachable both
// through menu(n) and through the action. Leaf item 4 has neither.
void TestPopupMenu::itemsWithChildrenBecomeSubmenus()
{
    const auto menu = mainMenu();
    const QStringList titles{"key文件", "key编辑", "key帮助"};
    QCOMPARE(objectNames(menu->menuBar()->actions()), titles);

    QMenu *file = menu->menu(1);
    QVERIFY(file);
    QCOMPARE(menu->action(1)->menu(), file);
    QCOMPARE(file->title(), QStringLiteral("文件(&F)  "));
    const QStringList fileItems{"key新建",       "key打开", "",       "key保存",
                                "key发送报表到", "",        "key退出"};
    QCOMPARE(objectNames(file->actions()), fileItems);

    QMenu *sendTo = menu->menu(8);
    QVERIFY(sendTo);
    QCOMPARE(menu->action(8)->menu(), sendTo);
    QVERIFY(file->actions().contains(menu->action(8)));
    const QStringList sendToItems{"key Word", "key Excel"};
    QCOMPARE(objectNames(sendTo->actions()), sendToItems);
    QCOMPARE(sendTo->objectName(), QStringLiteral("key发送报表到"));
    // The accessible name drops '&' but keeps the trailing blanks, matching the rule checked in
    // keyAndNumberRoundTrip.
    QCOMPARE(sendTo->accessibleName(), QStringLiteral("发送报表到(D)     "));
    QCOMPARE(sendTo->accessibleDescription(), QStringLiteral("key发送报表到"));

    QVERIFY(!menu->menu(4));
    QVERIFY(!menu->action(4)->menu());

    // A submenu title only opens its submenu; it is never a choice.
    QSignalSpy clicks(menu.get(), &PopupMenu::clicked);
    // Of the three triggers, only leaf 4 emits clicked. Items 8 and 1 own submenus and add nothing
    // to the count.
    menu->action(8)->trigger();
    menu->action(1)->trigger();
    menu->action(4)->trigger();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 4);
}

// Covers an unknown parent for an item and for a separator, a top-level key already used, and a
// key reused under a different parent. Keys are therefore unique across the whole menu, not only
// within one parent.
void TestPopupMenu::badParentOrDuplicateKeyAddsNothing_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("style");
    QTest::newRow("unknown parent") << "key不存在"
                                    << "key新项" << 0;
    QTest::newRow("separator under unknown parent") << "key不存在"
                                                    << "" << 3;
    QTest::newRow("duplicate root key") << ""
                                        << "key文件" << 0;
    QTest::newRow("duplicate key under another parent") << "key编辑"
                                                        << "key新建" << 1;
}

// A rejected addItem returns 0 and must leave the count, the key lookup, the bar and the 编辑
// submenu unchanged. before is 0 for the unknown-parent cases and the existing number for
// duplicates.
void TestPopupMenu::badParentOrDuplicateKeyAddsNothing()
{
    QFETCH(QString, parent);
    QFETCH(QString, key);
    QFETCH(int, style);
    const auto menu = mainMenu();
    const int before = menu->indexOfKey(key);
    const int editItems = menu->menu(2)->actions().size();

    QCOMPARE(menu->addItem(parent, key, style, QStringLiteral("新项")), 0);
    QCOMPARE(menu->count(), mainCount);
    QCOMPARE(menu->indexOfKey(key), before);
    QCOMPARE(menu->menuBar()->actions().size(), 3);
    QCOMPARE(menu->menu(2)->actions().size(), editItems);
    // Numbers are 1-based, so item before comes from mainRows[before - 1]. The old caption must
    // not be replaced by "新项".
    if (before != 0)
        QCOMPARE(menu->caption(before), QString::fromUtf8(mainRows[before - 1].caption));

    // Numbering goes on without a gap.
    QCOMPARE(menu->addItem(QStringLiteral("key编辑"), QStringLiteral("key重复"), 1,
                           QStringLiteral("重复(&R)  ")),
             mainCount + 1);
}

// Letters must be upper case; 'n' gives no shortcut. 112 is F1 and each code above it is the next
// F key, so 135 is F24 and 136 is out of range.
void TestPopupMenu::shortcutOf_data()
{
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("Ctrl+N") << 2 << int('N') << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Ctrl+Z") << 2 << int('Z') << QKeySequence(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Ctrl+A") << 2 << int('A') << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("Alt+F4") << 4 << 115 << QKeySequence(Qt::ALT | Qt::Key_F4);
    QTest::newRow("F1") << 0 << 112 << QKeySequence(Qt::Key_F1);
    QTest::newRow("F24") << 0 << 135 << QKeySequence(Qt::Key_F24);
    QTest::newRow("Ctrl+digit") << 2 << int('3') << QKeySequence(Qt::CTRL | Qt::Key_3);
    QTest::newRow("Ctrl+Alt+S") << 6 << int('S') << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
    QTest::newRow("Shift+F3") << 1 << 114 << QKeySequence(Qt::SHIFT | Qt::Key_F3);
    QTest::newRow("no key") << 2 << 0 << QKeySequence();
    QTest::newRow("lower-case letter") << 2 << int('n') << QKeySequence();
    QTest::newRow("past F24") << 0 << 136 << QKeySequence();
}

// The static conversion and the shortcut set by addItem must agree for every row.
void TestPopupMenu::shortcutOf()
{
    QFETCH(int, modifier);
    QFETCH(int, keyCode);
    QFETCH(QKeySequence, expected);
    QCOMPARE(PopupMenu::shortcutOf(modifier, keyCode), expected);

    PopupMenu menu(PopupMenu::Kind::MainMenu, QStringLiteral("m"));
    const int n = menu.addItem(QString(), QStringLiteral("key项"), 1, QStringLiteral("项"), QIcon(),
                               modifier, keyCode);
    QCOMPARE(menu.action(n)->shortcut(), expected);
}

void TestPopupMenu::iconFromFile_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("present") << true;
    QTest::newRow("missing") << false;
}

// This overload takes a file path for the icon. A missing file still adds the item as number 1
// with its shortcut, only with a null icon.
void TestPopupMenu::iconFromFile()
{
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("新建.png"));
    if (fileExists) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
    }

    PopupMenu menu(PopupMenu::Kind::Popup, QStringLiteral("m"));
    const int n = menu.addItem(QString(), QStringLiteral("key新建"), 1,
                               QStringLiteral("新建(&N)  "), path, 2, 'N');
    QCOMPARE(n, 1);
    QCOMPARE(menu.action(n)->icon().isNull(), !fileExists);
    QCOMPARE(menu.action(n)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

// trigger calls the action directly, shortcut sends keys to the window, and mouse and keyboard
// work inside a popped-up menu. Ctrl+Z and F1 check that shortcuts also reach items in menus other
// than 文件.
void TestPopupMenu::clickRaisedOncePerChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("trigger") << "trigger"
                             << "key保存" << QKeyCombination();
    QTest::newRow("Ctrl+N") << "shortcut"
                            << "key新建" << (Qt::CTRL | Qt::Key_N);
    QTest::newRow("Ctrl+S") << "shortcut"
                            << "key保存" << (Qt::CTRL | Qt::Key_S);
    QTest::newRow("Ctrl+Z in another menu") << "shortcut"
                                            << "key撤销" << (Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Alt+F4") << "shortcut"
                            << "key退出" << (Qt::ALT | Qt::Key_F4);
    QTest::newRow("F1") << "shortcut"
                        << "key详细内容" << QKeyCombination(Qt::Key_F1);
    QTest::newRow("mouse in submenu") << "mouse"
                                      << "key Excel" << QKeyCombination();
    QTest::newRow("mouse in menu") << "mouse"
                                   << "key退出" << QKeyCombination();
    QTest::newRow("keyboard in menu") << "keyboard"
                                      << "key新建" << QKeyCombination();
}

void TestPopupMenu::clickRaisedOncePerChoice()
{
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(QKeyCombination, keys);
    const auto menu = mainMenu();
    MenuWindow holder(*menu);
    // Key clicks go to the window only once it is active; without this wait, shortcuts could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(&holder.window));
    QSignalSpy clicks(menu.get(), &PopupMenu::clicked);
    const int n = menu->indexOfKey(key);
    QVERIFY(n > 0);

    if (how == QLatin1String("trigger")) {
        menu->action(n)->trigger();
    } else if (how == QLatin1String("shortcut")) {
        QTest::keyClick(&holder.window, keys.key(), keys.keyboardModifiers());
    } else {
        // The entry's own menu, popped up alone, stands for the open menu.
        QMenu *owner = qobject_cast<QMenu *>(menu->action(n)->parent());
        QVERIFY(owner);
        owner->popup(QPoint(100, 100));
        QTRY_VERIFY(owner->isVisible());
        if (how == QLatin1String("mouse")) {
            QTest::mouseClick(owner, Qt::LeftButton, {},
                              owner->actionGeometry(menu->action(n)).center());
        } else {
            // Down selects the first enabled entry, which in 文件 is 新建. That is why the keyboard
            // row uses that key.
            QTest::keyClick(owner, Qt::Key_Down);
            QTest::keyClick(owner, Qt::Key_Return);
        }
        QTRY_VERIFY(!owner->isVisible());
    }

    // Exactly one emission, carrying the item's own number.
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), n);
}

void TestPopupMenu::disabledItemCannotBeChosen_data()
{
    QTest::addColumn<QString>("disabledKey");
    QTest::newRow("the item") << "key新建";
    QTest::newRow("its menu") << "key文件";
}

// Run with the item disabled, then with its whole 文件 menu disabled. In both cases neither trigger
// nor Ctrl+N may raise clicked.
void TestPopupMenu::disabledItemCannotBeChosen()
{
    QFETCH(QString, disabledKey);
    const auto menu = mainMenu();
    MenuWindow holder(*menu);
    QVERIFY(QTest::qWaitForWindowActive(&holder.window));
    QSignalSpy clicks(menu.get(), &PopupMenu::clicked);
    const int item = menu->indexOfKey(QStringLiteral("key新建"));
    const int disabled = menu->indexOfKey(disabledKey);

    menu->enableItem(disabled, false);
    QVERIFY(!menu->isItemEnabled(disabled));
    menu->action(item)->trigger();
    QTest::keyClick(&holder.window, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+Z, in another menu, goes through the same window; once it arrives,
    // Ctrl+N has been handled and would have been counted.
    QTest::keyClick(&holder.window, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), menu->indexOfKey(QStringLiteral("key撤销")));

    // Clicking the greyed entry in the opened menu must also add nothing.
    if (disabled == item) {
        QMenu *file = menu->menu(1);
        file->popup(QPoint(100, 100));
        QTRY_VERIFY(file->isVisible());
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(menu->action(item)).center());
        file->close();
        QCOMPARE(clicks.count(), 1);
    }

    // Re-enabling restores the shortcut, so the count rises to 2 with the 新建 number.
    menu->enableItem(disabled, true);
    QVERIFY(menu->isItemEnabled(disabled));
    QTest::keyClick(&holder.window, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(clicks.count(), 2);
    QCOMPARE(clicks.last().first().toInt(), item);
}

void TestPopupMenu::hiddenAndCheckedItems()
{
    const auto menu = mainMenu();
    const int save = menu->indexOfKey(QStringLiteral("key保存"));
    QVERIFY(menu->isItemVisible(save));
    menu->setItemVisible(save, false);
    QVERIFY(!menu->isItemVisible(save));
    QVERIFY(!menu->action(save)->isVisible());
    menu->setItemVisible(save, true);
    QVERIFY(menu->action(save)->isVisible());

    QVERIFY(!menu->isItemChecked(save));
    menu->setItemChecked(save, true);
    QVERIFY(menu->isItemChecked(save));
    QVERIFY(menu->action(save)->isChecked());
    menu->setItemChecked(save, false);
    QVERIFY(!menu->action(save)->isChecked());

    // The three trailing flags true, false, false give an item that is checked, not enabled and
    // not visible.
    const int checked = menu->addItem(QStringLiteral("key编辑"), QStringLiteral("key选中"), 0,
                                      QStringLiteral("选中"), QIcon(), 0, 0, true, false, false);
    QVERIFY(menu->isItemChecked(checked));
    QVERIFY(!menu->isItemEnabled(checked));
    QVERIFY(!menu->isItemVisible(checked));
}

void TestPopupMenu::popUpShowsChildrenAtPositionAndReturns_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("root item") << "key关键字" << QPoint(200, 150) << QStringList{"key1", "key2"};
    QTest::newRow("nested group") << "key1" << QPoint(420, 310) << QStringList{"key101", "key102"};
}

// popUp must show the item's own submenu at the exact position as the active pop-up and return at
// once. Closing it must not raise clicked. The nested row shows that a group deeper down can be
// popped up too.
void TestPopupMenu::popUpShowsChildrenAtPositionAndReturns()
{
    QFETCH(QString, key);
    QFETCH(QPoint, position);
    QFETCH(QStringList, children);
    const auto menu = popupMenu();
    QVERIFY(!menu->menuBar());
    QSignalSpy clicks(menu.get(), &PopupMenu::clicked);
    const int n = menu->indexOfKey(key);
    QMenu *shown = menu->menu(n);
    QVERIFY(shown);

    // Should PopUp run its own event loop, this closes the menu inside it, so
    // PopUp returns with nothing on screen and the checks below fail.
    bool returned = false;
    QTimer::singleShot(0, shown, [&] {
        if (!returned)
            shown->close();
    });
    menu->popUp(n, position);
    returned = true;

    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), shown);
    QCOMPARE(shown->pos(), position);
    QCOMPARE(objectNames(shown->actions()), children);

    shown->close();
    QTRY_VERIFY(!shown->isVisible());
    QCOMPARE(clicks.count(), 0);
}

// A leaf (no submenu), number 0 and a number past the end must all show nothing, leaving no active
// pop-up widget.
void TestPopupMenu::popUpOfLeafOrUnknownItemShowsNothing()
{
    const auto menu = popupMenu();
    menu->popUp(menu->indexOfKey(QStringLiteral("key101")), QPoint(100, 100));
    menu->popUp(0, QPoint(100, 100));
    menu->popUp(99, QPoint(100, 100));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
