#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class MainWindow;

// Start-up, the clock and shutdown of the main window. Start-up runs in
// stages on one-shot timers, so each stage sees the effects of the one
// before; shutdown ends 5 seconds after the goodbye.
class Lifecycle : public QObject
{
    Q_OBJECT
public:
    explicit Lifecycle(MainWindow &window);

    // The document path the program was started with: the first argument,
    // without surrounding double quotes if it has them; "" when none.
    static QString pathFromArguments(const QStringList &arguments);

    // The main window's load: settings, recent labels, menus, the start
    // animation. The deferred initialisation follows on Timer初始化 and opens
    // commandLinePath (or a new document).
    void load(const QString &commandLinePath);
    // A close request while the program is running.
    void closeRequested();
    // Begins the orderly shutdown: TimerEND.
    void startShutdown();

    // The record counter "p/L" as the clock writes it, or "L/L" while a new
    // person is pending; numbers with one leading blank.
    QString recordCounterText(int position) const;

    QTimer Timer初始化;
    QTimer Timer时钟;
    QTimer TimerEND;

    // First-run values of the settings, in the order they are written.
    static QList<std::pair<QString, QString>> firstRunSettings();

signals:
    // Each clock tick: the record counter and report counter captions.
    void countersTick(const QString &recordCounter, const QString &reportCounter);

private:
    void deferredInitialisation();
    void rescue();
    void clockTick();
    void orderlyShutdown();

    MainWindow &m_window;
    QString m_commandLinePath;
};
