/*
 * Turns clicks on the menus, toolbar, left pane and assistant into actions, and keeps menu items
 * and toolbar buttons enabled or shown to match the window's state. A menu click goes from its
 * index to the item's key, from the key through AppMenus::itemOf to a command and number, and from
 * the command through m_menuActions to a lambda; most lambdas only emit a signal. About, the two
 * views and the five built-in templates run through single-shot timers, so they start from the
 * event loop after the click handler has returned. The state methods only toggle menu items by key
 * and toolbar buttons by number.
 */
#include "gui/commands/Commands.h"

#include "gui/assistant/Assistant.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Toolbar.h"
#include "gui/documents/Documents.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"

#include <QCursor>
#include <QFrame>

using namespace Qt::StringLiterals;

namespace {
// File menu: batch output as one PDF, a PDF per person, one print job,
// enabled with the data-application view.
// The items that work on all the report's persons, offered in the
// data-application view only.
const QStringList BatchKeys = {u"key批量导出PDF"_s, u"key批量导出各人PDF"_s, u"key批量打印"_s,
                               u"key导出Excel花名册"_s};
// Tools menu: the structure statistics, with the data-application view.
const QString StatisticsKey = u"key结构统计"_s;
// File menu: the photos folder and the photos written out, with a document.
const QStringList PhotoKeys = {u"key导入照片文件夹"_s, u"key导出全部照片"_s};
// File menu: the person on show as a Word document, with the data-application view.
const QString WordKey = u"key导出Word"_s;
// The six menu-bar titles, in the order in which topMenuStates stores their states and
// restoreTopMenus reads them back.
const QString TopKeys[] = {u"key文件"_s, u"key编辑"_s, u"key视图"_s,
                           u"key格式"_s, u"key工具"_s, u"key帮助"_s};
} // namespace

Commands::Commands(AppMenus &menus, Toolbar &toolbar, Documents &documents, Assistant &assistant,
                   LeftPane &leftPane, QObject *parent)
    : QObject(parent), m_menus(menus), m_toolbar(toolbar), m_documents(documents),
      m_assistant(assistant), m_leftPane(leftPane)
{
    // Sets up one single-shot timer with an object name and an interval of 100 passed through
    // TimeScale, and connects its timeout to action.
    auto oneShot = [this](QTimer &timer, const QString &name, auto action) {
        timer.setObjectName(name);
        timer.setSingleShot(true);
        TimeScale::setInterval(timer, 100);
        connect(&timer, &QTimer::timeout, this, action);
    };
    // Timer6 emits aboutRequested.
    oneShot(m_deferredAbout, u"Timer6"_s, [this] { emit aboutRequested(); });
    // Timer7 and Timer8 hold view 0 and view 1; the View action indexes m_deferredViews by the
    // row's number.
    for (int view = 0; view < 2; ++view)
        oneShot(m_deferredViews[view], u"Timer%1"_s.arg(7 + view),
                [this, view] { emit viewRequested(view); });
    // Timer1 to Timer5 hold templates 1 to 5 at indices 0 to 4, so template n starts
    // m_deferredTemplates[n - 1].
    for (int n = 1; n <= 5; ++n)
        oneShot(m_deferredTemplates[n - 1], u"Timer%1"_s.arg(n),
                [this, n] { emit builtInTemplateRequested(n); });

    // The left pane's links: the file dialog (0) and the recent documents.
    connect(&leftPane, &LeftPane::labelClicked, this, [this](int i) {
        // Index 0 opens the file dialog; any other index is passed to openRecent unchanged.
        if (i == 0)
            m_documents.openThroughDialog();
        else
            m_documents.openRecent(i);
    });
    // A right click on the assistant offers its menu, unless it is busy.
    m_assistant.picture()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_assistant.picture(), &QWidget::customContextMenuRequested, this, [this] {
        // While the assistant is locked the right click is ignored and no menu opens.
        if (m_assistant.locked())
            return;
        PopupMenu *menu = m_menus.assistantMenu;
        // Opens the pop-up from its top item key操作助理 at the mouse position.
        menu->popUp(menu->indexOfKey(u"key操作助理"_s), QCursor::pos());
    });

    using Choice = const MenuChoice &;
    // Keyed by MenuCommand. None has no entry, so run does nothing for titles, separators and
    // unknown keys.
    m_menuActions = {
        {MenuCommand::ToolbarButton, [this](Choice choice) { toolbarClicked(choice.number); }},
        {MenuCommand::GuidePane,
         [this](Choice choice) { m_leftPane.GuideToLeftPane(choice.number); }},
        {MenuCommand::SaveAs,
         [this](Choice) {
             // As with the toolbar Save, the hold left by a cancelled Save As is lifted first.
             m_documents.liftSaveHold();
             m_documents.saving().saveAs();
         }},
        {MenuCommand::Exit, [this](Choice) { closeWindow(); }},
        {MenuCommand::ExportPdf, [this](Choice) { emit exportPdfRequested(); }},
        {MenuCommand::ExportWord, [this](Choice) { emit exportWordRequested(); }},
        {MenuCommand::ImportExchange, [this](Choice) { emit importExchangeRequested(); }},
        {MenuCommand::ExportExchange, [this](Choice) { emit exportExchangeRequested(); }},
        {MenuCommand::BatchOutput, [this](Choice c) { emit batchOutputRequested(c.number); }},
        {MenuCommand::ExportWorkbook, [this](Choice) { emit exportWorkbookRequested(); }},
        {MenuCommand::Statistics, [this](Choice) { emit statisticsRequested(); }},
        {MenuCommand::ImportPhotos, [this](Choice) { emit importPhotosRequested(); }},
        {MenuCommand::ExportPhotos, [this](Choice) { emit exportPhotosRequested(); }},
        {MenuCommand::MovePerson, [this](Choice c) { emit movePersonRequested(c.number); }},
        {MenuCommand::Edit, [this](Choice choice) { emit editCommand(choice.key); }},
        {MenuCommand::View, [this](Choice choice) { m_deferredViews.at(choice.number).start(); }},
        {MenuCommand::BrowseTemplates,
         [this](Choice choice) { emit browseTemplateRequested(choice.number); }},
        {MenuCommand::BuiltInTemplate,
         [this](Choice choice) { m_deferredTemplates.at(choice.number - 1).start(); }},
        {MenuCommand::PagePreset,
         [this](Choice choice) { emit pagePresetRequested(choice.number); }},
        {MenuCommand::HelpContents,
         [this](Choice) {
             // Animates the assistant, then goes through toolbarClicked, which emits
             // helpRequested.
             m_assistant.AnimateAssistant(Animation::查阅);
             toolbarClicked(ToolButton::Help);
         }},
        {MenuCommand::WebSupport,
         [this](Choice) {
             emit webSupportRequested();
             m_assistant.AnimateAssistant(Animation::鼓励);
         }},
        {MenuCommand::About, [this](Choice) { m_deferredAbout.start(); }},
        {MenuCommand::Animation, [this](Choice) { m_assistant.playRandomAnimation(); }},
        {MenuCommand::DataCheck, [this](Choice) { emit dataCheckRequested(); }},
    };

    // Each of these menus turns its clicked index into a key, which run dispatches the same way.
    connect(m_menus.mainMenu, &PopupMenu::clicked, this, &Commands::mainMenuClicked);
    connect(m_menus.editorMenu, &PopupMenu::clicked, this, &Commands::editMenuClicked);
    connect(m_menus.assistantMenu, &PopupMenu::clicked, this, &Commands::assistantMenuClicked);
    // The template pop-ups of the report bar arm the same timers as the main menu.
    for (PopupMenu *menu : {m_menus.recordTemplateMenu, m_menus.globalTemplateMenu})
        connect(menu, &PopupMenu::clicked, this,
                [this, menu](int index) { armTemplate(menu->keyOfIndex(index)); });
    connect(&m_toolbar, &Toolbar::clicked, this, &Commands::toolbarClicked);
}

void Commands::mainMenuClicked(int index)
{
    run(m_menus.mainMenu->keyOfIndex(index));
}

void Commands::run(const QString &key)
{
    // For example, key记录表模板2 maps to BuiltInTemplate with number 2, and its lambda then starts
    // m_deferredTemplates[1].
    const AppMenus::Item item = AppMenus::itemOf(key);
    if (const auto action = m_menuActions.constFind(item.command); action != m_menuActions.cend())
        (*action)({key, item.number});
}

bool Commands::armTemplate(const QString &key)
{
    const AppMenus::Item item = AppMenus::itemOf(key);
    // Returns false for any key that is not a built-in template, leaving the timers untouched.
    if (item.command != MenuCommand::BuiltInTemplate)
        return false;
    m_deferredTemplates.at(item.number - 1).start();
    return true;
}

void Commands::closeWindow()
{
    // The close is requested only when validateRecord returns true; otherwise the window stays
    // open.
    if (m_documents.validateRecord())
        emit closeRequested();
}

void Commands::showAbout()
{
    emit aboutRequested();
}

// Entering the data-application view shows the output buttons and hides the editing buttons Cut to
// Redo. It enables the output, template, batch, statistics and Word items, and disables the 编辑
// title.
void Commands::applicationViewShown()
{
    for (int n : {ToolButton::WebEditor, ToolButton::Spreadsheet, ToolButton::WordProcessor,
                  ToolButton::Browser, ToolButton::Print})
        m_toolbar.ShowToolButton(n);
    for (int n = ToolButton::Cut; n <= ToolButton::Redo; ++n)
        m_toolbar.HideToolButton(n);
    for (const QString &key : {u"key打印"_s, u"key导出PDF"_s, u"key发送报表到"_s,
                               u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s})
        enable(m_menus.mainMenu, key, true);
    for (const QString &key : BatchKeys)
        enable(m_menus.mainMenu, key, true);
    enable(m_menus.mainMenu, StatisticsKey, true);
    enable(m_menus.mainMenu, WordKey, true);
    enable(m_menus.mainMenu, u"key编辑"_s, false);
}

void Commands::editViewShown()
{
    // Shows the buttons from Redo down to Cut, the reverse of the order in which
    // applicationViewShown hides them.
    for (int n = ToolButton::Redo; n >= ToolButton::Cut; --n)
        m_toolbar.ShowToolButton(n);
    for (const QString &key : {u"key打印"_s, u"key导出PDF"_s, u"key发送报表到"_s})
        enable(m_menus.mainMenu, key, false);
    for (const QString &key : BatchKeys)
        enable(m_menus.mainMenu, key, false);
    enable(m_menus.mainMenu, StatisticsKey, false);
    enable(m_menus.mainMenu, WordKey, false);
}

void Commands::editViewBound()
{
    // Hides the output buttons, disables the preset and template items that applicationViewShown
    // enabled, and turns 编辑 back on.
    for (int n : {ToolButton::Print, ToolButton::Browser, ToolButton::WordProcessor,
                  ToolButton::Spreadsheet, ToolButton::WebEditor})
        m_toolbar.HideToolButton(n);
    for (const QString &key : {u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s})
        enable(m_menus.mainMenu, key, false);
    enable(m_menus.mainMenu, u"key编辑"_s, true);
}

void Commands::editMenuClicked(int index)
{
    run(m_menus.editorMenu->keyOfIndex(index));
}

void Commands::assistantMenuClicked(int index)
{
    // The assistant takes no orders while it waits for an answer or for the
    // about panel to close.
    if (m_assistant.locked())
        return;
    run(m_menus.assistantMenu->keyOfIndex(index));
}

void Commands::toolbarClicked(int button)
{
    switch (button) {
    case ToolButton::New:
        m_documents.newDocument();
        break;
    case ToolButton::Open:
        m_leftPane.GuideToLeftPane(PaneSection::OpenFromToolbar);
        // The result of validateRecord is not used here.
        m_documents.validateRecord();
        break;
    case ToolButton::Save:
        // The user asking to save lifts the hold of an earlier cancelled
        // Save As, as choosing 另存为 does: a Save never does nothing.
        m_documents.liftSaveHold();
        m_documents.saving().saveCommand();
        break;
    case ToolButton::Print:
        m_assistant.AnimateAssistant(Animation::打印);
        emit printRequested();
        break;
    case ToolButton::Cut:
        emit editCommand(u"key剪切"_s);
        break;
    case ToolButton::Copy:
        emit editCommand(u"key复制"_s);
        break;
    case ToolButton::Paste:
        emit editCommand(u"key粘贴"_s);
        break;
    case ToolButton::FindReplace:
        m_assistant.AnimateAssistant(Animation::搜索);
        m_leftPane.GuideToLeftPane(PaneSection::Find);
        break;
    case ToolButton::Undo:
        emit editCommand(u"key撤销"_s);
        break;
    case ToolButton::Redo:
        emit editCommand(u"key重复"_s);
        break;
    case ToolButton::Browser:
    case ToolButton::WordProcessor:
    case ToolButton::Spreadsheet:
    case ToolButton::WebEditor:
        // The four send-to buttons share one signal and are told apart by the button number.
        emit sendReport(button);
        break;
    case ToolButton::Help:
        emit helpRequested();
        break;
    default:
        break;
    }
}

void Commands::enable(PopupMenu *menu, const QString &key, bool enabled)
{
    menu->enableItem(menu->indexOfKey(key), enabled);
}

void Commands::enableBoth(const QString &key, bool enabled)
{
    // Keys that the editor pop-up shares with the 编辑 menu, such as key剪切, are set in both menus.
    enable(m_menus.mainMenu, key, enabled);
    enable(m_menus.editorMenu, key, enabled);
}

void Commands::reduceAfterStartup()
{
    // Hides the buttons by number, from WebEditor back to Save.
    for (int n = ToolButton::WebEditor; n >= ToolButton::Save; --n)
        m_toolbar.HideToolButton(n);
    for (const QString &key :
         {u"key编辑"_s, u"key视图"_s, u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s,
          u"key保存"_s, u"key另存为"_s, u"key打印"_s, u"key发送报表到"_s, u"key导出PDF"_s,
          u"key导入交换文件"_s, u"key导出交换文件"_s, u"key信息校核"_s})
        enable(m_menus.mainMenu, key, false);
    for (const QString &key : BatchKeys)
        enable(m_menus.mainMenu, key, false);
    enable(m_menus.mainMenu, StatisticsKey, false);
    for (const QString &key : PhotoKeys)
        enable(m_menus.mainMenu, key, false);
    enable(m_menus.mainMenu, WordKey, false);
    // Undo and redo also start disabled in the editor pop-up; on the main menu the whole 编辑 title
    // is disabled above.
    enable(m_menus.editorMenu, u"key撤销"_s, false);
    enable(m_menus.editorMenu, u"key重复"_s, false);
}

void Commands::documentShown()
{
    for (int n : {ToolButton::Save, ToolButton::Cut, ToolButton::Copy, ToolButton::Paste,
                  ToolButton::FindReplace, ToolButton::Undo, ToolButton::Redo})
        m_toolbar.ShowToolButton(n);
    for (const QString &key : {u"key另存为"_s, u"key保存"_s, u"key编辑"_s, u"key视图"_s,
                               u"key导入交换文件"_s, u"key导出交换文件"_s, u"key信息校核"_s})
        enable(m_menus.mainMenu, key, true);
    for (const QString &key : PhotoKeys)
        enable(m_menus.mainMenu, key, true);
}

void Commands::setTopMenusEnabled(bool enabled, bool editView, bool applicationView)
{
    PopupMenu *menu = m_menus.mainMenu;
    // Disabling turns all six titles off, whatever the view flags say.
    if (!enabled) {
        for (const QString &key : TopKeys)
            enable(menu, key, false);
        return;
    }
    enable(menu, u"key文件"_s, true);
    // 格式 is enabled when either view flag is set, and 编辑 only with the edit view. With
    // applicationView true and editView false, 编辑 is left as it was.
    if (editView) {
        enable(menu, u"key格式"_s, true);
        enable(menu, u"key编辑"_s, true);
    }
    enable(menu, u"key视图"_s, true);
    if (applicationView)
        enable(menu, u"key格式"_s, true);
    enable(menu, u"key工具"_s, true);
    enable(menu, u"key帮助"_s, true);
}

Commands::TopMenuStates Commands::topMenuStates() const
{
    const PopupMenu *menu = m_menus.mainMenu;
    TopMenuStates states{};
    // State k reads the title TopKeys[k], so the states and TopKeys share one order.
    for (std::size_t k = 0; k < states.size(); ++k)
        states[k] = menu->isItemEnabled(menu->indexOfKey(TopKeys[k]));
    return states;
}

void Commands::restoreTopMenus(const TopMenuStates &states)
{
    for (std::size_t k = 0; k < states.size(); ++k)
        enable(m_menus.mainMenu, TopKeys[k], states[k]);
}

void Commands::setToolButton(int n, bool available)
{
    // Showing needs the button enabled first, hiding needs it still enabled.
    if (available) {
        m_toolbar.setButtonEnabled(n, true);
        m_toolbar.ShowToolButton(n);
    } else {
        m_toolbar.HideToolButton(n);
        m_toolbar.setButtonEnabled(n, false);
    }
}

void Commands::setPasteAvailable(bool available)
{
    // The 粘贴 items of the menu bar and the editor pop-up follow the toolbar button.
    enableBoth(u"key粘贴"_s, available);
    setToolButton(ToolButton::Paste, available);
}

void Commands::setCutCopyAvailable(bool available)
{
    enableBoth(u"key剪切"_s, available);
    enableBoth(u"key复制"_s, available);
    // Hidden from the right, so copy goes before cut.
    const int order[2] = {available ? ToolButton::Cut : ToolButton::Copy,
                          available ? ToolButton::Copy : ToolButton::Cut};
    // When showing, Cut goes before Copy.
    for (int n : order)
        setToolButton(n, available);
}

void Commands::setUndoAvailable(bool available)
{
    // The 撤销 items in both menus and the Undo button are switched together, as is 重复 with Redo
    // below.
    enableBoth(u"key撤销"_s, available);
    setToolButton(ToolButton::Undo, available);
}

void Commands::setRedoAvailable(bool available)
{
    enableBoth(u"key重复"_s, available);
    setToolButton(ToolButton::Redo, available);
}
