#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>

// A keyed menu: either the main menu bar of a window or a set of pop-up menus.
//
// Items are addressed by their key and by their number, 1-based in order of
// addition with separators counted, because the program enables and dispatches
// items by both. In main-menu mode the root items are the titles of a menu bar
// this object creates (menuBar()); in pop-up mode they are entries of an
// invisible root, and popUp() shows the children of one of them. An item
// becomes a submenu as soon as a child is added under it.
//
// Number 0 means "no item": indexOfKey() returns it for an unknown key,
// addItem() returns it when it adds nothing, and every call given an unknown
// number does nothing and reads as empty, false or null.
class PopupMenu : public QObject
{
    Q_OBJECT

public:
    enum class Kind { MainMenu, Popup };

    // The style code of a separator; every other code makes an ordinary item.
    static constexpr int SeparatorStyle = 3;

    // Shortcut modifier bits, combined by sum.
    enum Modifier { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

    // name becomes the objectName and accessible description of the menu bar
    // (main-menu mode) or of the invisible root (pop-up mode).
    PopupMenu(Kind kind, const QString &name, QObject *parent = nullptr);
    ~PopupMenu() override;

    Kind kind() const { return m_kind; }

    // The menu bar holding the root items in main-menu mode; null in pop-up
    // mode. A window may adopt it (QMainWindow::setMenuBar); this object then
    // no longer deletes it.
    QMenuBar *menuBar() const { return m_menuBar; }

    // Adds an item under parentKey ("" for the root) and returns its number.
    // The caption is shown and reported exactly as given, trailing blanks
    // included. keyCode is a letter as its upper-case code ('N'), a digit
    // ('0'..'9') or a function key as 112 (F1) onwards; 0 or any other code
    // gives no shortcut. A separator keeps no key or caption. Adds nothing and
    // returns 0 when parentKey names no item or key is already taken (an empty
    // key never clashes, and indexOfKey() finds no item by it).
    int addItem(const QString &parentKey, const QString &key, int style, const QString &caption,
                const QIcon &icon = {}, int modifier = NoModifier, int keyCode = 0,
                bool checked = false, bool enabled = true, bool visible = true);
    // As above with the icon read from a file; a missing or unreadable file
    // leaves the item without an icon.
    int addItem(const QString &parentKey, const QString &key, int style, const QString &caption,
                const QString &iconFile, int modifier = NoModifier, int keyCode = 0,
                bool checked = false, bool enabled = true, bool visible = true);

    int count() const { return static_cast<int>(m_items.size()); }
    int indexOfKey(const QString &key) const;
    QString keyOfIndex(int n) const;
    QString caption(int n) const;

    // A disabled item cannot be chosen, neither in the menu nor through its
    // shortcut; disabling a submenu also shuts off the shortcuts beneath it.
    void enableItem(int n, bool enabled);
    bool isItemEnabled(int n) const;
    void setItemVisible(int n, bool visible);
    bool isItemVisible(int n) const;
    // A checked item shows a check mark; choosing it toggles the mark as a
    // checkable menu entry does.
    void setItemChecked(int n, bool checked);
    bool isItemChecked(int n) const;

    // Shows the children of item n with their top-left corner at screenPos
    // and returns at once; the choice arrives later through clicked(). An item
    // without children shows nothing.
    void popUp(int n, const QPoint &screenPos);

    // The action standing for item n, and its submenu once it has children.
    QAction *action(int n) const;
    QMenu *menu(int n) const;

    // The key sequence of a shortcut modifier sum and key code; empty when
    // the key code is 0 or not one addItem() understands.
    static QKeySequence shortcutOf(int modifier, int keyCode);

signals:
    // Raised once for every choice of an enabled item that has no children,
    // whether made with the mouse, the keyboard or a shortcut.
    void clicked(int itemNumber);

private:
    struct Item
    {
        QString key;
        QString caption;
        int parent = 0;
        QPointer<QAction> action;
        QPointer<QMenu> menu;
    };

    bool isValid(int n) const { return n >= 1 && n <= count(); }
    const Item &item(int n) const { return m_items[n - 1]; }
    QWidget *holderOf(int parent) const;
    QMenu *submenuOf(int n);
    bool isChoosable(int n) const;

    Kind m_kind;
    QPointer<QMenuBar> m_menuBar;
    std::unique_ptr<QMenu> m_root;
    QVector<Item> m_items;
};
