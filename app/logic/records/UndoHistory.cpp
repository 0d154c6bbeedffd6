/*
 * Keeps a newest-first deque of field texts with two counters. record pushes to the front and
 * drops the undone entries. undo and redo only move the split between the redo part at the front
 * and the undo part behind it, and entry indexes 1-based across both parts.
 */
#include "logic/records/UndoHistory.h"

UndoHistory::UndoHistory(int capacity) : m_capacity(capacity)
{
    Q_ASSERT(capacity >= 1);
}

UndoHistory::Availability UndoHistory::record(int editor, const QString &textAfterChange,
                                              bool startupPending)
{
    Availability availability;
    if (m_redoCount == 0) {
        if (m_undoCount < m_capacity)
            ++m_undoCount;
        // Undo is enabled only by the change that takes the count from 0 to 1; later changes find
        // it already on.
        availability.enableUndo = m_undoCount == 1 && !startupPending;
    } else {
        availability.enableUndo = true;
        availability.disableRedo = true;
        // The undone entries sit at the front, so erasing them makes the new change the newest
        // undoable one.
        m_entries.erase(m_entries.begin(), m_entries.begin() + m_redoCount);
        m_redoCount = 0;
        if (m_undoCount < m_capacity)
            ++m_undoCount;
    }
    m_entries.push_front(Entry{editor, textAfterChange});
    // When full, the count stays at capacity and the oldest entry leaves the back.
    if (qsizetype(m_entries.size()) > m_undoCount)
        m_entries.pop_back();
    return availability;
}

UndoHistory::Step UndoHistory::undo()
{
    Step step;
    if (m_undoCount == 0)
        return step;
    step.availability.enableRedo = m_redoCount == 0;
    ++m_redoCount;
    --m_undoCount;
    if (m_undoCount == 0) {
        step.allFromSnapshot = true;
        step.availability.disableUndo = true;
        return step;
    }
    // Going back to the state after the change before the undone one: when
    // that change was in another field, the undone field returns to its loaded
    // text, older entries of it notwithstanding.
    const Entry &undone = entry(m_redoCount);
    // After the counters move, entry redoCount is the change just undone and the next one is the
    // state to return to: with 3 undoable and none undone, these are entries 1 and 2.
    const Entry &restored = entry(m_redoCount + 1);
    step.changes.append(Change{restored.editor, restored.text, false});
    if (undone.editor != restored.editor)
        step.changes.append(Change{undone.editor, QString(), true});
    return step;
}

UndoHistory::Step UndoHistory::redo()
{
    Step step;
    if (m_redoCount == 0)
        return step;
    step.availability.enableUndo = m_undoCount == 0;
    --m_redoCount;
    ++m_undoCount;
    // The entry at the old redoCount is the change most recently undone, and its text is set
    // again.
    const Entry &redone = entry(m_redoCount + 1);
    step.changes.append(Change{redone.editor, redone.text, false});
    step.availability.disableRedo = m_redoCount == 0;
    return step;
}

void UndoHistory::clear()
{
    m_entries.clear();
    m_undoCount = 0;
    m_redoCount = 0;
}

const UndoHistory::Entry &UndoHistory::entry(int k) const
{
    Q_ASSERT(k >= 1 && k <= m_undoCount + m_redoCount);
    return m_entries[std::size_t(k - 1)];
}
