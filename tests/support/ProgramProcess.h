#pragma once

// Zanthe as a child process on the test's X display, driven with xdotool the
// way a user drives it (clicks and keys), and what a killed program leaves
// behind in its files.

#include "WindowSession.h"
#include "gui/form/RecordForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>
#include <csignal>

namespace ProgramProcess {

const QString WindowTitle = QStringLiteral("干部任免审批表");

// The five tables every document holds.
inline const QStringList &documentTables()
{
    static const QStringList tables = {QStringLiteral("主表"), QStringLiteral("主表辅助1"),
                                       QStringLiteral("主表辅助2"), QStringLiteral("主表辅助3"),
                                       QStringLiteral("副表")};
    return tables;
}

// Runs xdotool; false when it failed or found nothing (search exits with 1).
inline bool xdotool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return tool.exitCode() == 0;
}

// The first visible window of process pid titled title; empty while there is
// none. Titles are compared here: xdotool's own matching does not see
// Chinese titles reliably.
inline QString findWindow(qint64 pid, const QString &title)
{
    QString windows;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)},
                 &windows))
        return QString();
    for (const QString &window : windows.split(u'\n', Qt::SkipEmptyParts)) {
        QString name;
        if (xdotool({QStringLiteral("getwindowname"), window}, &name) && name == title)
            return window;
    }
    return QString();
}

// Gives window the keyboard focus; there is no window manager to do it.
inline bool focusWindow(const QString &window)
{
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

// Types text into the focused window, as keystrokes.
inline bool typeText(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

// Presses keys ("ctrl+s", "Return") in the focused window.
inline bool pressKeys(const QString &keys)
{
    return xdotool({QStringLiteral("key"), keys});
}

// Where the main window shows the widget of that name, from its top left
// corner. The program is asked nothing: a main window built in this process,
// with the program's font and on the same screen, lays the form out the same
// way. Needs a QApplication; call it before any program is started.
inline QPoint widgetInMainWindow(const QString &name)
{
    QApplication::setFont(RecordForm::simplifiedChineseFont(QApplication::font()));
    WindowSession session;
    if (!session.begin())
        return {};
    MainWindow &window = session.started();
    const auto *box = window.findChild<QWidget *>(name);
    const QRect place = window.screen()->availableGeometry();
    // The form is laid out again once the window has its full size.
    const bool laidOut = box && QTest::qWaitFor(
                                    [&] {
                                        return box->isVisible() &&
                                               place.contains(window.geometry()) &&
                                               window.width() > place.width() / 2;
                                    },
                                    10000);
    const QPoint centre = laidOut ? box->mapTo(&window, box->rect().center()) : QPoint();
    session.end();
    return centre;
}

// Where the main window shows field editor i.
inline QPoint editorInMainWindow(int editor)
{
    return widgetInMainWindow(QStringLiteral("RichTextBox(%1)").arg(editor));
}

// One Zanthe: its application folder, settings folder and time scale.
class Program
{
public:
    Program(const QString &appDir, const QString &configDir, int timeScale)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZANTHE_APPDIR"), appDir);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
        env.insert(QStringLiteral("ZANTHE_TIME_SCALE"), QString::number(timeScale));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Program() { kill(); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    bool start(const QStringList &arguments)
    {
        m_window.clear();
        m_process.start(QStringLiteral(ZANTHE_BIN), arguments);
        return m_process.waitForStarted(10000);
    }
    // Waits for the main window and gives it the keyboard focus.
    bool focusMainWindow(int timeout = 20000)
    {
        m_window = focusWindowTitled(WindowTitle, timeout);
        return !m_window.isEmpty();
    }
    // Clicks at point of the main window, found by focusMainWindow.
    bool click(const QPoint &point)
    {
        return !m_window.isEmpty() &&
               xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
                        QString::number(point.x()), QString::number(point.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }
    // Waits for a window of the program titled title and gives it the
    // keyboard focus; its id, or empty when none came. A window is focused
    // only once it is on the screen, so both are tried until they work.
    QString focusWindowTitled(const QString &title, int timeout = 20000)
    {
        QString found;
        bool focused = false;
        const bool settled = QTest::qWaitFor(
            [&] {
                found = findWindow(m_process.processId(), title);
                focused = !found.isEmpty() && focusWindow(found);
                return focused || !running();
            },
            timeout);
        return settled && focused ? found : QString();
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

    // Ends the program the way a power cut or the task manager would: no
    // handler of its own runs.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_window;
};

// A document file as the next program will find it.
struct DocumentState
{
    bool exists = false;
    // integrity_check says ok and the five tables are there.
    bool whole = false;
    // 姓名 of the first person, and how many persons there are.
    QString name;
    int persons = -1;

    bool holds(const QString &expected) const { return whole && name == expected; }
    QString describe() const
    {
        if (!exists)
            return QStringLiteral("missing");
        if (!whole)
            return QStringLiteral("damaged");
        return QStringLiteral("\"%1\" with %2 persons").arg(name).arg(persons);
    }
};

// Opens path through a connection of its own. Read-only, it can look at a
// file a running program is writing without ever creating one; writable (the
// program is gone), SQLite first rolls back what a killed writer left in the
// journal, as the next program would.
inline DocumentState inspect(const QString &path, bool writable)
{
    DocumentState state;
    if (!QFileInfo(path).isFile())
        return state;
    state.exists = true;
    const QString connection = QStringLiteral("inspect-%1").arg(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!writable)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            bool whole = query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
                         query.value(0).toString() == QStringLiteral("ok");
            for (const QString &table : documentTables()) {
                whole = whole &&
                        query.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) &&
                        query.next();
            }
            if (whole &&
                query.exec(QStringLiteral("SELECT \"姓名\", (SELECT count(*) FROM \"主表\") FROM "
                                          "\"主表\" ORDER BY rowid LIMIT 1")) &&
                query.next()) {
                state.whole = true;
                state.name = query.value(0).toString();
                state.persons = query.value(1).toInt();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return state;
}

// Journals in folder whose database is not beside them: SQLite would never
// find them, and the database they belonged to is gone.
inline QStringList strayJournals(const QString &folder)
{
    QStringList stray;
    const QDir dir(folder);
    const QStringList journals =
        dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden);
    for (const QString &journal : journals) {
        if (!dir.exists(journal.chopped(int(qstrlen("-journal")))))
            stray << journal;
    }
    return stray;
}

} // namespace ProgramProcess
