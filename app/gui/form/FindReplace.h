#pragma once

#include "logic/records/PersonScan.h"
#include "logic/records/SearchWalk.h"

#include <QObject>

class Speaker;
class FlatButton;
class PaneSections;
class PaneCommands;
class QLineEdit;
class RecordSources;
class RecordForm;
class RecordNavigator;
class EditorWrites;
class OpenDocument;

// Find and replace across the persons of the document, from the left pane's
// "查找和替换>>>" section. A step walks the fields in the form's reading order
// from the search cursor, then the persons after the current one; it decides
// from the stored texts and brings the form only to the person where a match
// is.
class FindReplace : public QObject
{
    Q_OBJECT
public:
    FindReplace(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                RecordSources &sources, RecordNavigator &navigator, Speaker &assistant,
                PaneSections &leftPane, PaneCommands &paneCommands, QObject *parent = nullptr);

    QLineEdit *findBox() const { return m_find; }
    QLineEdit *replacementBox() const { return m_replacement; }
    FlatButton *button(int index) const;

    void FindNext();
    void ReplaceNext();
    void ReplaceAll();

    // A step is under way.
    bool busy() const { return m_busy; }
    // Where the next find or replace step starts.
    SearchCursor cursor() const { return m_cursor; }
    // The next step starts again at the first field of the person on show.
    void rewind() { m_cursor = SearchCursor{}; }

private:
    enum class Step { Find, Replace, ReplaceAll };
    void runStep(Step step);
    // The text of an editor of a person, from the rows as they stand.
    QString storedText(int person, int editor);
    // Every editor's selection goes, as before each field a step tries.
    void clearSelections();
    void showMatch(const SearchHit &hit, int length);
    // The match replaced in the editor on show, or in the current rows: false,
    // and the text left as it was, when a long field could not hold the result.
    bool replaceInEditor(const SearchHit &hit, const QString &replacement);
    bool replaceInRow(const SearchHit &hit, const QString &replacement);
    // The closing message; a replace-all tells how many it made and refused.
    void endOfDocument(Step step, int replacements, int refused);

    EditorWrites &m_writes;
    OpenDocument &m_document;
    RecordForm &m_form;
    RecordSources &m_sources;
    RecordNavigator &m_navigator;
    Speaker &m_assistant;
    PaneCommands &m_paneCommands;
    QLineEdit *m_find;
    QLineEdit *m_replacement;
    QList<FlatButton *> m_buttons;
    // Reads the persons ahead of the one on show without moving the form.
    PersonScan m_scan;
    SearchCursor m_cursor;
    bool m_busy = false;
};
