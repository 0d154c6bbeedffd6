#pragma once

#include <QObject>
#include <array>
#include <functional>

class AboutPanel;
class Assistant;
class Commands;
class LeftPane;
class QWidget;

// The waiting state while a question in the balloon or the about panel
// waits: the menus, the work area and the left pane are shut off; the
// balloon stays usable.
class WaitingState : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        Commands &commands;
        // Picture背景, which holds the work area and the toolbar.
        QWidget &background;
        LeftPane &leftPane;
        Assistant &assistant;
        AboutPanel &about;
        // View i (0 data edit, 1 data application) is the one shown.
        std::function<bool(int)> viewShown;
        // A document is on show (the work area is).
        std::function<bool()> documentShown;
        // The program state's text in the status row.
        std::function<void(const QString &)> setStatus;
    };

    explicit WaitingState(const Parts &parts, QObject *parent = nullptr);

    void enter();
    void leave();
    bool waiting() const;
    // 关于: the about panel, waiting until it is closed.
    void showAbout();

private:
    void aboutClosed();

    Parts m_parts;
    // The top-level menus as the about panel found them.
    std::array<bool, 6> m_menusBeforeAbout{};
};
