/*
 * Keeps a flat, 1-based list of items, each with its key, caption, parent number and guarded
 * pointers to its action and, once it has children, its submenu. addItem chooses the widget that
 * holds a new action: the menu bar or invisible root for a root item, otherwise the parent's
 * submenu, which submenuOf creates on first use and hangs on the parent's action. Every lookup by
 * number goes through isValid, so 0 and out-of-range numbers give empty results. A triggered
 * action reports its number only when isChoosable finds that it has no submenu and that it and all
 * its ancestors are enabled.
 */
#include "gui/widgets/PopupMenu.h"

#include "gui/widgets/FlatButton.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>

namespace {

// QIcon takes any path and only fails when drawn, which would leave an empty
// icon slot in the menu; reading the header now tells a missing file apart.
QIcon iconFromFile(const QString &path)
{
    if (path.isEmpty() || !QImageReader(path).canRead())
        return {};
    return QIcon(path);
}

} // namespace

PopupMenu::PopupMenu(Kind kind, const QString &name, QObject *parent)
    : QObject(parent), m_kind(kind)
{
    setObjectName(name);
    QWidget *root = nullptr;
    if (kind == Kind::MainMenu) {
        // The bar is created without a parent; the QPointer member lets the destructor tell
        // whether a window has since adopted or deleted it.
        m_menuBar = new QMenuBar;
        root = m_menuBar;
    } else {
        // The pop-up root belongs to the unique_ptr and is deleted along with this object.
        m_root = std::make_unique<QMenu>();
        root = m_root.get();
    }
    root->setObjectName(name);
    root->setAccessibleDescription(name);
}

PopupMenu::~PopupMenu()
{
    // A bar adopted through setMenuBar has a parent and is left alone, and one already deleted
    // reads as null through the QPointer.
    if (m_menuBar && !m_menuBar->parent())
        delete m_menuBar;
}

int PopupMenu::addItem(const QString &parentKey, const QString &key, int style,
                       const QString &caption, const QIcon &icon, int modifier, int keyCode,
                       bool checked, bool enabled, bool visible)
{
    const int parent = indexOfKey(parentKey);
    // A nonempty parentKey that finds no item adds nothing; an empty one means the root, parent 0.
    if (!parentKey.isEmpty() && parent == 0)
        return 0;
    const bool separator = style == SeparatorStyle;
    // Separators skip the key check and never store their key, so any number of them may be added.
    if (!separator && indexOfKey(key) != 0)
        return 0;
    // A child makes its parent a submenu: adding under item 1 creates item 1's QMenu on the first
    // call and puts the action into it.
    QWidget *holder = parent == 0 ? holderOf(0) : submenuOf(parent);
    if (!holder)
        return 0;

    // Taken before the append, so it equals the new item's 1-based position: with three items the
    // new one is 4.
    const int n = count() + 1;
    auto *action = new QAction(holder);
    Item item;
    item.parent = parent;
    if (separator) {
        action->setSeparator(true);
    } else {
        item.key = key;
        item.caption = caption;
        action->setObjectName(key);
        action->setText(caption);
        action->setIcon(icon);
        action->setShortcut(shortcutOf(modifier, keyCode));
        // An item added checked becomes checkable; one added unchecked stays plain until
        // setItemChecked makes it checkable.
        action->setCheckable(checked);
        action->setChecked(checked);
        action->setEnabled(enabled);
        // The triggered signal is filtered here, so an item under a disabled ancestor, or one that
        // opens a submenu, emits nothing.
        connect(action, &QAction::triggered, this, [this, n] {
            if (isChoosable(n))
                emit clicked(n);
        });
    }
    action->setVisible(visible);
    holder->addAction(action);
    item.action = action;
    m_items.append(item);
    return n;
}

int PopupMenu::addItem(const QString &parentKey, const QString &key, int style,
                       const QString &caption, const QString &iconFile, int modifier, int keyCode,
                       bool checked, bool enabled, bool visible)
{
    return addItem(parentKey, key, style, caption, iconFromFile(iconFile), modifier, keyCode,
                   checked, enabled, visible);
}

int PopupMenu::indexOfKey(const QString &key) const
{
    if (key.isEmpty())
        return 0;
    // A linear search in order of addition; separators keep empty keys and are never found.
    for (int n = 1; n <= count(); ++n) {
        if (item(n).key == key)
            return n;
    }
    return 0;
}

QString PopupMenu::keyOfIndex(int n) const
{
    return isValid(n) ? item(n).key : QString();
}

QString PopupMenu::caption(int n) const
{
    return isValid(n) ? item(n).caption : QString();
}

void PopupMenu::enableItem(int n, bool enabled)
{
    if (QAction *a = action(n))
        a->setEnabled(enabled);
}

bool PopupMenu::isItemEnabled(int n) const
{
    const QAction *a = action(n);
    return a && a->isEnabled();
}

void PopupMenu::setItemVisible(int n, bool visible)
{
    if (QAction *a = action(n))
        a->setVisible(visible);
}

bool PopupMenu::isItemVisible(int n) const
{
    const QAction *a = action(n);
    return a && a->isVisible();
}

void PopupMenu::setItemChecked(int n, bool checked)
{
    QAction *a = action(n);
    if (!a)
        return;
    // Checking makes the action checkable first, because setChecked has no effect on an action
    // that is not checkable; unchecking leaves it checkable.
    if (checked)
        a->setCheckable(true);
    a->setChecked(checked);
}

bool PopupMenu::isItemChecked(int n) const
{
    const QAction *a = action(n);
    return a && a->isChecked();
}

void PopupMenu::popUp(int n, const QPoint &screenPos)
{
    if (QMenu *m = menu(n))
        m->popup(screenPos);
}

QAction *PopupMenu::action(int n) const
{
    return isValid(n) ? item(n).action.data() : nullptr;
}

QMenu *PopupMenu::menu(int n) const
{
    return isValid(n) ? item(n).menu.data() : nullptr;
}

QKeySequence PopupMenu::shortcutOf(int modifier, int keyCode)
{
    // Function keys take 24 codes from 112: 115 gives Qt::Key_F1 + 3, which is F4.
    constexpr int firstFunctionKey = 112;
    constexpr int functionKeys = 24;
    Qt::Key key;
    // Letters and digits carry the same codes as Qt's keys.
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        key = static_cast<Qt::Key>(keyCode);
    else if (keyCode >= firstFunctionKey && keyCode < firstFunctionKey + functionKeys)
        key = static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - firstFunctionKey));
    else
        return {};

    // Each bit is tested on its own, so a sum of 3 gives Shift+Ctrl, and bits above 4 are ignored.
    Qt::KeyboardModifiers modifiers;
    if (modifier & Shift)
        modifiers |= Qt::ShiftModifier;
    if (modifier & Ctrl)
        modifiers |= Qt::ControlModifier;
    if (modifier & Alt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, key));
}

QWidget *PopupMenu::holderOf(int parent) const
{
    if (parent != 0)
        return menu(parent);
    // Through the QPointer this is null once the bar has been deleted, and addItem then adds
    // nothing.
    if (m_kind == Kind::MainMenu)
        return m_menuBar.data();
    return m_root.get();
}

QMenu *PopupMenu::submenuOf(int n)
{
    Item &parentItem = m_items[n - 1];
    QWidget *holder = holderOf(parentItem.parent);
    // Each parent gets one submenu, made only while its action and the widget holding that action
    // both still exist.
    if (!parentItem.menu && parentItem.action && holder) {
        auto *submenu = new QMenu(parentItem.caption, holder);
        submenu->setObjectName(parentItem.key);
        // The accessible name drops the caption's access-key markers, and the key serves as object
        // name and description.
        submenu->setAccessibleName(plainCaption(parentItem.caption));
        submenu->setAccessibleDescription(parentItem.key);
        parentItem.action->setMenu(submenu);
        parentItem.menu = submenu;
    }
    return parentItem.menu;
}

bool PopupMenu::isChoosable(int n) const
{
    // An item with a submenu only opens it and never reports a choice.
    if (menu(n))
        return false;
    // Follows parent numbers up until 0, which isValid rejects: item 5 under item 2 under the root
    // checks 5, then 2.
    for (int m = n; isValid(m); m = item(m).parent) {
        if (!isItemEnabled(m))
            return false;
    }
    return true;
}
