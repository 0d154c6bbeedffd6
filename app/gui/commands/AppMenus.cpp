/*
 * Describes every menu item in static row tables and turns them into seven PopupMenu objects.
 * pBuildMenus adds the whole main table to the menu bar. It then reuses slices of that table,
 * picked by 1-based row range, for the editor pop-up and for the template and page-preset pop-ups,
 * each under its own top item carrying the submenu's key. The field chooser is built separately
 * from the Field tables. itemOf works the other way round: it maps an item's key back to the
 * command and number stored in its row, and clicks are dispatched that way.
 */
#include "gui/commands/AppMenus.h"

#include "gui/widgets/UiNames.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <span>

namespace {

// Short names for the PopupMenu style and modifier constants, and for the function-key codes that
// rows pass as keyCode.
constexpr int Separator = PopupMenu::SeparatorStyle;
constexpr int Ctrl = PopupMenu::Ctrl;
constexpr int Alt = PopupMenu::Alt;
constexpr int F1 = 112;
constexpr int F4 = 115;
constexpr int F7 = 118;

// One menu item. parent and key place it in the tree; caption, blanks, style and icon set its
// look; modifier with keyCode gives its shortcut, with 0 and 0 meaning none.
struct MenuRow
{
    const char *parent; // "" for a title of the menu bar or a pop-up's top item
    const char *key;    // "" for a separator
    const char *caption;
    int blanks; // trailing blanks of the caption; they set the menu's width
    int style;
    const char *icon; // icon file name without ".ico"; "" for none
    int modifier;
    int keyCode;
    // What the item does, and the number that goes with it (AppMenus::Item).
    MenuCommand command = MenuCommand::None;
    // Rows that only open a submenu, titles and separators leave command as None, so itemOf never
    // enters them.
    int number = 0;
};

// The main menu bar; row n of this table is item number n.
const MenuRow menuBarRows[] = {
    {"", "key文件", "文件(&F)", 2, 0, "", 0, 0},
    {"", "key编辑", "编辑(&E)", 2, 0, "", 0, 0},
    {"", "key视图", "视图(&V)", 2, 0, "", 0, 0},
    {"", "key格式", "格式(&O)", 2, 0, "", 0, 0},
    {"", "key工具", "工具(&T)", 2, 0, "", 0, 0},
    {"", "key帮助", "帮助(&H)", 2, 0, "", 0, 0},
    {"key文件", "key新建", "新建(&N)", 2, 1, "新建", Ctrl, 'N', MenuCommand::ToolbarButton,
     ToolButton::New},
    {"key文件", "key打开", "打开(&O)...", 2, 1, "打开", Ctrl, 'O', MenuCommand::GuidePane,
     PaneSection::Open},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key保存", "保存(&S)", 2, 1, "保存", Ctrl, 'S', MenuCommand::ToolbarButton,
     ToolButton::Save},
    {"key文件", "key另存为", "另存为(&A)...", 3, 0, "", 0, 0, MenuCommand::SaveAs},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key打印", "打印输出(&P)", 4, 1, "打印", Ctrl, 'P', MenuCommand::ToolbarButton,
     ToolButton::Print},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key发送报表到", "发送报表到(&D)", 5, 1, "", 0, 0},
    {"key发送报表到", "key Internet Explorer", "Internet Explorer(&I)", 0, 1, "IE", 0, 0,
     MenuCommand::ToolbarButton, ToolButton::Browser},
    {"key发送报表到", "key Word", "Word(&W)", 0, 1, "Word", 0, 0, MenuCommand::ToolbarButton,
     ToolButton::WordProcessor},
    {"key发送报表到", "key FrontPage", "FrontPage(&F)", 0, 1, "FrontPage", 0, 0,
     MenuCommand::ToolbarButton, ToolButton::WebEditor},
    {"key发送报表到", "key Excel", "Excel(&E)", 0, 1, "Excel", 0, 0, MenuCommand::ToolbarButton,
     ToolButton::Spreadsheet},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key退出", "退出(&E)", 4, 1, "", Alt, F4, MenuCommand::Exit},
    {"key编辑", "key撤销", "撤销(&U)", 2, 1, "撤销", Ctrl, 'Z', MenuCommand::Edit},
    {"key编辑", "key重复", "重复(&R)", 2, 1, "重复", 0, 0, MenuCommand::Edit},
    {"key编辑", "", "", 0, Separator, "", 0, 0},
    {"key编辑", "key剪切", "剪切(&T)", 2, 1, "剪切", Ctrl, 'X', MenuCommand::Edit},
    {"key编辑", "key复制", "复制(&C)", 2, 1, "复制", Ctrl, 'C', MenuCommand::Edit},
    {"key编辑", "key粘贴", "粘贴(&P)", 2, 1, "粘贴", Ctrl, 'V', MenuCommand::Edit},
    {"key编辑", "", "", 0, Separator, "", 0, 0},
    {"key编辑", "key查找和替换", "查找和替换(&F)...", 5, 0, "查找和替换", Ctrl, 'F',
     MenuCommand::GuidePane, PaneSection::Find},
    {"key编辑", "key多重剪切板", "多重剪切板(&S)...", 5, 0, "", 0, 0, MenuCommand::GuidePane,
     PaneSection::Clipboard},
    {"key视图", "key数据编辑视图", "数据编辑视图(&E)", 6, 0, "", 0, 0, MenuCommand::View, 0},
    {"key视图", "key数据应用视图", "数据应用视图(&A)", 6, 0, "", 0, 0, MenuCommand::View, 1},
    {"key格式", "key记录表模板", "记录表模板(&A)", 6, 0, "", 0, 0},
    {"key记录表模板", "key记录表模板浏览", "浏览...", 6, 0, "", 0, 0, MenuCommand::BrowseTemplates,
     0},
    {"key记录表模板", "", "", 0, Separator, "", 0, 0},
    {"key记录表模板", "key记录表模板1", "&1 干部任免审批表（上）", 10, 0, "", 0, 0,
     MenuCommand::BuiltInTemplate, 1},
    {"key记录表模板", "key记录表模板2", "&2 干部任免审批表（下）", 10, 0, "", 0, 0,
     MenuCommand::BuiltInTemplate, 2},
    {"key记录表模板", "key记录表模板3", "&3 干部基本档案表", 9, 0, "", 0, 0,
     MenuCommand::BuiltInTemplate, 3},
    {"key格式", "key全局表模板", "全局表模板(&B)", 6, 0, "", 0, 0},
    {"key全局表模板", "key全局表模板浏览", "浏览...", 6, 0, "", 0, 0, MenuCommand::BrowseTemplates,
     2},
    {"key全局表模板", "", "", 0, Separator, "", 0, 0},
    {"key全局表模板", "key全局表模板1", "&1 基本档案全局表", 7, 0, "", 0, 0,
     MenuCommand::BuiltInTemplate, 4},
    {"key全局表模板", "key全局表模板2", "&2 领导干部花名册", 7, 0, "", 0, 0,
     MenuCommand::BuiltInTemplate, 5},
    {"key格式", "key预设页面设置", "预设页面设置(&P)", 6, 0, "", 0, 0},
    {"key预设页面设置", "key预设页面设置1", "&1 A3（29.7×42.0厘米）纵向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 1},
    {"key预设页面设置", "key预设页面设置2", "&2 A3（42.0×29.7厘米）横向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 2},
    {"key预设页面设置", "key预设页面设置3", "&3 A4（21.0×29.7厘米）纵向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 3},
    {"key预设页面设置", "key预设页面设置4", "&4 A4（29.7×21.0厘米）横向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 4},
    {"key预设页面设置", "key预设页面设置5", "&5 B4（25.7×36.4厘米）纵向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 5},
    {"key预设页面设置", "key预设页面设置6", "&6 B4（36.4×25.7厘米）横向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 6},
    {"key预设页面设置", "key预设页面设置7", "&7 B5（18.2×25.7厘米）纵向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 7},
    {"key预设页面设置", "key预设页面设置8", "&8 B5（25.7×18.2厘米）横向", 8, 0, "", 0, 0,
     MenuCommand::PagePreset, 8},
    {"key格式", "key格式化日期", "格式化日期...(&D)", 6, 0, "", 0, 0, MenuCommand::GuidePane,
     PaneSection::Date},
    {"key格式", "key页面平移", "页面平移...(&M)", 6, 0, "", 0, 0, MenuCommand::GuidePane,
     PaneSection::Shift},
    {"key工具", "key自定义", "自定义(&C)...", 3, 0, "", 0, 0, MenuCommand::GuidePane,
     PaneSection::Office},
    {"key帮助", "key详细内容", "详细内容(&C)...", 5, 1, "帮助", 0, F1, MenuCommand::HelpContents},
    {"key帮助", "key网络支持", "网络支持(&W)", 5, 0, "", 0, 0, MenuCommand::WebSupport},
    {"key帮助", "", "", 0, Separator, "", 0, 0},
    {"key帮助", "key关于", "关于Tavrin(&A)...", 6, 0, "", 0, 0, MenuCommand::About},
    // Added later than the rows above, so every earlier item keeps its number.
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key导出PDF", "导出PDF文件(&F)...", 3, 0, "", 0, 0, MenuCommand::ExportPdf},
    {"key文件", "key导入交换文件", "导入任免审批表(&I)...", 3, 0, "", 0, 0,
     MenuCommand::ImportExchange},
    {"key文件", "key导出交换文件", "导出任免审批表(&X)...", 3, 0, "", 0, 0,
     MenuCommand::ExportExchange},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key批量导出PDF", "批量导出PDF文件（合为一个）(&B)...", 3, 0, "", 0, 0,
     MenuCommand::BatchOutput, 0},
    {"key文件", "key批量导出各人PDF", "批量导出PDF文件（每人一个）(&E)...", 3, 0, "", 0, 0,
     MenuCommand::BatchOutput, 1},
    {"key文件", "key批量打印", "批量打印(&R)...", 3, 0, "", 0, 0, MenuCommand::BatchOutput, 2},
    {"key工具", "key信息校核", "信息校核(&K)...", 3, 0, "", 0, F7, MenuCommand::DataCheck},
    {"key文件", "key导出Excel花名册", "导出Excel花名册(&L)...", 3, 0, "", 0, 0,
     MenuCommand::ExportWorkbook},
    {"key工具", "key结构统计", "干部队伍结构统计(&S)", 3, 0, "", 0, 0, MenuCommand::Statistics},
    {"key文件", "", "", 0, Separator, "", 0, 0},
    {"key文件", "key导入照片文件夹", "导入照片文件夹(&H)...", 3, 0, "", 0, 0,
     MenuCommand::ImportPhotos},
    {"key文件", "key导出全部照片", "导出全部照片(&G)...", 3, 0, "", 0, 0,
     MenuCommand::ExportPhotos},
    {"key编辑", "", "", 0, Separator, "", 0, 0},
    {"key编辑", "key上移人员", "上移当前人员(&K)", 4, 0, "", 0, 0, MenuCommand::MovePerson, -1},
    {"key编辑", "key下移人员", "下移当前人员(&J)", 4, 0, "", 0, 0, MenuCommand::MovePerson, 1},
    {"key文件", "key导出Word", "导出Word文件(&W)...", 3, 0, "", 0, 0, MenuCommand::ExportWord},
};

// Rows first to last (1-based, inclusive) of the main menu bar. The pop-ups
// repeat them under a top item of the same key as their parent.
std::span<const MenuRow> menuBarItems(int first, int last)
{
    // Example: menuBarItems(22, 30) takes subspan(21, 9), the rows at indices 21 to 29, which run
    // from 撤销 to 多重剪切板 in the 编辑 menu.
    return std::span<const MenuRow>(menuBarRows).subspan(first - 1, last - first + 1);
}

// The assistant's right-click menu: a top item with an empty caption holding two items. key详细内容
// repeats the 帮助 menu's key and command, so itemOf maps it the same way from either table.
const MenuRow assistantRows[] = {
    {"", "key操作助理", "", 0, 0, "", 0, 0},
    {"key操作助理", "key动画", "表演动画效果(&A)", 8, 1, "", 0, 0, MenuCommand::Animation},
    {"key操作助理", "key详细内容", "详细内容(&C)...", 5, 1, "帮助", 0, F1,
     MenuCommand::HelpContents},
};

// A field of the field chooser: key, caption and trailing blanks, as in MenuRow but with no
// command, style, icon or shortcut.
struct Field
{
    const char *key;
    const char *caption;
    int blanks;
};

// The five top groups of the field chooser; their keys are the parents of the lists in
// groupFields.
const Field fieldGroups[] = {
    {"key1", "基本档案", 4}, {"key2", "工作情况", 4},   {"key3", "任免信息", 4},
    {"key4", "表格落款", 4}, {"key5", "自定义字段", 5},
};

// Items of group key1. Their entry key117 (社会关系) also becomes a parent: buildFieldChooser hangs
// the six relation groups under it.
const Field basicFields[] = {
    {"key101", "姓名", 2},
    {"key102", "性别", 2},
    {"key103", "民族", 2},
    {"key104", "出生日期", 4},
    {"key105", "年龄", 2},
    {"key106", "出生地", 3},
    {"key107", "籍贯", 2},
    {"key108", "健康状况", 4},
    {"key109", "政治面貌", 4},
    {"key110", "入党时间", 4},
    {"key111", "党龄", 2},
    {"key112", "学历", 2},
    {"key113", "学位或专业技术职务", 9},
    {"key114", "毕业院校及专业", 7},
    {"key115", "熟悉何种技术以及由何特长", 12},
    {"key116", "简历", 2},
    {"key117", "社会关系", 4},
};

const Field workFields[] = {
    {"key201", "参加工作时间", 6}, {"key202", "工龄", 2},         {"key203", "现任职务", 4},
    {"key204", "职务工资档次", 6}, {"key205", "职务工资金额", 6}, {"key206", "级别工资级别", 6},
    {"key207", "级别工资金额", 6}, {"key208", "奖惩情况", 4},     {"key209", "培训情况", 4},
    {"key210", "年度考核结果", 6},
};

const Field appointmentFields[] = {
    {"key301", "拟免职务", 4},
    {"key302", "拟任职务", 4},
    {"key303", "任免理由", 4},
    {"key304", "审批机关意见", 6},
    {"key305", "审批机关意见填写日期", 10},
    {"key306", "行政任免机关意见", 8},
    {"key307", "行政任免机关意见填写日期", 12},
};

const Field signatureFields[] = {{"key401", "呈报单位", 4}, {"key402", "呈报日期", 4}};

const Field customFields[] = {
    {"key501", "自定义字段1", 6}, {"key502", "自定义字段2", 6}, {"key503", "自定义字段3", 6}};

// The items of each group of fieldGroups, in the same order.
const std::span<const Field> groupFields[] = {basicFields, workFields, appointmentFields,
                                              signatureFields, customFields};

// The six social relations: groups key11701 to key11706 under key117, each
// with the same items, keyed by the group's key and the two digits here.
const char relationsKey[] = "key117";
// Number of relation groups. relationKey pads n to two digits, so the keys stay two digits only
// while this is below 100.
constexpr int relationCount = 6;
// The two-digit suffixes are appended to a group key: the 姓名 item of relation group key11702 gets
// the key key1170202.
const Field relationFields[] = {
    {"01", "称谓", 2}, {"02", "姓名", 2},     {"03", "出生日期", 4},
    {"04", "年龄", 2}, {"05", "政治面貌", 4}, {"06", "工作单位", 4},
};

// Pads caption with trailing spaces: 文件(&F) with 2 becomes 文件(&F) followed by two spaces, and a
// blanks of 0 leaves the caption as it is.
QString withBlanks(const QString &caption, int blanks)
{
    return caption + QString(blanks, QLatin1Char(' '));
}

QString withBlanks(const char *caption, int blanks)
{
    return withBlanks(QString::fromUtf8(caption), blanks);
}

// Adds one row to menu, loading its icon through menus only when the row names one. blanks is
// passed separately so callers can pad wider than the row says.
void addRow(const AppMenus &menus, PopupMenu &menu, const MenuRow &row, int blanks)
{
    const QIcon icon = *row.icon ? menus.pGetPicture(QString::fromUtf8(row.icon)) : QIcon();
    menu.addItem(QString::fromUtf8(row.parent), QString::fromUtf8(row.key), row.style,
                 withBlanks(row.caption, blanks), icon, row.modifier, row.keyCode);
}

// Rows are added in table order, each with its own padding, and that order fixes the items'
// indices in menu.
void addRows(const AppMenus &menus, PopupMenu &menu, std::span<const MenuRow> rows)
{
    for (const MenuRow &row : rows)
        addRow(menus, menu, row, row.blanks);
}

// Each field is added under parent with style 0, no icon and no shortcut.
void addFields(PopupMenu &menu, const QString &parent, std::span<const Field> fields)
{
    for (const Field &field : fields)
        menu.addItem(parent, QString::fromUtf8(field.key), 0,
                     withBlanks(field.caption, field.blanks));
}

QString relationKey(int n)
{
    // relationKey(3) gives key117 followed by 03, that is key11703.
    return QString::fromUtf8(relationsKey) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Adding order: the 关键字 top item, the five groups under it, group 1's fields, the six 社会关系 groups
// under key117 with their items, then the fields of groups 2 to 5. Every parent item is added
// before its children.
void buildFieldChooser(PopupMenu &menu)
{
    const QString top = QStringLiteral("key关键字");
    menu.addItem(QString(), top, 0, withBlanks("关键字", 6));
    addFields(menu, top, fieldGroups);
    // Group 1 is added here, outside the loop at the end, which starts at g = 1. As a result the
    // relation submenus follow the basic fields and come before the other groups' items.
    addFields(menu, QString::fromUtf8(fieldGroups[0].key), groupFields[0]);
    for (int n = 1; n <= relationCount; ++n) {
        menu.addItem(QString::fromUtf8(relationsKey), relationKey(n), 0,
                     withBlanks(QStringLiteral("社会关系%1").arg(n), 4));
    }
    for (int n = 1; n <= relationCount; ++n) {
        const QString group = relationKey(n);
        for (const Field &field : relationFields)
            menu.addItem(group, group + QString::fromUtf8(field.key), 0,
                         withBlanks(field.caption, field.blanks));
    }
    // Starts at 1 because group 0 was added above. groupFields[g] must stay in step with
    // fieldGroups[g].
    for (std::size_t g = 1; g < std::size(fieldGroups); ++g)
        addFields(menu, QString::fromUtf8(fieldGroups[g].key), groupFields[g]);
}

} // namespace

// The seven menus are created empty, with this object as their QObject parent; they hold no items
// until pBuildMenus runs.
AppMenus::AppMenus(QObject *parent)
    : QObject(parent),
      mainMenu(new PopupMenu(PopupMenu::Kind::MainMenu, QStringLiteral("SmartMenuXP1"), this)),
      editorMenu(new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP编辑"), this)),
      assistantMenu(
          new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP操作助理"), this)),
      recordTemplateMenu(
          new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP记录表模板"), this)),
      globalTemplateMenu(
          new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP全局表模板"), this)),
      pagePresetMenu(
          new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP页面设置"), this)),
      fieldMenu(new PopupMenu(PopupMenu::Kind::Popup, QStringLiteral("SmartMenuXP关键字"), this))
{
}

void AppMenus::pBuildMenus(const QString &iconDir)
{
    // A non-empty menu bar means the menus are already built. Returning here stops a second call
    // from adding every item again.
    if (mainMenu->count() > 0)
        return;
    // Stored before any row is added, because addRow loads icons through pGetPicture, which reads
    // m_iconDir.
    m_iconDir = iconDir;

    addRows(*this, *mainMenu, menuBarRows);

    addRows(*this, *assistantMenu, assistantRows);

    // menuBarRows[1] is the 编辑 title. Its key, key编辑, is the parent of the rows added next, so the
    // pop-up gets the same top item as the menu bar's 编辑 menu.
    addRow(*this, *editorMenu, menuBarRows[1], menuBarRows[1].blanks);
    // Rows 22 to 30 are the 编辑 menu's items from 撤销 to 多重剪切板, separators included.
    for (const MenuRow &row : menuBarItems(22, 30)) {
        // The pop-up pads the items that open a panel ("...") one blank wider
        // than the menu bar does.
        const bool opensPanel = QByteArray(row.caption).endsWith("...");
        // For example, 查找和替换(&F)... has 5 blanks on the menu bar and 6 here, while 剪切(&T) keeps
        // its 2.
        addRow(*this, *editorMenu, row, row.blanks + (opensPanel ? 1 : 0));
    }

    // A top item with the submenu's key, so rows 36 to 38, the three built-in record templates
    // parented to key记录表模板, hang under it. 浏览 and its separator are left out.
    const MenuRow recordTemplates{"", "key记录表模板", "记录表模板", 0, 0, "", 0, 0};
    addRow(*this, *recordTemplateMenu, recordTemplates, recordTemplates.blanks);
    addRows(*this, *recordTemplateMenu, menuBarItems(36, 38));

    const MenuRow globalTemplates{"", "key全局表模板", "全局表模板", 0, 0, "", 0, 0};
    addRow(*this, *globalTemplateMenu, globalTemplates, globalTemplates.blanks);
    // Rows 42 and 43: the two built-in global templates.
    addRows(*this, *globalTemplateMenu, menuBarItems(42, 43));

    // Unlike the two template pop-ups, this top item keeps the menu bar's caption and its 6
    // blanks.
    const MenuRow pagePresets{"", "key预设页面设置", "预设页面设置(&P)", 6, 0, "", 0, 0};
    addRow(*this, *pagePresetMenu, pagePresets, pagePresets.blanks);
    // Rows 45 to 52: the eight page presets.
    addRows(*this, *pagePresetMenu, menuBarItems(45, 52));

    buildFieldChooser(*fieldMenu);
}

AppMenus::Item AppMenus::itemOf(const QString &key)
{
    // Built once, on the first call, from the main and assistant tables; later calls only look up.
    static const QHash<QString, Item> items = [] {
        QHash<QString, Item> byKey;
        for (std::span<const MenuRow> rows :
             {std::span<const MenuRow>(menuBarRows), std::span<const MenuRow>(assistantRows)}) {
            for (const MenuRow &row : rows) {
                // Only rows with a command are entered, so titles and separators (whose key is
                // empty) are absent. A key that appears twice keeps the item of the later row.
                if (row.command != MenuCommand::None)
                    byKey.insert(QString::fromUtf8(row.key), {row.command, row.number});
            }
        }
        return byKey;
    }();
    // An unknown key gets a default Item: command None and number 0.
    return items.value(key);
}

QIcon AppMenus::pGetPicture(const QString &sFileName) const
{
    // For example, the name 新建 with iconDir images gives the path images/新建.ico.
    const QString path = QDir(m_iconDir).filePath(sFileName + QStringLiteral(".ico"));
    // QIcon accepts any path and fails only when drawn; an item must rather
    // have no icon at all than an empty icon slot.
    if (!QImageReader(path).canRead())
        return {};
    return QIcon(path);
}
