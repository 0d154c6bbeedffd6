#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class AppMenus;
class Assistant;
class Commands;
class Documents;
class LiveLabel;
class QWidget;

// Start-up, the clock and shutdown of the main window. Start-up runs in
// stages on one-shot timers, so each stage sees the effects of the one
// before; shutdown ends 5 seconds after the goodbye.
class Lifecycle : public QObject
{
    Q_OBJECT
public:
    // The window's parts the start-up, the clock and the shutdown work on.
    struct Parts
    {
        Assistant &assistant;
        Documents &documents;
        AppMenus &menus;
        Commands &commands;
        LiveLabel *clockLabel;
        LiveLabel *documentLabel;
        std::function<void(const QString &)> setStatus;
        // LoadCurrentRecord: the current person into the form.
        std::function<void()> loadCurrentRecord;
        // The data-edit view is the one shown.
        std::function<bool()> editViewShown;
        // Closes the window for good (the exit is allowed first).
        std::function<void()> closeWindow;
        // The splash window while it is open, else null.
        std::function<QWidget *()> splash;
        // The window waits for the user (its work area is shut off).
        std::function<bool()> waiting;
    };

    Lifecycle(const Parts &parts, QObject *parent);

    // The document path the program was started with: the first argument,
    // without surrounding double quotes if it has them; "" when none.
    static QString pathFromArguments(const QStringList &arguments);

    // The main window's load: settings, recent labels, menus, the start
    // animation. The deferred initialisation follows shortly and opens
    // commandLinePath (or a new document).
    void load(const QString &commandLinePath);
    // A close request while the program is running.
    void closeRequested();
    // Begins the orderly shutdown, which ends 5 seconds later.
    void startShutdown();
    // The deferred initialisation has not run yet.
    bool starting() const { return m_startTimer.isActive(); }
    // The orderly shutdown has begun.
    bool closing() const { return m_endTimer.isActive(); }
    // Nothing of the user's is under way: start-up has finished, no
    // question, about panel, dialog or menu is open, no save or action
    // after a save waits, and the program is not closing. A document handed
    // over by a second start is opened only then.
    bool idle() const;
    // The window may close without further questions: shutdown has ended.
    bool exitAllowed() const { return m_exitAllowed; }
    // Lets the window close at once, as the end of shutdown does (a host
    // that drops the window without a shutdown).
    void allowExit() { m_exitAllowed = true; }

    // First-run values of the settings, in the order they are written.
    static QList<std::pair<QString, QString>> firstRunSettings();

signals:
    // The settings hold their first-run values at least: boxes that show
    // settings take them now.
    void settingsReady();
    // Each clock tick: the record and report counters are brought up to date.
    void countersTick();
    // The goodbye has begun: nothing typed from now on could still be saved.
    void shutdownStarted();

private:
    void deferredInitialisation();
    void rescue();
    void clockTick();
    void orderlyShutdown();

    Parts m_parts;
    QString m_commandLinePath;
    bool m_exitAllowed = false;
    // The stages of start-up and shutdown, and the clock; children named as
    // the program has always named them, for automation that looks for them.
    QTimer m_startTimer{this};
    QTimer m_clockTimer{this};
    QTimer m_endTimer{this};
};
