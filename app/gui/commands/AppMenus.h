#pragma once

#include "gui/widgets/PopupMenu.h"

#include <QIcon>
#include <QObject>
#include <QString>

// What an item of the menus does. The menus' rows name it beside the item's
// key; Commands holds the action of each.
enum class MenuCommand {
    None,          // a menu title, or an item that only opens its submenu
    ToolbarButton, // as the toolbar button numbered
    GuidePane,     // the left pane moves to the section at the number
    SaveAs,
    Exit,
    ExportPdf,
    ImportExchange,
    ExportExchange,
    BatchOutput,     // 0 one PDF, 1 a PDF each, 2 one print job
    Edit,            // an edit command, named by the item's key
    View,            // 0 data-edit, 1 data-application
    BrowseTemplates, // the pane button numbered
    BuiltInTemplate, // 1 to 3 record table, 4 and 5 global table
    PagePreset,      // 1 to 8
    HelpContents,
    WebSupport,
    About,
    Animation,
    DataCheck,
    ExportWorkbook,
    Statistics,
    ImportPhotos,
    ExportPhotos,
    MovePerson, // -1 up, 1 down
    ExportWord,
};

// The seven menus of the main window, built once.
//
// Other parts enable and dispatch their items by key and by number, so the
// order in which pBuildMenus() adds them is part of the program: a new item
// in the middle of a menu renumbers every item after it.
class AppMenus : public QObject
{
    Q_OBJECT

public:
    explicit AppMenus(QObject *parent = nullptr);

    // Adds every item of the seven menus in the documented order. iconDir is
    // the folder holding the ".ico" icons (the application directory's
    // "images" folder). Only the first call adds anything: a second one would
    // renumber the separators.
    void pBuildMenus(const QString &iconDir);
    // An item's command and its number.
    struct Item
    {
        MenuCommand command = MenuCommand::None;
        int number = 0;
    };
    // The item of key in the main menu, its pop-ups and the assistant's menu;
    // no command for keys of no item.
    static Item itemOf(const QString &key);

    // The icon "<iconDir>/<name>.ico"; a null icon when missing.
    QIcon pGetPicture(const QString &sFileName) const;

    PopupMenu *mainMenu;           // main menu bar
    PopupMenu *editorMenu;         // SmartMenuXP编辑: right click in a field editor
    PopupMenu *assistantMenu;      // SmartMenuXP操作助理: right click on the assistant
    PopupMenu *recordTemplateMenu; // SmartMenuXP记录表模板: built-in record-table templates
    PopupMenu *globalTemplateMenu; // SmartMenuXP全局表模板: built-in global-table templates
    PopupMenu *pagePresetMenu;     // SmartMenuXP页面设置: page presets
    PopupMenu *fieldMenu;          // SmartMenuXP关键字: field chooser of the field-value filter

private:
    QString m_iconDir;
};
