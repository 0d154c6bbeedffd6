/*
 * Checks the menus that AppMenus builds: item counts, the 1-based numbering of keys, captions and
 * shortcuts, submenu order, initial item states, icons, and which toolbar command a menu key runs.
 * Most tests build a fresh AppMenus through Built from an empty temporary folder and find each
 * PopupMenu by object name among its direct children. The numbering is pinned row by row because
 * other code enables items by number. The last test instead starts a whole window through
 * WindowSession and identifies the command that ran by its effect. cleanup ends that session after
 * every test function.
 */
#include "WindowSession.h"
#include "gui/widgets/UiNames.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions are compared exactly, trailing spaces included. For example, caption("文件(&F)", 2) gives
// 文件(&F) followed by two blanks.
QString caption(const char *text, int blanks)
{
    return QString::fromUtf8(text) + QString(blanks, QLatin1Char(' '));
}

// The empty sequence expected for items with no shortcut and for separators.
const QKeySequence none;

PopupMenu *menuNamed(const AppMenus &menus, const QString &name)
{
    // Searches only direct children of AppMenus. It yields nullptr for an unknown name, which
    // callers check with QVERIFY.
    return menus.findChild<PopupMenu *>(name, Qt::FindDirectChildrenOnly);
}

// The menus built from an empty icon folder.
struct Built
{
    // The folder member is built before the menus, so its path is valid when pBuildMenus reads it.
    // Being empty, it supplies no icons.
    Built() { menus.pBuildMenus(dir.path()); }
    QTemporaryDir dir;
    AppMenus menus;
};

// Returns the object names of the submenu's actions in order, with separators appearing as empty
// names. The list is empty when the item has no submenu.
QStringList childKeys(const PopupMenu &menu, const QString &parentKey)
{
    QStringList keys;
    if (const QMenu *submenu = menu.menu(menu.indexOfKey(parentKey))) {
        for (const QAction *action : submenu->actions())
            keys << action->objectName();
    }
    return keys;
}

// The menu bar comes first, and the order matches the counts in itemCounts_data.
const QStringList allMenus{"SmartMenuXP1",          "SmartMenuXP编辑",       "SmartMenuXP操作助理",
                           "SmartMenuXP记录表模板", "SmartMenuXP全局表模板", "SmartMenuXP页面设置",
                           "SmartMenuXP关键字"};

} // namespace

class TestAppMenus : public QObject
{
    Q_OBJECT

private slots:
    void itemCounts_data();
    void itemCounts();
    void mainMenuNumbering_data();
    void mainMenuNumbering();
    void popupNumbering_data();
    void popupNumbering();
    void childrenInOrder_data();
    void childrenInOrder();
    void everyItemStartsEnabledAndVisible();
    void secondBuildAddsNothing();
    void icons_data();
    void icons();
    void menuKeysRunToolbarButtons_data();
    void menuKeysRunToolbarButtons();
    // Runs after every test function. Only menuKeysRunToolbarButtons begins a session, and it is
    // ended here even when that test fails.
    void cleanup() { m_session.end(); }

private:
    // A temporary configuration folder handed to WindowSession::setUpProgram before the window
    // starts.
    QTemporaryDir m_config;
    WindowSession m_session;
};

void TestAppMenus::itemCounts_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("count");
    // Paired by index with allMenus: 77 items on the menu bar, 87 in 关键字.
    const int counts[] = {77, 10, 3, 4, 3, 9, 87};
    for (int i = 0; i < allMenus.size(); ++i)
        QTest::addRow("%s", qPrintable(allMenus[i])) << allMenus[i] << counts[i];
}

void TestAppMenus::itemCounts()
{
    QFETCH(QString, menu);
    QFETCH(int, count);
    Built built;
    PopupMenu *m = menuNamed(built.menus, menu);
    QVERIFY(m);
    QCOMPARE(m->count(), count);
    // Only the bar is of kind MainMenu, and its QMenuBar carries the same object name as the menu.
    const bool isMenuBar = menu == QStringLiteral("SmartMenuXP1");
    QCOMPARE(m->kind(), isMenuBar ? PopupMenu::Kind::MainMenu : PopupMenu::Kind::Popup);
    if (isMenuBar)
        QCOMPARE(m->menuBar()->objectName(), menu);
}

void TestAppMenus::mainMenuNumbering_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N), ctrlO(Qt::CTRL | Qt::Key_O),
        ctrlS(Qt::CTRL | Qt::Key_S), ctrlP(Qt::CTRL | Qt::Key_P), altF4(Qt::ALT | Qt::Key_F4),
        ctrlZ(Qt::CTRL | Qt::Key_Z), ctrlX(Qt::CTRL | Qt::Key_X), ctrlC(Qt::CTRL | Qt::Key_C),
        ctrlV(Qt::CTRL | Qt::Key_V), ctrlF(Qt::CTRL | Qt::Key_F), f1(Qt::Key_F1);
    // An empty key and text with 0 blanks describe a separator.
    struct Row
    {
        int index;
        const char *key;
        const char *text;
        int blanks;
        QKeySequence shortcut;
    };
    // Only sample indexes are listed, and the numbers skipped here are not checked.
    const Row rows[] = {
        {1, "key文件", "文件(&F)", 2, none},
        {2, "key编辑", "编辑(&E)", 2, none},
        {6, "key帮助", "帮助(&H)", 2, none},
        {7, "key新建", "新建(&N)", 2, ctrlN},
        {8, "key打开", "打开(&O)...", 2, ctrlO},
        {9, "", "", 0, none},
        {10, "key保存", "保存(&S)", 2, ctrlS},
        {11, "key另存为", "另存为(&A)...", 3, none},
        {12, "", "", 0, none},
        {13, "key打印", "打印输出(&P)", 4, ctrlP},
        {14, "", "", 0, none},
        {15, "key发送报表到", "发送报表到(&D)", 5, none},
        {16, "key Internet Explorer", "Internet Explorer(&I)", 0, none},
        {19, "key Excel", "Excel(&E)", 0, none},
        {20, "", "", 0, none},
        {21, "key退出", "退出(&E)", 4, altF4},
        {22, "key撤销", "撤销(&U)", 2, ctrlZ},
        {23, "key重复", "重复(&R)", 2, none},
        {24, "", "", 0, none},
        {25, "key剪切", "剪切(&T)", 2, ctrlX},
        {26, "key复制", "复制(&C)", 2, ctrlC},
        {27, "key粘贴", "粘贴(&P)", 2, ctrlV},
        {28, "", "", 0, none},
        {29, "key查找和替换", "查找和替换(&F)...", 5, ctrlF},
        {30, "key多重剪切板", "多重剪切板(&S)...", 5, none},
        {32, "key数据应用视图", "数据应用视图(&A)", 6, none},
        {33, "key记录表模板", "记录表模板(&A)", 6, none},
        {34, "key记录表模板浏览", "浏览...", 6, none},
        {35, "", "", 0, none},
        {36, "key记录表模板1", "&1 干部任免审批表（上）", 10, none},
        {38, "key记录表模板3", "&3 干部基本档案表", 9, none},
        {39, "key全局表模板", "全局表模板(&B)", 6, none},
        {41, "", "", 0, none},
        {42, "key全局表模板1", "&1 基本档案全局表", 7, none},
        {44, "key预设页面设置", "预设页面设置(&P)", 6, none},
        {47, "key预设页面设置3", "&3 A4（21.0×29.7厘米）纵向", 8, none},
        {52, "key预设页面设置8", "&8 B5（25.7×18.2厘米）横向", 8, none},
        {53, "key格式化日期", "格式化日期...(&D)", 6, none},
        {54, "key页面平移", "页面平移...(&M)", 6, none},
        {55, "key自定义", "自定义(&C)...", 3, none},
        {56, "key详细内容", "详细内容(&C)...", 5, f1},
        {57, "key网络支持", "网络支持(&W)", 5, none},
        {58, "", "", 0, none},
        {59, "key关于", "关于Tavrin(&A)...", 6, none},
    };
    for (const Row &row : rows) {
        // Each data row is named by its index.
        QTest::addRow("%d", row.index) << row.index << QString::fromUtf8(row.key)
                                       << caption(row.text, row.blanks) << row.shortcut;
    }
}

// Other parts enable items of the menu bar by these numbers.
void TestAppMenus::mainMenuNumbering()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    Built built;
    const PopupMenu &menu = *built.menus.mainMenu;

    // For items with a key, keyOfIndex and indexOfKey must be inverses. Separators have an empty
    // key.
    QCOMPARE(menu.keyOfIndex(index), key);
    QCOMPARE(menu.caption(index), caption);
    QVERIFY(menu.action(index));
    QCOMPARE(menu.action(index)->isSeparator(), key.isEmpty());
    QCOMPARE(menu.action(index)->shortcut(), shortcut);
    if (!key.isEmpty())
        QCOMPARE(menu.indexOfKey(key), index);
}

// Pop-up numbering starts at 1 with the item naming the menu itself. The same item can carry
// different padding than on the bar: 查找和替换 has 6 blanks here and 5 on the bar.
void TestAppMenus::popupNumbering_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    const QKeySequence ctrlZ(Qt::CTRL | Qt::Key_Z), ctrlX(Qt::CTRL | Qt::Key_X),
        ctrlC(Qt::CTRL | Qt::Key_C), ctrlV(Qt::CTRL | Qt::Key_V), ctrlF(Qt::CTRL | Qt::Key_F),
        f1(Qt::Key_F1);
    struct Row
    {
        const char *menu;
        int index;
        const char *key;
        const char *text;
        int blanks;
        QKeySequence shortcut;
    };
    // In 关键字 the numbers follow the group sizes. Items 1 to 6 are the top item and five groups,
    // and 7 to 23 are the 17 basic fields key101 to key117. Items 24 to 29 are relation groups, 30
    // to 65 the relation items, and key201 starts at 30 + 36 = 66. Group 2 runs to 75, group 3 is
    // 76 to 82, group 4 is 83 and 84, and group 5 ends at 87.
    const Row rows[] = {
        {"SmartMenuXP编辑", 1, "key编辑", "编辑(&E)", 2, none},
        {"SmartMenuXP编辑", 2, "key撤销", "撤销(&U)", 2, ctrlZ},
        {"SmartMenuXP编辑", 3, "key重复", "重复(&R)", 2, none},
        {"SmartMenuXP编辑", 4, "", "", 0, none},
        {"SmartMenuXP编辑", 5, "key剪切", "剪切(&T)", 2, ctrlX},
        {"SmartMenuXP编辑", 6, "key复制", "复制(&C)", 2, ctrlC},
        {"SmartMenuXP编辑", 7, "key粘贴", "粘贴(&P)", 2, ctrlV},
        {"SmartMenuXP编辑", 8, "", "", 0, none},
        {"SmartMenuXP编辑", 9, "key查找和替换", "查找和替换(&F)...", 6, ctrlF},
        {"SmartMenuXP编辑", 10, "key多重剪切板", "多重剪切板(&S)...", 6, none},
        {"SmartMenuXP操作助理", 1, "key操作助理", "", 0, none},
        {"SmartMenuXP操作助理", 2, "key动画", "表演动画效果(&A)", 8, none},
        {"SmartMenuXP操作助理", 3, "key详细内容", "详细内容(&C)...", 5, f1},
        {"SmartMenuXP记录表模板", 1, "key记录表模板", "记录表模板", 0, none},
        {"SmartMenuXP记录表模板", 2, "key记录表模板1", "&1 干部任免审批表（上）", 10, none},
        {"SmartMenuXP记录表模板", 4, "key记录表模板3", "&3 干部基本档案表", 9, none},
        {"SmartMenuXP全局表模板", 1, "key全局表模板", "全局表模板", 0, none},
        {"SmartMenuXP全局表模板", 3, "key全局表模板2", "&2 领导干部花名册", 7, none},
        {"SmartMenuXP页面设置", 1, "key预设页面设置", "预设页面设置(&P)", 6, none},
        {"SmartMenuXP页面设置", 2, "key预设页面设置1", "&1 A3（29.7×42.0厘米）纵向", 8, none},
        {"SmartMenuXP页面设置", 9, "key预设页面设置8", "&8 B5（25.7×18.2厘米）横向", 8, none},
        // Top item, five groups, the 17 basic fields, six relation groups,
        // 6 x 6 relation items, then the fields of groups 2 to 5.
        {"SmartMenuXP关键字", 1, "key关键字", "关键字", 6, none},
        {"SmartMenuXP关键字", 2, "key1", "基本档案", 4, none},
        {"SmartMenuXP关键字", 6, "key5", "自定义字段", 5, none},
        {"SmartMenuXP关键字", 7, "key101", "姓名", 2, none},
        {"SmartMenuXP关键字", 21, "key115", "熟悉何种技术以及由何特长", 12, none},
        {"SmartMenuXP关键字", 23, "key117", "社会关系", 4, none},
        {"SmartMenuXP关键字", 24, "key11701", "社会关系1", 4, none},
        {"SmartMenuXP关键字", 29, "key11706", "社会关系6", 4, none},
        {"SmartMenuXP关键字", 30, "key1170101", "称谓", 2, none},
        {"SmartMenuXP关键字", 36, "key1170201", "称谓", 2, none},
        {"SmartMenuXP关键字", 47, "key1170306", "工作单位", 4, none},
        {"SmartMenuXP关键字", 65, "key1170606", "工作单位", 4, none},
        {"SmartMenuXP关键字", 66, "key201", "参加工作时间", 6, none},
        {"SmartMenuXP关键字", 75, "key210", "年度考核结果", 6, none},
        {"SmartMenuXP关键字", 82, "key307", "行政任免机关意见填写日期", 12, none},
        {"SmartMenuXP关键字", 84, "key402", "呈报日期", 4, none},
        {"SmartMenuXP关键字", 87, "key503", "自定义字段3", 6, none},
    };
    for (const Row &row : rows) {
        // Rows are named by menu and index, so the same index can appear for several menus.
        QTest::addRow("%s %d", row.menu, row.index)
            << QString::fromUtf8(row.menu) << row.index << QString::fromUtf8(row.key)
            << caption(row.text, row.blanks) << row.shortcut;
    }
}

void TestAppMenus::popupNumbering()
{
    QFETCH(QString, menu);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    Built built;
    const PopupMenu *m = menuNamed(built.menus, menu);
    QVERIFY(m);

    QCOMPARE(m->keyOfIndex(index), key);
    QCOMPARE(m->caption(index), caption);
    QVERIFY(m->action(index));
    QCOMPARE(m->action(index)->isSeparator(), key.isEmpty());
    QCOMPARE(m->action(index)->shortcut(), shortcut);
    if (!key.isEmpty())
        QCOMPARE(m->indexOfKey(key), index);
}

void TestAppMenus::childrenInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("parentKey");
    QTest::addColumn<QStringList>("children");

    const QString bar = QStringLiteral("SmartMenuXP1");
    // Shared by the bar's 编辑 entry and the 编辑 pop-up. The bar adds a separator and two move items
    // after these.
    const QStringList editItems{"key撤销", "key重复",       "",
                                "key剪切", "key复制",       "key粘贴",
                                "",        "key查找和替换", "key多重剪切板"};
    QTest::newRow("file") << bar << "key文件"
                          << QStringList{"key新建",
                                         "key打开",
                                         "",
                                         "key保存",
                                         "key另存为",
                                         "",
                                         "key打印",
                                         "",
                                         "key发送报表到",
                                         "",
                                         "key退出",
                                         "",
                                         "key导出PDF",
                                         "key导入交换文件",
                                         "key导出交换文件",
                                         "",
                                         "key批量导出PDF",
                                         "key批量导出各人PDF",
                                         "key批量打印",
                                         "key导出Excel花名册",
                                         "",
                                         "key导入照片文件夹",
                                         "key导出全部照片",
                                         "key导出Word"};
    QTest::newRow("send to") << bar << "key发送报表到"
                             << QStringList{"key Internet Explorer", "key Word", "key FrontPage",
                                            "key Excel"};
    QTest::newRow("edit") << bar << "key编辑"
                          << editItems + QStringList{"", "key上移人员", "key下移人员"};
    QTest::newRow("view") << bar << "key视图" << QStringList{"key数据编辑视图", "key数据应用视图"};
    QTest::newRow("format") << bar << "key格式"
                            << QStringList{"key记录表模板", "key全局表模板", "key预设页面设置",
                                           "key格式化日期", "key页面平移"};
    QTest::newRow("record templates") << bar << "key记录表模板"
                                      << QStringList{"key记录表模板浏览", "", "key记录表模板1",
                                                     "key记录表模板2", "key记录表模板3"};
    QTest::newRow("page presets") << bar << "key预设页面设置"
                                  << QStringList{"key预设页面设置1", "key预设页面设置2",
                                                 "key预设页面设置3", "key预设页面设置4",
                                                 "key预设页面设置5", "key预设页面设置6",
                                                 "key预设页面设置7", "key预设页面设置8"};
    QTest::newRow("tools") << bar << "key工具"
                           << QStringList{"key自定义", "key信息校核", "key结构统计"};
    QTest::newRow("help") << bar << "key帮助"
                          << QStringList{"key详细内容", "key网络支持", "", "key关于"};
    QTest::newRow("edit pop-up") << "SmartMenuXP编辑"
                                 << "key编辑" << editItems;
    // The children exclude the pop-up's top item 操作助理 itself.
    QTest::newRow("assistant") << "SmartMenuXP操作助理"
                               << "key操作助理" << QStringList{"key动画", "key详细内容"};
    QTest::newRow("record template pop-up")
        << "SmartMenuXP记录表模板"
        << "key记录表模板" << QStringList{"key记录表模板1", "key记录表模板2", "key记录表模板3"};
    QTest::newRow("global template pop-up")
        << "SmartMenuXP全局表模板"
        << "key全局表模板" << QStringList{"key全局表模板1", "key全局表模板2"};
    QTest::newRow("field groups") << "SmartMenuXP关键字"
                                  << "key关键字"
                                  << QStringList{"key1", "key2", "key3", "key4", "key5"};
    QTest::newRow("relations") << "SmartMenuXP关键字"
                               << "key117" << QStringList{"key11701", "key11702", "key11703",
                                                          "key11704", "key11705", "key11706"};
    // Relation items are keyed by group and item. For example, key1170306 is item 6 of relation 3,
    // at index 30 + 2 × 6 + 5 = 47.
    QTest::newRow("relation 6") << "SmartMenuXP关键字"
                                << "key11706"
                                << QStringList{"key1170601", "key1170602", "key1170603",
                                               "key1170604", "key1170605", "key1170606"};
    QTest::newRow("signature") << "SmartMenuXP关键字"
                               << "key4" << QStringList{"key401", "key402"};
}

void TestAppMenus::childrenInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, parentKey);
    QFETCH(QStringList, children);
    Built built;
    const PopupMenu *m = menuNamed(built.menus, menu);
    QVERIFY(m);
    QCOMPARE(childKeys(*m, parentKey), children);
}

// The program greys items later, by number; until then every item is live.
void TestAppMenus::everyItemStartsEnabledAndVisible()
{
    Built built;
    for (const QString &name : allMenus) {
        const PopupMenu *m = menuNamed(built.menus, name);
        QVERIFY(m);
        // Items are numbered from 1 to count inclusive. The failure message names the menu and the
        // item number.
        for (int n = 1; n <= m->count(); ++n) {
            QVERIFY2(m->isItemEnabled(n), qPrintable(name + QString::number(n)));
            QVERIFY2(m->isItemVisible(n), qPrintable(name + QString::number(n)));
            QVERIFY(!m->isItemChecked(n));
        }
    }
}

// Enabling by number relies on the numbering staying put.
void TestAppMenus::secondBuildAddsNothing()
{
    Built built;
    QList<int> counts;
    for (const QString &name : allMenus)
        counts << menuNamed(built.menus, name)->count();
    // Building again on the same object must leave every count unchanged.
    built.menus.pBuildMenus(built.dir.path());
    for (int i = 0; i < allMenus.size(); ++i)
        QCOMPARE(menuNamed(built.menus, allMenus[i])->count(), counts[i]);
}

void TestAppMenus::icons_data()
{
    QTest::addColumn<bool>("withIcons");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("key");
    // A colour means the item shows an icon of that solid colour. An invalid colour means it has
    // none.
    QTest::addColumn<QColor>("colour"); // invalid: no icon

    const QColor newColour(Qt::red), ieColour(Qt::green), undoColour(Qt::blue),
        helpColour(Qt::yellow);
    const QString bar = QStringLiteral("SmartMenuXP1");
    QTest::newRow("新建") << true << bar << "key新建" << newColour;
    QTest::newRow("IE") << true << bar << "key Internet Explorer" << ieColour;
    QTest::newRow("撤销") << true << bar << "key撤销" << undoColour;
    QTest::newRow("help") << true << bar << "key详细内容" << helpColour;
    QTest::newRow("edit pop-up 撤销") << true << "SmartMenuXP编辑"
                                      << "key撤销" << undoColour;
    QTest::newRow("assistant help") << true << "SmartMenuXP操作助理"
                                    << "key详细内容" << helpColour;
    // No 打开.ico file is written, so that item gets no icon even with the folder present.
    QTest::newRow("file missing") << true << bar << "key打开" << QColor();
    // An .ico named like the item does not give an item without an icon one.
    QTest::newRow("no icon column") << true << bar << "key退出" << QColor();
    // Built from a path that does not exist, so no item gets an icon.
    QTest::newRow("no folder 新建") << false << bar << "key新建" << QColor();
    QTest::newRow("no folder help") << false << "SmartMenuXP操作助理"
                                    << "key详细内容" << QColor();
}

void TestAppMenus::icons()
{
    QFETCH(bool, withIcons);
    QFETCH(QString, menu);
    QFETCH(QString, key);
    QFETCH(QColor, colour);

    // Each icon is a 16 by 16 ICO of one colour, saved under the file's own name rather than the
    // key. For example, the help item takes 帮助.ico.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const struct
    {
        const char *name;
        QColor colour;
    } files[] = {{"新建", Qt::red},
                 {"IE", Qt::green},
                 {"撤销", Qt::blue},
                 {"帮助", Qt::yellow},
                 {"退出", Qt::black}};
    if (withIcons) {
        for (const auto &file : files) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(file.colour);
            QVERIFY(image.save(dir.filePath(QString::fromUtf8(file.name) + ".ico"), "ICO"));
        }
    }
    AppMenus menus;
    // The nowhere subfolder is never created.
    menus.pBuildMenus(withIcons ? dir.path() : dir.filePath(QStringLiteral("nowhere")));
    const PopupMenu *m = menuNamed(menus, menu);
    QVERIFY(m);
    const QAction *action = m->action(m->indexOfKey(key));
    QVERIFY(action);

    QCOMPARE(action->icon().isNull(), !colour.isValid());
    if (colour.isValid()) {
        const QImage shown = action->icon().pixmap(16, 16).toImage();
        // The centre pixel of the rendered 16-pixel icon must carry the file's colour.
        QCOMPARE(shown.pixelColor(8, 8), colour);
    }
}

// Menu items that stand for toolbar buttons run those buttons' commands.
void TestAppMenus::menuKeysRunToolbarButtons_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("button");
    const QString bar = QStringLiteral("SmartMenuXP1");
    const QString assistant = QStringLiteral("SmartMenuXP操作助理");
    // Buttons are stored as plain ints of ToolButton so they compare directly with the ints
    // collected from signals.
    QTest::newRow("新建") << bar << QStringLiteral("key新建") << int(ToolButton::New);
    QTest::newRow("保存") << bar << QStringLiteral("key保存") << int(ToolButton::Save);
    QTest::newRow("打印") << bar << QStringLiteral("key打印") << int(ToolButton::Print);
    QTest::newRow("Internet Explorer")
        << bar << QStringLiteral("key Internet Explorer") << int(ToolButton::Browser);
    QTest::newRow("Word") << bar << QStringLiteral("key Word") << int(ToolButton::WordProcessor);
    QTest::newRow("Excel") << bar << QStringLiteral("key Excel") << int(ToolButton::Spreadsheet);
    QTest::newRow("FrontPage") << bar << QStringLiteral("key FrontPage")
                               << int(ToolButton::WebEditor);
    QTest::newRow("详细内容") << bar << QStringLiteral("key详细内容") << int(ToolButton::Help);
    QTest::newRow("assistant 详细内容")
        << assistant << QStringLiteral("key详细内容") << int(ToolButton::Help);
}

void TestAppMenus::menuKeysRunToolbarButtons()
{
    QFETCH(QString, menu);
    QFETCH(QString, key);
    QFETCH(int, button);
    QVERIFY(m_config.isValid());
    // The program's configuration must be set up before the session begins and the window starts.
    WindowSession::setUpProgram(m_config);
    QVERIFY(m_session.begin());
    MainWindow &window = m_session.started();
    // With unsaved changes New asks first, which shows it ran.
    window.documents()->markModified();
    Commands *commands = window.commands();
    // The spies record the effects of the report-sending, printing and help commands.
    QSignalSpy sent(commands, &Commands::sendReport);
    QSignalSpy printed(commands, &Commands::printRequested);
    QSignalSpy help(commands, &Commands::helpRequested);
    PopupMenu *popup = menuNamed(*window.menus(), menu);
    QVERIFY(popup);
    const int index = popup->indexOfKey(key);
    // A key that is not found fails here rather than sending a bogus index.
    QVERIFY(index > 0);
    // Bar keys go through mainMenuClicked. Every other row uses the assistant pop-up, which goes
    // through assistantMenuClicked.
    if (popup == window.menus()->mainMenu)
        commands->mainMenuClicked(index);
    else
        commands->assistantMenuClicked(index);

    // Which toolbar command ran, told by what each does alone.
    QList<int> ran;
    // sendReport's first argument carries the number of the button whose command sent the report.
    for (const QList<QVariant> &arguments : sent)
        ran << arguments.at(0).toInt();
    if (!printed.isEmpty())
        ran << ToolButton::Print;
    if (!help.isEmpty())
        ran << ToolButton::Help;
    if (window.documents()->saving().savePending())
        ran << ToolButton::Save;
    if (window.assistant()->pendingQuestion() == Question::新建是否更改)
        ran << ToolButton::New;
    // Exactly one command must have run, and it must be the expected one. None, or any extra,
    // fails.
    QCOMPARE(ran, QList<int>{button});
}

QTEST_MAIN(TestAppMenus)
#include "tst_appmenus.moc"
