/*
 * Turns clicks on the main menu, the edit, assistant and template pop-ups and the toolbar into
 * actions: opening left-pane sections, calling Documents, animating the assistant, or emitting
 * signals for others to handle. Menu items are matched by their string key, not by position, and
 * many menu keys call toolbarClicked so a menu item and its button share one path. The about
 * panel, the two views and the five built-in templates run from 100 ms single-shot timers, so they
 * start after the click handler has returned. The other methods set which menu items and toolbar
 * buttons are enabled or shown for each stage: startup, an open document, the edit view, the
 * application view, and clipboard or undo availability.
 */
#include "gui/window/Commands.h"

#include "gui/widgets/PopupMenu.h"
#include "gui/window/AppMenus.h"
#include "gui/window/Assistant.h"
#include "gui/window/Documents.h"
#include "gui/window/LeftPane.h"
#include "gui/window/Toolbar.h"
#include "logic/base/Names.h"
#include "logic/base/ProgramState.h"
#include "logic/base/TimeScale.h"

using namespace Qt::StringLiterals;

namespace {
// n when key is prefix followed by the single digit n, else 0.
int numberedKey(const QString &key, const QString &prefix)
{
    // The size test demands exactly one character after the prefix: "key记录表模板3" gives 3, while
    // "key记录表模板12" or the bare prefix give 0. A last character that is not a digit has digitValue
    // -1, which max turns into 0; callers treat 0 as no match.
    if (key.size() != prefix.size() + 1 || !key.startsWith(prefix))
        return 0;
    return std::max(0, key.back().digitValue());
}

// Both menus and the toolbar pass these keys on unchanged as the editCommand argument, so
// receivers compare against the same strings.
const QStringList EditKeys = {u"key撤销"_s, u"key重复"_s, u"key剪切"_s, u"key复制"_s, u"key粘贴"_s};
// File menu: batch output as one PDF, a PDF per person, one print job; the
// index is the kind asked for.
const QStringList BatchKeys = {u"key批量导出PDF"_s, u"key批量导出各人PDF"_s, u"key批量打印"_s};
// topMenuStates and restoreTopMenus index this array with the same k as the states, so
// TopMenuStates must hold no more than these six entries.
const QString TopKeys[] = {u"key文件"_s, u"key编辑"_s, u"key视图"_s,
                           u"key格式"_s, u"key工具"_s, u"key帮助"_s};
} // namespace

Commands::Commands(ProgramState &state, AppMenus &menus, Toolbar &toolbar, Documents &documents,
                   Assistant &assistant, LeftPane &leftPane, QObject *parent)
    : QObject(parent), m_state(state), m_menus(menus), m_toolbar(toolbar), m_documents(documents),
      m_assistant(assistant), m_leftPane(leftPane)
{
    // Each timer fires once, 100 ms after start as scaled by TimeScale. With this as the context
    // object, Qt drops the connection when Commands is destroyed.
    auto oneShot = [this](QTimer &timer, const QString &name, auto action) {
        timer.setObjectName(name);
        timer.setSingleShot(true);
        TimeScale::setInterval(timer, 100);
        connect(&timer, &QTimer::timeout, this, action);
    };
    oneShot(Timer6, u"Timer6"_s, [this] { showAbout(); });
    oneShot(Timer7, u"Timer7"_s, [this] { emit viewRequested(0); });
    oneShot(Timer8, u"Timer8"_s, [this] { emit viewRequested(1); });
    // TimerTemplate[0] to [4] are named Timer1 to Timer5 and emit builtInTemplateRequested with 1
    // to 5.
    for (int n = 1; n <= 5; ++n)
        oneShot(TimerTemplate[n - 1], u"Timer%1"_s.arg(n),
                [this, n] { emit builtInTemplateRequested(n); });

    connect(m_menus.SmartMenuXP1, &PopupMenu::Click, this, &Commands::mainMenuClicked);
    connect(m_menus.SmartMenuXP编辑, &PopupMenu::Click, this, &Commands::editMenuClicked);
    connect(m_menus.SmartMenuXP操作助理, &PopupMenu::Click, this, &Commands::assistantMenuClicked);
    // The template pop-ups of the report bar arm the same timers as the main menu.
    for (PopupMenu *menu : {m_menus.SmartMenuXP记录表模板, m_menus.SmartMenuXP全局表模板})
        connect(menu, &PopupMenu::Click, this,
                [this, menu](int index) { armTemplate(menu->KeyOfIndex(index)); });
    connect(&m_toolbar, &Toolbar::clicked, this, &Commands::toolbarClicked);
}

void Commands::mainMenuClicked(int index)
{
    // Keys that match no branch, such as the top-level menu keys, are ignored.
    const QString key = m_menus.SmartMenuXP1->KeyOfIndex(index);
    if (key == u"key新建"_s)
        toolbarClicked(ToolButton::New);
    else if (key == u"key打开"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Open);
    else if (key == u"key保存"_s)
        toolbarClicked(ToolButton::Save);
    else if (key == u"key另存为"_s) {
        m_state.SaveAborted = false;
        m_documents.另存为();
    } else if (key == u"key打印"_s)
        toolbarClicked(ToolButton::Print);
    else if (key == u"key Internet Explorer"_s)
        toolbarClicked(ToolButton::Browser);
    else if (key == u"key Word"_s)
        toolbarClicked(ToolButton::WordProcessor);
    else if (key == u"key Excel"_s)
        toolbarClicked(ToolButton::Spreadsheet);
    else if (key == u"key FrontPage"_s)
        toolbarClicked(ToolButton::WebEditor);
    else if (key == u"key退出"_s)
        closeWindow();
    else if (key == u"key导出PDF"_s)
        emit exportPdfRequested();
    else if (key == u"key导入交换文件"_s)
        emit importExchangeRequested();
    else if (key == u"key导出交换文件"_s)
        emit exportExchangeRequested();
    else if (const int kind = BatchKeys.indexOf(key); kind >= 0)
        emit batchOutputRequested(kind);
    else if (EditKeys.contains(key))
        emit editCommand(key);
    else if (key == u"key查找和替换"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Find);
    else if (key == u"key多重剪切板"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Clipboard);
    else if (key == u"key数据编辑视图"_s)
        Timer7.start();
    else if (key == u"key数据应用视图"_s)
        Timer8.start();
    else if (key == u"key记录表模板浏览"_s)
        emit browseTemplateRequested(0);
    else if (key == u"key全局表模板浏览"_s)
        emit browseTemplateRequested(2);
    else if (armTemplate(key))
        return;
    else if (const int n = numberedKey(key, u"key预设页面设置"_s); n >= 1 && n <= 8)
        emit pagePresetRequested(n);
    else if (key == u"key格式化日期"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Date);
    else if (key == u"key页面平移"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Shift);
    else if (key == u"key自定义"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Office);
    else if (key == u"key详细内容"_s) {
        // Same sequence as the assistant menu's detail item: the animation, then helpRequested
        // through the Help button.
        m_assistant.AnimateAssistant(Animation::查阅);
        toolbarClicked(ToolButton::Help);
    } else if (key == u"key网络支持"_s) {
        emit webSupportRequested();
        m_assistant.AnimateAssistant(Animation::鼓励);
    } else if (key == u"key关于"_s)
        Timer6.start();
}

// Record templates 1 to 3 start timers 0 to 2, global templates 1 to 2 start timers 3 to 4. So
// "key全局表模板2" starts TimerTemplate[4], which emits builtInTemplateRequested(5). Any other key
// returns false and starts nothing.
bool Commands::armTemplate(const QString &key)
{
    if (const int n = numberedKey(key, u"key记录表模板"_s); n >= 1 && n <= 3) {
        TimerTemplate[n - 1].start();
        return true;
    }
    if (const int n = numberedKey(key, u"key全局表模板"_s); n >= 1 && n <= 2) {
        TimerTemplate[n + 2].start();
        return true;
    }
    return false;
}

// Undoes editViewShown and editViewBound: the output buttons return, every button numbered from
// Cut to Redo is hidden, output and template items are enabled and the edit menu is disabled.
void Commands::applicationViewShown()
{
    for (int n : {ToolButton::WebEditor, ToolButton::Spreadsheet, ToolButton::WordProcessor,
                  ToolButton::Browser, ToolButton::Print})
        m_toolbar.ShowToolButton(n);
    for (int n = ToolButton::Cut; n <= ToolButton::Redo; ++n)
        m_toolbar.HideToolButton(n);
    for (const QString &key : {u"key打印"_s, u"key导出PDF"_s, u"key发送报表到"_s,
                               u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s})
        enable(m_menus.SmartMenuXP1, key, true);
    for (const QString &key : BatchKeys)
        enable(m_menus.SmartMenuXP1, key, true);
    enable(m_menus.SmartMenuXP1, u"key编辑"_s, false);
}

void Commands::editViewShown()
{
    // Counts down from Redo to Cut, so the buttons come back from the right.
    for (int n = ToolButton::Redo; n >= ToolButton::Cut; --n)
        m_toolbar.ShowToolButton(n);
    for (const QString &key : {u"key打印"_s, u"key导出PDF"_s, u"key发送报表到"_s})
        enable(m_menus.SmartMenuXP1, key, false);
    for (const QString &key : BatchKeys)
        enable(m_menus.SmartMenuXP1, key, false);
}

// Hides the output buttons and disables the preset and template items that applicationViewShown
// enabled. It enables the edit menu, which applicationViewShown disables.
void Commands::editViewBound()
{
    for (int n : {ToolButton::Print, ToolButton::Browser, ToolButton::WordProcessor,
                  ToolButton::Spreadsheet, ToolButton::WebEditor})
        m_toolbar.HideToolButton(n);
    for (const QString &key : {u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s})
        enable(m_menus.SmartMenuXP1, key, false);
    enable(m_menus.SmartMenuXP1, u"key编辑"_s, true);
}

// Keys other than the edit keys, the clipboard and find are ignored.
void Commands::editMenuClicked(int index)
{
    const QString key = m_menus.SmartMenuXP编辑->KeyOfIndex(index);
    if (EditKeys.contains(key))
        emit editCommand(key);
    else if (key == u"key多重剪切板"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Clipboard);
    else if (key == u"key查找和替换"_s)
        m_leftPane.GuideToLeftPane(PaneSection::Find);
}

void Commands::assistantMenuClicked(int index)
{
    // The assistant takes no orders while it waits for an answer or for the
    // about panel to close.
    if (m_assistant.locked())
        return;
    const QString key = m_menus.SmartMenuXP操作助理->KeyOfIndex(index);
    if (key == u"key详细内容"_s) {
        m_assistant.AnimateAssistant(Animation::查阅);
        toolbarClicked(ToolButton::Help);
    } else if (key == u"key动画"_s) {
        m_assistant.playRandomAnimation();
    }
}

// Button numbers not listed here do nothing.
void Commands::toolbarClicked(int button)
{
    switch (button) {
    case ToolButton::New:
        m_documents.newDocument();
        break;
    case ToolButton::Open:
        // Unlike the menu's open item, the toolbar path uses its own pane section and then runs
        // the record validation hook.
        m_leftPane.GuideToLeftPane(PaneSection::OpenFromToolbar);
        m_documents.hooks.validateRecord();
        break;
    case ToolButton::Save:
        // The user asking to save lifts the hold of an earlier cancelled
        // Save As, as choosing 另存为 does: a Save never does nothing.
        m_state.SaveAborted = false;
        m_documents.saveCommand();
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
        // The button number goes with the signal, so the receiver can tell which of the four
        // targets was asked for.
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
    // The index is looked up by key on every call, so the menu's item order may change freely.
    menu->EnableItem(menu->IndexOfKey(key), enabled);
}

// Keeps the main menu and the edit pop-up in step for a key that appears in both.
void Commands::enableBoth(const QString &key, bool enabled)
{
    enable(m_menus.SmartMenuXP1, key, enabled);
    enable(m_menus.SmartMenuXP编辑, key, enabled);
}

void Commands::reduceAfterStartup()
{
    // Hides every button numbered from WebEditor down to Save. documentShown and the view methods
    // show them again later.
    for (int n = ToolButton::WebEditor; n >= ToolButton::Save; --n)
        m_toolbar.HideToolButton(n);
    for (const QString &key :
         {u"key编辑"_s, u"key视图"_s, u"key预设页面设置"_s, u"key全局表模板"_s, u"key记录表模板"_s,
          u"key保存"_s, u"key另存为"_s, u"key打印"_s, u"key发送报表到"_s, u"key导出PDF"_s,
          u"key导入交换文件"_s, u"key导出交换文件"_s})
        enable(m_menus.SmartMenuXP1, key, false);
    for (const QString &key : BatchKeys)
        enable(m_menus.SmartMenuXP1, key, false);
    enable(m_menus.SmartMenuXP编辑, u"key撤销"_s, false);
    enable(m_menus.SmartMenuXP编辑, u"key重复"_s, false);
}

// Print, output and template items are left alone here; the view methods decide those.
void Commands::documentShown()
{
    for (int n : {ToolButton::Save, ToolButton::Cut, ToolButton::Copy, ToolButton::Paste,
                  ToolButton::FindReplace, ToolButton::Undo, ToolButton::Redo})
        m_toolbar.ShowToolButton(n);
    for (const QString &key : {u"key另存为"_s, u"key保存"_s, u"key编辑"_s, u"key视图"_s,
                               u"key导入交换文件"_s, u"key导出交换文件"_s})
        enable(m_menus.SmartMenuXP1, key, true);
}

// Disabling turns all six top menus off. Enabling always turns on file, view, tools and help, and
// turns on format when either view flag is set. For example, (true, false, false) enables those
// four and leaves edit and format as they were.
void Commands::setTopMenusEnabled(bool enabled, bool editView, bool applicationView)
{
    PopupMenu *menu = m_menus.SmartMenuXP1;
    if (!enabled) {
        for (const QString &key : TopKeys)
            enable(menu, key, false);
        return;
    }
    enable(menu, u"key文件"_s, true);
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
    const PopupMenu *menu = m_menus.SmartMenuXP1;
    // Value-initialised to all false before each entry is read from the menu.
    TopMenuStates states{};
    for (std::size_t k = 0; k < states.size(); ++k)
        states[k] = menu->IsItemEnabled(menu->IndexOfKey(TopKeys[k]));
    return states;
}

void Commands::restoreTopMenus(const TopMenuStates &states)
{
    // Writes back the values topMenuStates read, in the same TopKeys order.
    for (std::size_t k = 0; k < states.size(); ++k)
        enable(m_menus.SmartMenuXP1, TopKeys[k], states[k]);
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
    enableBoth(u"key粘贴"_s, available);
    // The menu items and the toolbar button change together, so neither path offers paste while
    // the other does not.
    setToolButton(ToolButton::Paste, available);
}

void Commands::setCutCopyAvailable(bool available)
{
    enableBoth(u"key剪切"_s, available);
    enableBoth(u"key复制"_s, available);
    // Hidden from the right, so copy goes before cut.
    const int order[2] = {available ? ToolButton::Cut : ToolButton::Copy,
                          available ? ToolButton::Copy : ToolButton::Cut};
    // With available false this hides Copy, then Cut; with true it shows Cut, then Copy.
    for (int n : order)
        setToolButton(n, available);
}

void Commands::setUndoAvailable(bool available)
{
    enableBoth(u"key撤销"_s, available);
    // Undo and redo are kept separately, so one can be offered while the other is not.
    setToolButton(ToolButton::Undo, available);
}

void Commands::setRedoAvailable(bool available)
{
    enableBoth(u"key重复"_s, available);
    setToolButton(ToolButton::Redo, available);
}
