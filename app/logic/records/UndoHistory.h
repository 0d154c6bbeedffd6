#pragma once

#include <QList>
#include <QString>

#include <deque>

// The undo history of the person on show: the text each recorded field change
// left behind, newest first. Entries 1 to redoCount() are the undone changes
// that redo can bring back; the undoCount() entries after them can be undone.
// Loading a person empties the history (clear()).
class UndoHistory
{
public:
    static constexpr int DefaultCapacity = 10000;

    struct Entry
    {
        int editor;
        QString text;
        bool operator==(const Entry &) const = default;
    };

    // How a step changes what the undo and redo commands offer. The caller
    // maps these onto the toolbar buttons and the menu entries: the enabling
    // ones before it applies the step's editor changes, the disabling ones
    // after.
    struct Availability
    {
        bool enableUndo = false;
        bool disableUndo = false;
        bool enableRedo = false;
        bool disableRedo = false;
        bool operator==(const Availability &) const = default;
    };

    // An editor to set: to text, or, when fromSnapshot, to the text it had
    // when the person was loaded (text is then empty; the caller has it).
    struct Change
    {
        int editor;
        QString text;
        bool fromSnapshot;
        bool operator==(const Change &) const = default;
    };

    struct Step
    {
        QList<Change> changes;
        // Every editor goes back to the text it had when the person was
        // loaded; changes is then empty.
        bool allFromSnapshot = false;
        Availability availability;
    };

    explicit UndoHistory(int capacity = DefaultCapacity);

    // A change the user made to an editor, with the editor's text after it.
    // Undone changes not yet redone are dropped. When the history is full the
    // oldest entry goes. While the start-up timer is pending the first entry
    // does not enable undo: start-up sets the commands up itself when it ends.
    Availability record(int editor, const QString &textAfterChange, bool startupPending);
    // Both do nothing when there is nothing to undo or redo.
    Step undo();
    Step redo();
    // The caller disables undo and redo.
    void clear();

    int undoCount() const { return m_undoCount; }
    int redoCount() const { return m_redoCount; }
    int capacity() const { return m_capacity; }
    // Entry k, 1 (newest) to undoCount() + redoCount().
    const Entry &entry(int k) const;

private:
    int m_capacity;
    int m_undoCount = 0;
    int m_redoCount = 0;
    // Newest first; always undoCount + redoCount entries, so that a new
    // change costs the same however long the history is.
    std::deque<Entry> m_entries;
};
