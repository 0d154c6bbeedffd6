#pragma once

#include "logic/records/FieldMap.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class Speaker;
class RecordForm;
class RecordSources;
class EditorWrites;
class OpenDocument;

// Moving between persons, adding and deleting them. The person record sets
// always stand on the same row; the editors show the current person,
// and a newly added person left without content is dropped again.
class RecordNavigator : public QObject
{
    Q_OBJECT
public:
    enum Command { Previous = 0, Next = 1, First = 2, Last = 3, Add = 4, Delete = 5 };

    // What the navigator needs from the areas around it; every one is required.
    struct Hooks
    {
        // Checks the current person before it is left (ValidateRecord).
        std::function<bool()> validateRecord;
        // Binds the working copy again (after deleting the first person); false on failure.
        std::function<bool()> bindWorkingDatabase;
        // New document, after a failed binding.
        std::function<void()> newDocument;
        // Another person is loaded: the undo history and any check message
        // about the person before go.
        std::function<void()> personLoaded;
        // Find and replace is stepping through the persons.
        std::function<bool()> searchRunning;
        // Asks the question of key in the balloon; the answer comes back
        // through deletionAnswered for the delete question.
        std::function<void(const QString &key, const QString &text)> ask;
    };

    RecordNavigator(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                    RecordSources &sources, Speaker &assistant, Hooks hooks,
                    QObject *parent = nullptr);

    // Refills every editor from the current rows, empties the undo history and
    // takes the snapshot the empty-record test compares against.
    void LoadCurrentRecord();
    // Refills every editor from the current rows, nothing else.
    void RefillEditors();
    // The empty-record test; writes the marker of the current auxiliary rows.
    bool RecordHasContent();
    void runCommand(int command);
    // A record button was pressed: the delete button first asks whether the
    // person is to go, the others run at once.
    void buttonPressed(int command);
    // The answer to the delete question: Yes deletes the person on show.
    void deletionAnswered(bool yes);
    // The delete question about the person named name ("" when unnamed).
    static QString deleteQuestion(const QString &name);
    // The user moved the record scroller to value.
    void scrollerChanged(int value);
    // The record buttons after a binding: all on, then narrowed to the position.
    void buttonsAfterBinding();
    // The working copy was bound with persons 0 to lastPosition, none of
    // them being added: the record buttons.
    void personsBound(int lastPosition);
    // Persons were appended to the rows: the last of them is shown.
    void showAppendedPersons();
    // A person being added is kept when it holds something and given up when
    // empty; either way the record sets stand on stored rows.
    void settleNewPerson();
    // Position of the document's last person, the one being added included.
    int lastPosition() const { return m_lastPosition; }
    // A person is being added and has not been left yet.
    bool newPersonPending() const { return m_newPersonPending; }
    // The record counter "p/L", or "L/L" while a new person is pending;
    // numbers with one leading blank.
    QString counterText() const;
    // Moves the person record sets on to person (after the current one)
    // and shows it, as find and replace do when they reach a person.
    void goToPerson(int person);
    // The persons' rows were put in another order: the record sets read
    // them again and stand on person, who is shown.
    void showReorderedAt(int person);
    // Find and replace reached the end of the document: an empty new person
    // is dropped and the first person is shown.
    void backToFirstPerson();
    // A new person with content is stored once typing pauses, so a program
    // that is killed leaves them for the rescue. They stay the new person:
    // left empty again, they are dropped all the same.
    void keepNewPerson();
    // A new person left empty is dropped, where it stands (the reports do not
    // take it).
    void dropEmptyNewPerson();
    // The position caption " p/ L" changed its text.
    void setPositionCaption(const QString &caption);

    const std::array<QString, FieldMap::FormEditorCount> &FieldSnapshot() const
    {
        return m_snapshot;
    }

private:
    // The new person was stored early: giving them up deletes their rows.
    void forgetStoredNewPerson();
    // The person being added has been stored by keepNewPerson.
    bool m_newPersonStored = false;
    int m_lastPosition = -1;
    bool m_newPersonPending = false;
    // The scroller is being set to the current person: its change is no move.
    bool m_scrollerUpdating = false;
    void setButtons(std::initializer_list<int> buttons, bool enabled);
    int position() const;
    void drop(const std::function<void()> &requery);
    void previous();
    void next();
    void first();
    void last();
    bool add();
    void deletePerson();
    void setScroller();

    EditorWrites &m_writes;
    OpenDocument &m_document;
    RecordForm &m_form;
    RecordSources &m_sources;
    Speaker &m_assistant;
    Hooks m_hooks;
    std::array<QString, FieldMap::FormEditorCount> m_snapshot;
};
