/*
 * Builds the multi-clipboard section of the left pane and carries out the edit commands on the
 * field editor the form holds as current. The editors' standard edit keys arrive as menu keys
 * through run(). FieldEditing calls record() after each user change, and record() logs the text in
 * UndoHistory and emits the availability signals. Undo and redo write a step's texts back under
 * the ProgrammaticEdit flag, so FieldEditing neither checks nor records them again. Copy feeds
 * both the system clipboard and ClipboardSlots, then refreshes every slot label.
 */
#include "gui/form/EditCommands.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {
// Used both in the button's object name and as its command id with PaneCommands, so the two always
// match.
constexpr int PasteAllButton = 16;
} // namespace

EditCommands::EditCommands(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                           RecordNavigator &navigator, PaneSections &leftPane,
                           PaneCommands &paneCommands, std::function<bool()> startupPending,
                           QObject *parent)
    : QObject(parent), m_writes(writes), m_document(document), m_form(form), m_navigator(navigator),
      m_startupPending(std::move(startupPending))
{
    // record() calls this function every time, so an empty one would throw std::bad_function_call
    // there.
    Q_ASSERT(m_startupPending);
    QFrame *section =
        leftPane.addSection(u"多重剪切板"_s, u"多重剪切板>>>"_s, PaneSection::Clipboard, 2400);
    // Each slot gets one label, and the labels start with ClipboardSlots::Empty as their text. Row
    // r = k - FirstSlot sits at y = RowHeight * r, so the first slot is at 0 and the next at
    // RowHeight, with a 12-pixel margin on both sides.
    for (int k = ClipboardSlots::FirstSlot; k <= ClipboardSlots::LastSlot; ++k) {
        auto *label = new ClickLabel(ClipboardSlots::Empty, section);
        nameWidget(label, u"Label窗格按钮(%1)"_s.arg(k), label->text());
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(u"color: rgb(0, 0, 160);"_s);
        label->setGeometry(12, PaneSections::RowHeight * (k - ClipboardSlots::FirstSlot),
                           section->width() - 24, PaneSections::RowHeight);
        connect(label, &ClickLabel::clicked, this, [this, k] { pasteSlot(k); });
        // Indexed from zero, the same way slotLabel() reads it back.
        m_labels[k - ClipboardSlots::FirstSlot] = label;
    }
    m_pasteAll = new FlatButton(u"SmartNetButton按钮(%1)"_s.arg(PasteAllButton), u"全部粘贴     "_s,
                                section);
    m_pasteAll->setFocusFaceColours();
    // Row 8 plus 2 pixels, below the rows of slot labels.
    m_pasteAll->setGeometry(12, PaneSections::RowHeight * 8 + 2, 100, 20);
    paneCommands.add(PasteAllButton, m_pasteAll, [this] { pasteAll(); });

    // Only the editors the form holds now are connected, so the form must have built all of them
    // before this object is made.
    for (FieldEditor *editor : m_form.editors)
        connect(editor, &FieldEditor::editShortcut, this, &EditCommands::run);
}

FieldEditor *EditCommands::current() const
{
    // currentEditor() follows focus, because FieldEditing sets it from each editor's focused
    // signal.
    return m_form.editors[m_form.currentEditor()];
}

void EditCommands::run(const QString &key)
{
    // A key other than these five is ignored.
    if (key == u"key撤销"_s)
        EditUndo();
    else if (key == u"key重复"_s)
        EditRedo();
    else if (key == u"key剪切"_s)
        EditCut();
    else if (key == u"key复制"_s)
        EditCopy();
    else if (key == u"key粘贴"_s)
        EditPaste();
}

// Availability is applied in two passes, switching on in one and off in the other. applyStep
// switches on before it writes the texts and switches off only after.
void EditCommands::apply(const UndoHistory::Availability &availability, bool enabling)
{
    if (enabling) {
        if (availability.enableUndo)
            emit undoAvailable(true);
        if (availability.enableRedo)
            emit redoAvailable(true);
    } else {
        if (availability.disableUndo)
            emit undoAvailable(false);
        if (availability.disableRedo)
            emit redoAvailable(false);
    }
}

void EditCommands::record(int editor)
{
    const UndoHistory::Availability availability =
        m_history.record(editor, m_form.editors[editor]->fieldText(), m_startupPending());
    apply(availability, true);
    apply(availability, false);
}

void EditCommands::clearHistory()
{
    // Both commands are switched off whatever their state was before.
    m_history.clear();
    emit undoAvailable(false);
    emit redoAvailable(false);
}

void EditCommands::applyStep(const UndoHistory::Step &step)
{
    apply(step.availability, true);
    {
        // This flag makes FieldEditing::editorChanged skip the checks and the undo record, so an
        // undo does not record itself. The braces end the flag before the second apply pass.
        const EditorWrites::Raise restoring(m_writes, EditorWrites::ProgrammaticEdit);
        const auto &snapshot = m_navigator.FieldSnapshot();
        // Every form editor is first reset from the navigator's snapshot. The step's own changes
        // then go on top, and each change takes either its text or the snapshot's.
        if (step.allFromSnapshot) {
            for (int i = 0; i < FieldMap::FormEditorCount; ++i)
                m_form.editors[i]->setFieldText(snapshot[i]);
        }
        for (const UndoHistory::Change &change : step.changes)
            m_form.editors[change.editor]->setFieldText(
                change.fromSnapshot ? snapshot[change.editor] : change.text);
    }
    apply(step.availability, false);
}

void EditCommands::EditUndo()
{
    // undo() and redo() are only reached when their counts are positive.
    if (m_history.undoCount() > 0)
        applyStep(m_history.undo());
}

void EditCommands::EditRedo()
{
    if (m_history.redoCount() > 0)
        applyStep(m_history.redo());
}

void EditCommands::replaceSelection(const QString &text)
{
    // CR LF becomes "\n", as insertText expects. If insertText refuses a text that does not fit,
    // the refusal is not passed on.
    current()->insertText(FieldEditor::editorText(text));
}

void EditCommands::showSlots()
{
    for (int k = ClipboardSlots::FirstSlot; k <= ClipboardSlots::LastSlot; ++k) {
        slotLabel(k)->setText(m_slots.slot(k));
    }
}

void EditCommands::EditCopy()
{
    FieldEditor *editor = current();
    editor->setFocus();
    // selectedText() marks line breaks with U+2029. storedText turns them into CR LF for the
    // slots, and editorText turns them back into "\n" for the system clipboard.
    const QString selected = FieldEditor::storedText(editor->textCursor().selectedText());
    QGuiApplication::clipboard()->setText(FieldEditor::editorText(selected));
    m_slots.copied(selected);
    showSlots();
}

void EditCommands::EditCut()
{
    // Cut is a copy followed by removing the selection. The copy also gives the editor the focus.
    EditCopy();
    QTextCursor cursor = current()->textCursor();
    cursor.removeSelectedText();
    current()->setTextCursor(cursor);
}

void EditCommands::EditPaste()
{
    // The paste is announced as the user's edit before the text goes in, just as an editor does
    // through its userEditing signal.
    m_writes.userEdits();
    current()->setFocus();
    replaceSelection(QGuiApplication::clipboard()->text());
}

void EditCommands::pasteSlot(int k)
{
    m_writes.userEdits();
    current()->setFocus();
    // When pasteText gives no text, nothing is inserted.
    if (const auto text = m_slots.pasteText(k))
        replaceSelection(*text);
}

void EditCommands::pasteAll()
{
    FieldEditor *editor = current();
    editor->setFocus();
    // A paste that inserts nothing, or that the editor refuses, leaves the text equal to before,
    // so the document is not marked.
    const QString before = editor->fieldText();
    replaceSelection(m_slots.pasteAllText());
    // The dispatcher keeps the insertion from counting as the user's typing,
    // but it is a change to the document all the same.
    if (editor->fieldText() != before)
        m_document.markModified();
}
