#pragma once

#include "gui/commands/AppMenus.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

class Assistant;
class Documents;
class LeftPane;
class PopupMenu;
class Toolbar;

// Command dispatch: the main menu, the toolbar, the edit and assistant
// pop-ups all end here, and the enabled and shown state of their items
// follows the program's state from here.
//
// Commands that belong to areas not present in this window (views, report
// templates, page presets, printing, sending reports, edit commands, help)
// are raised as signals; an area that owns one connects to it.
class Commands : public QObject
{
    Q_OBJECT
public:
    Commands(AppMenus &menus, Toolbar &toolbar, Documents &documents, Assistant &assistant,
             LeftPane &leftPane, QObject *parent = nullptr);

    // 退出: the person on show is checked, then the close request.
    void closeWindow();
    // 关于 at once, without waiting for the menu to close.
    void showAbout();

    // The items of the main menu, the edit menu and the assistant's menu run
    // the action of their command (AppMenus::itemOf).
    void mainMenuClicked(int index);
    void editMenuClicked(int index);
    void assistantMenuClicked(int index);
    void toolbarClicked(int button);

    // The timer of the default template a menu key names; false for other keys.
    bool armTemplate(const QString &key);

    // Enabled and shown states.
    // The data-application view was entered: report buttons and menus.
    void applicationViewShown();
    // The data-edit view is coming back: editing buttons, no printing.
    void editViewShown();
    // ... and the working copy is bound again: no report buttons or menus.
    void editViewBound();
    void reduceAfterStartup();
    void documentShown();
    void setTopMenusEnabled(bool enabled, bool editView, bool applicationView);
    // The enabled state of the six top-level items (文件 to 帮助), to be put
    // back later as it was.
    using TopMenuStates = std::array<bool, 6>;
    TopMenuStates topMenuStates() const;
    void restoreTopMenus(const TopMenuStates &states);
    void setPasteAvailable(bool available);
    // Cut and copy in both menus and toolbar buttons 4 and 5.
    void setCutCopyAvailable(bool available);
    void setUndoAvailable(bool available);
    void setRedoAvailable(bool available);

signals:
    // The person on show may be left: the window is asked to close.
    void closeRequested();
    void aboutRequested();
    void editCommand(const QString &key);
    void printRequested();
    // Toolbar buttons 10 to 13: browser, word processor, spreadsheet, web editor.
    void sendReport(int button);
    void helpRequested();
    void viewRequested(int view);
    // Built-in templates 1 to 3 (record table) and 4, 5 (global table).
    void builtInTemplateRequested(int n);
    // Pane button 0 (record-table template) or 2 (global-table template).
    void browseTemplateRequested(int paneButton);
    void pagePresetRequested(int n);
    void webSupportRequested();
    // File menu: the report shown as a PDF file; persons from and to exchange files.
    void exportPdfRequested();
    void importExchangeRequested();
    void exportExchangeRequested();
    // File menu: batch output, 0 one PDF, 1 a PDF per person, 2 one print job.
    void batchOutputRequested(int kind);
    // Tools menu: the data check of the report's persons.
    void dataCheckRequested();
    void exportWorkbookRequested();
    // Tools menu: the structure statistics of the report's persons.
    void statisticsRequested();
    // File menu: a folder of photos taken in; every photo written out.
    void importPhotosRequested();
    void exportPhotosRequested();
    // Edit menu: the person on show one place up (-1) or down (1).
    void movePersonRequested(int step);
    void exportWordRequested();

private:
    // A chosen menu item: its key and its command's number.
    struct MenuChoice
    {
        QString key;
        int number;
    };
    using MenuAction = std::function<void(const MenuChoice &)>;
    void run(const QString &key);
    void enable(PopupMenu *menu, const QString &key, bool enabled);
    void enableBoth(const QString &key, bool enabled);
    void setToolButton(int n, bool available);

    AppMenus &m_menus;
    Toolbar &m_toolbar;
    Documents &m_documents;
    Assistant &m_assistant;
    LeftPane &m_leftPane;
    QHash<MenuCommand, MenuAction> m_menuActions;
    // Commands armed from the menu, run once the menu has closed.
    QTimer m_deferredAbout; // Timer6
    // 数据编辑 and 数据应用: Timer7 and Timer8.
    std::array<QTimer, 2> m_deferredViews;
    // The built-in templates 1 to 5: Timer1 to Timer5.
    std::array<QTimer, 5> m_deferredTemplates;
};
