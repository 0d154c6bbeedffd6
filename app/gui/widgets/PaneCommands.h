#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class FlatButton;
class LiveLabel;
class QFrame;
class QWidget;
class EditorWrites;

// The pane buttons SmartNetButton按钮(0) to (16) of the control bars and the
// left pane all run through one dispatcher (Command按钮): while a command
// runs, the program's own editor changes are neither tested nor counted as
// the user's, the pointer shows the hourglass, and afterwards the progress
// pane is put away and the status reads "就绪。".
class PaneCommands : public QObject
{
    Q_OBJECT
public:
    PaneCommands(EditorWrites &writes, QFrame *progressPane, QFrame *progressBar,
                 LiveLabel *progressText, QObject *parent = nullptr);

    // Makes button index's click run command through the dispatcher.
    void add(int index, FlatButton *button, std::function<void()> command);
    // Command按钮(index): runs the command of pane button index.
    void run(int index);

    // The progress pane: shown with text, the bar at width twips.
    void showProgress(const QString &text);
    void setProgress(int twips);
    // Puts the progress pane away and the status back to "就绪。".
    void finishProgress();

private:
    EditorWrites &m_writes;
    QFrame *m_progressPane;
    QFrame *m_progressBar;
    LiveLabel *m_progressText;
    std::map<int, std::function<void()>> m_commands;
};
