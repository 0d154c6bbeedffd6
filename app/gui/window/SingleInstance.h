#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class MainWindow;
class QLocalServer;
class QLocalSocket;

// One running Zanthe per application directory: a second program would share
// the working copy and destroy the first one's work. The program that holds
// the directory's lock file serves a local socket; a later start hands its
// document path over through it and ends. Handed-over documents wait until
// the window is idle and then open one after another, as if the user had
// chosen them.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Start {
        // This program holds the directory and runs.
        Serving,
        // The running program took the document; this one ends.
        HandedOver,
        // Neither: errorString() says why; this one ends without running.
        Refused,
    };

    // appDir is the application directory the program works in.
    explicit SingleInstance(const QString &appDir, QObject *parent = nullptr);

    // Takes the directory's lock and serves, or hands path ("" for none) to
    // the program holding it. A program that has just taken the lock gets a
    // few seconds to start serving.
    Start start(const QString &path);
    QString errorString() const { return m_error; }

    // One attempt to hand path to the program serving appDir, waiting at
    // most msecs for it to take it; true when it did.
    static bool handOver(const QString &appDir, const QString &path, int msecs);
    // The lock file inside an application directory.
    static QString lockFilePath(const QString &appDir);

    // The window the handed-over documents open in, once its start-up has
    // been started (Lifecycle::load).
    void setWindow(MainWindow *window);
    // Documents handed over and not yet opened, oldest first.
    QStringList pending() const { return m_pending; }

private:
    void serve();
    void receive(QLocalSocket *socket);
    bool closing() const;
    void deliver();

    QString m_appDir;
    QString m_name;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_error;
    QPointer<MainWindow> m_window;
    bool m_windowSet = false;
    QStringList m_pending;
    // Looks whether the window is idle and opens the oldest waiting document.
    QTimer m_deliveryTimer{this};
    // The current person failed its check; the next try waits until the
    // assistant's message about it has been shown.
    bool m_recordRefused = false;
};
