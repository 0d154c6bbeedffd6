#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>

class DialogService;
class FlatButton;
class PaneCommands;
class PaneSections;
class QLineEdit;
class Speaker;

// Outside programs: the report page handed to the browser, the word
// processor, the spreadsheet or the web editor; the help file; the maker's
// web site. The left pane's 自定义——关联Office section holds the three
// programs' paths, chosen through the file dialog and kept in the settings.
// Every program is started with an argument list, never through a shell,
// and is not waited for; one that cannot be started is named in the
// balloon with the place its path is set.
class ExternalPrograms : public QObject
{
    Q_OBJECT
public:
    struct Surroundings
    {
        PaneSections &leftPane;
        PaneCommands &paneCommands;
        DialogService &dialogs;
        Speaker &speaker;
    };

    ExternalPrograms(const Surroundings &around, QObject *parent);

    // Starts program with arguments without waiting; tests put their own
    // here so nothing is really started.
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    // Hands a file or link to the desktop (browser, help viewer); false
    // when the desktop has nothing to open it with.
    std::function<bool(const QUrl &)> openUrl;

    // RichTextBox左窗格(2), (3), (4): the word processor, spreadsheet and
    // web editor, in that order (row 0 to 2).
    QLineEdit *pathBox(int row) const { return m_boxes.at(row); }
    // SmartNetButton按钮(13) to (15), the browse buttons of the rows.
    FlatButton *browseButton(int row) const { return m_browse.at(row); }

    // The boxes show the settings Word, Excel and FrontPage.
    void fillFromSettings();
    // Pane button 13, 14 or 15: chooses a row's program and keeps it.
    void browse(int paneButton);
    // Toolbar button 10 to 13: the report page as last written goes to the
    // browser or to the program named in the row's box as it reads now.
    // The balloon says it was sent only when the program started.
    void sendReport(int button);
    void showHelp();
    void openWebSite();

    // Our own help, a page in the shipped data folder.
    static QString helpFile();
    // The program a box's text names: an executable file given by its path,
    // or a bare name found on the search path; "" when it names none.
    static QString runnable(const QString &boxText);

    // What the balloon says when the program of the row (0 to 2) whose box
    // reads boxText could not be started.
    static QString notStartedMessage(int row, const QString &boxText);

    static const QString SentMessage;
    static const QString BrowserFailedMessage;
    static const QString RecordedMessage;
    static const QString HelpMessage;

private:
    DialogService &m_dialogs;
    Speaker &m_speaker;
    std::array<QLineEdit *, 3> m_boxes{};
    std::array<FlatButton *, 3> m_browse{};
};
