#pragma once

#include "logic/records/ClipboardSlots.h"
#include "logic/records/UndoHistory.h"

#include <QObject>
#include <array>
#include <functional>

class ClickLabel;
class FieldEditor;
class FlatButton;
class PaneSections;
class PaneCommands;
class RecordForm;
class RecordNavigator;
class EditorWrites;
class OpenDocument;

// Undo and redo over the changes of the person on show, cut, copy and paste
// on the field editor that last had the focus, and the eight-slot
// multi-clipboard of the left pane.
class EditCommands : public QObject
{
    Q_OBJECT
public:
    EditCommands(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                 RecordNavigator &navigator, PaneSections &leftPane, PaneCommands &paneCommands,
                 std::function<bool()> startupPending, QObject *parent = nullptr);

    const UndoHistory &history() const { return m_history; }
    const ClipboardSlots &clipboard() const { return m_slots; }
    ClickLabel *slotLabel(int k) const { return m_labels.at(k - ClipboardSlots::FirstSlot); }
    FlatButton *pasteAllButton() const { return m_pasteAll; }

    void record(int editor);
    void clearHistory();
    void run(const QString &key);
    void EditUndo();
    void EditRedo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void pasteSlot(int k);
    void pasteAll();

signals:
    // Undo or redo became available or not: the menus and toolbar follow.
    void undoAvailable(bool available);
    void redoAvailable(bool available);

private:
    FieldEditor *current() const;
    void replaceSelection(const QString &text);
    void apply(const UndoHistory::Availability &availability, bool enabling);
    void applyStep(const UndoHistory::Step &step);
    void showSlots();

    EditorWrites &m_writes;
    OpenDocument &m_document;
    RecordForm &m_form;
    RecordNavigator &m_navigator;
    UndoHistory m_history;
    ClipboardSlots m_slots;
    std::array<ClickLabel *, 8> m_labels{};
    FlatButton *m_pasteAll;
    // True while start-up has not finished: the first change then does not
    // enable undo, start-up sets the commands up itself.
    std::function<bool()> m_startupPending;
};
