#pragma once

#include "logic/reports/Filling.h"
#include "logic/reports/PhotoFiles.h"
#include "logic/reports/Templates.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class DialogService;
class PaneCommands;
class PopupMenu;
class QFrame;
class RecordSources;
class ReportPane;
class Speaker;

// The reports of the data-application view: the current templates, the
// record table of the current person and the global table's pages, the
// control bar's tabs, the report scroller and the custom-field boxes. The
// persons come from the data sources while they are bound to the temporary
// copy of the document.
class ReportMaker : public QObject
{
    Q_OBJECT
public:
    struct Surroundings
    {
        RecordSources &sources;
        PaneCommands &paneCommands;
        DialogService &dialogs;
        Speaker &speaker;
        PopupMenu &recordTemplateMenu;
        PopupMenu &globalTemplateMenu;
        // Picture视图(1), which the pane fills.
        QFrame *view;
        // Plays an animation of the assistant.
        std::function<void(const QString &)> animate;
        // The report date pattern chosen in the left pane (0 to 9).
        std::function<int()> datePattern;
        // The open document's name; "" for an unnamed one.
        std::function<QString()> documentName;
    };

    ReportMaker(const Surroundings &around, QObject *parent);

    ReportPane *pane() const { return m_pane; }

    // The templates the program starts with, loaded without generating.
    void loadStartupTemplates();
    // Default template n: 1 to 3 record tables, 4 and 5 global tables.
    void loadDefault(int n);
    void browseRecordTemplate();
    void browseGlobalTemplate();

    void MakeRecordTable();
    void MakeGlobalTable();
    // Every person of the report on one global-table page, shown in place of
    // the page on show until showPageAgain(). False, the view left as it
    // was, when the page could not be made or written; failure then says why.
    bool showWholeRoster(QString *failure);
    // The report that was on show before the whole roster: the record table
    // of the person on show, or the global-table page.
    void showPageAgain();
    // The roster's title: the typed one, else the document's name, else the
    // global-table template's.
    QString rosterTitle() const;
    // What an export fills with: the date pattern, the cut-off and the title.
    Filling::Context exportContext() const;
    // Every person of the report in its order, read from the file without
    // moving the data sources.
    void forEachPerson(const std::function<void(const Filling::Person &)> &visit);
    // The report of the pane on show: the record table, or the global table
    // from the first person.
    void generateShown();

    // Tab k: 0 record table, 1 global table.
    void switchTab(int k);
    void appendClicked();
    // Step button k: 0 previous person, 1 next.
    void step(int k);
    void scrollerChanged(int value);
    // The reports of freshly bound persons, starting at the person at
    // position (the last one when there are fewer).
    void showFrom(int position);
    // The report's persons were bound, 0 to lastPosition (-1 when there are
    // none): the step buttons.
    void buttonsAfterBinding(int lastPosition);
    // Position of the report's last person; -1 when there is none.
    int lastPosition() const { return m_lastPosition; }
    // The clock's tick: the position label.
    void clockTick();

    // The record table of the person at position filled from templateText,
    // written and shown as the scroller shows a person: the view reloads.
    // False, the view left as it was, when the page could not be made or
    // written; failure then says why.
    bool showPersonPage(int position, const QString &templateText, QString *failure);
    // A page of the program's own whose links lead somewhere (the findings of
    // the data check): shown like a report, its clicked links told by the
    // pane's linkFollowed.
    void showLinkedPage(const QString &page);
    // Default template n (1 to 5) in the application folder.
    static QString defaultTemplatePath(int n);

    QString recordTemplateText() const { return m_recordText; }
    QString recordTemplatePath() const { return m_recordPath; }
    const Templates::GlobalParts &globalParts() const { return m_globalParts; }
    QString globalTemplatePath() const { return m_globalPath; }
    bool recordPaneShown() const;
    // The date ages are counted to for persons without 计算年龄时间: the
    // control bar's 计算年龄截至.
    QDate cutOff() const;

    // The person the report shows, and the person at position after moving
    // the persons' sources there without drawing a page.
    Filling::Person currentPerson() const;
    Filling::Person personAt(int position);
    // What values are written with outside the report page: the date
    // pattern and the cut-off of ages.
    Filling::Context valueContext() const;

    static const QString TemplateMissingMessage;
    // Said when a résumé runs on past side one even in the smallest face.
    static const QString ResumeRunsOnMessage;
    // The page the reports are written to, "报表.htm".
    static QString pagePath();

    // Shows a page another controller made (the statistics) in place of the
    // report; until a report is made again, a change of the cut-off calls
    // showAgain instead of making one.
    void showOtherPage(const QString &page, const std::function<void()> &showAgain);
    bool otherPageShown() const { return bool(m_otherPage); }

private:
    Filling::Context context();
    Filling::AppendChoice appendChoice() const;
    void moveAll(const std::function<bool(int index)> &move);
    void moveFirst();
    // linksFollowed: a click on a link of the page reaches the pane.
    void writeAndShow(const QString &page, bool linksFollowed = false);
    // Shows a page that could be made; says why when it could not.
    void showOrRefuse(const std::optional<QString> &page);
    void setStepButtons();
    // The scroller's value and step buttons as a step to the current person
    // leaves them.
    void followScroller();
    void showRecordLabel();
    void showGlobalLabel();
    bool readGlobal(const QString &path);
    // The global-table page of size persons from the current one.
    std::optional<QString> globalPage(int size);

    Surroundings m_around;
    ReportPane *m_pane;
    QString m_recordPath;
    QString m_recordText;
    QString m_globalPath;
    QString m_globalText;
    Templates::GlobalParts m_globalParts;
    PhotoFiles m_photos;
    int m_lastPosition = -1;
    // The scroller is being set to the current person: its change is no move.
    bool m_scrollerUpdating = false;
    // The cut-off of the report on show.
    QDate m_shownCutOff;
    // A résumé of the page being made ran on past side one.
    bool m_resumeRanOn = false;
    // The position the global-table page on show began at.
    int m_pageStart = 0;
    // The person on show before the whole roster.
    int m_shownPosition = 0;
    // Shows the other page on show again; empty while a report is shown.
    std::function<void()> m_otherPage;
};
