/*
 * Connects every field editor to the handling of its changes, focus, refused text and edit menu,
 * and to the preset panels of the form's preset buttons. editorChanged is the central path. It
 * puts the text into RecordSources and restarts the store timer. For a change the user made, it
 * also runs the field check, the birth-date comparison and the undo callback. It then puts the
 * caret back and marks the document modified. Preset panels are made on first use and reused after
 * that. ValidateRecord tests fields in the order FieldChecks gives.
 */
#include "gui/form/FieldEditing.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/PresetPanel.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"
#include "logic/records/FieldChecks.h"
#include "logic/records/IdentityNumber.h"
#include "logic/records/RecordSources.h"

#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {
// The editor whose text is compared with the birth date in the identity number.
constexpr int BirthDateEditor = 2;
constexpr int IdNumberEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);
} // namespace

FieldEditing::FieldEditing(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                           RecordSources &sources, Speaker &assistant, PopupMenu &editMenu,
                           QWidget *panelParent, std::function<void(int editor)> recordUndo,
                           QObject *parent)
    : QObject(parent), m_writes(writes), m_document(document), m_form(form), m_sources(sources),
      m_assistant(assistant), m_editMenu(editMenu), m_panelParent(panelParent),
      m_recordUndo(std::move(recordUndo))
{
    // editorChanged calls this callback without checking it first, so it must be set.
    Q_ASSERT(m_recordUndo);
    for (FieldEditor *editor : m_form.editors) {
        connect(editor, &FieldEditor::fieldChanged, this, &FieldEditing::editorChanged);
        // The current editor set here is the one that EditCommands and insertPreset write into.
        connect(editor, &FieldEditor::focused, this, [this](int i) { m_form.setCurrentEditor(i); });
        connect(editor, &FieldEditor::userEditing, this, [this] { m_writes.userEdits(); });
        connect(editor, &FieldEditor::textRefused, this,
                [this](int i) { m_assistant.say(tooLongMessage(i), Animation::惊叹); });
        // The editor index is not used; the menu opens at the entry keyed key编辑.
        connect(editor, &FieldEditor::editMenuRequested, this, [this](int, const QPoint &at) {
            m_editMenu.popUp(m_editMenu.indexOfKey(u"key编辑"_s), at);
        });
    }
    m_storeTimer.setObjectName(u"TimerStoreEdits"_s);
    // Each change restarts the single-shot timer, so storing happens one interval after the last
    // change, and editsWaiting() is true until then.
    m_storeTimer.setSingleShot(true);
    TimeScale::setInterval(m_storeTimer, 1000);
    connect(&m_storeTimer, &QTimer::timeout, this, [this] {
        m_sources.storeEdits();
        emit editsStored();
    });
    // Each preset button is keyed by the index of the editor it serves.
    for (auto it = m_form.presetButtons.cbegin(); it != m_form.presetButtons.cend(); ++it) {
        const int editor = it.key();
        connect(it.value(), &FlatButton::Click, this, [this, editor] { openPresets(editor); });
    }
}

PresetPanel *FieldEditing::panel(int k) const
{
    // Searched by panel number; the result is null until openPresets has made that panel.
    for (PresetPanel *panel : m_panels) {
        if (panel->panel() == k)
            return panel;
    }
    return nullptr;
}

QString FieldEditing::tooLongMessage(int editor)
{
    return u"这一栏最多只能容纳%1个字符（每个换行占两个），这次的改动放不下，没有放进去。"_s.arg(
        FieldMap::textLimit(editor));
}

bool FieldEditing::test(int editor, QString *message)
{
    FieldEditor *box = m_form.editors[editor];
    // The editor is unmarked first, so a passing field loses its underline. The message is written
    // only on failure, and message must not be null.
    box->setMarked(false);
    if (FieldChecks::passes(editor, box->fieldText()))
        return true;
    box->setMarked(true);
    *message = FieldChecks::message(editor);
    return false;
}

void FieldEditing::editorChanged(int editor)
{
    // The caret is saved before the text goes on, and put back afterwards if the handling below
    // moved it.
    FieldEditor *current = m_form.editors[m_form.currentEditor()];
    const int caret = current->textCursor().position();
    // The field buffers and the store timer take every change, including the program's own.
    m_sources.setFieldText(editor, m_form.editors[editor]->fieldText());
    m_storeTimer.start();
    // Checks and undo recording are skipped for undo and redo writes (ProgrammaticEdit) and while
    // all editors are refilled.
    if (!m_writes.raised(EditorWrites::ProgrammaticEdit) &&
        !m_writes.raised(EditorWrites::RefillingEditors)) {
        QString message;
        if (FieldChecks::isTested(editor)) {
            // A field put right takes its message back.
            if (test(editor, &message))
                m_assistant.withdraw(FieldChecks::message(editor));
            else
                m_assistant.note(message, Animation::注意);
        }
        // Either editor's change updates the stored conflict, but only a change of the number adds
        // a note.
        if (editor == IdNumberEditor || editor == BirthDateEditor)
            pointOutBirthDateConflict(editor == IdNumberEditor);
        m_recordUndo(editor);
    }
    if (current->textCursor().position() != caret) {
        QTextCursor cursor = current->textCursor();
        // The position is clamped to characterCount() - 1, the last position a cursor may take.
        // For example, caret 10 in a text of 4 characters has a count of 5, so the caret goes to
        // 4.
        cursor.setPosition(std::min<int>(caret, current->document()->characterCount() - 1));
        current->setTextCursor(cursor);
    }
    // An undo or redo still marks the document modified, because only refilling and
    // ProgrammaticUpdate are left out here.
    if (!m_writes.raised(EditorWrites::RefillingEditors) &&
        !m_writes.raised(EditorWrites::ProgrammaticUpdate))
        m_document.markModified();
}

void FieldEditing::pointOutBirthDateConflict(bool numberChanged)
{
    const QString conflict = IdentityNumber::birthDateConflict(
        m_form.editors[IdNumberEditor]->fieldText(), m_form.editors[BirthDateEditor]->fieldText());
    // The conflict is remembered even when no note is given, so the text withdrawn later is the
    // one last computed.
    if (conflict.isEmpty())
        m_assistant.withdraw(m_birthDateConflict);
    else if (numberChanged)
        m_assistant.note(conflict, Animation::注意);
    m_birthDateConflict = conflict;
}

void FieldEditing::withdrawMessages()
{
    // The message of every tested field is withdrawn, whether the balloon shows it or not.
    for (int editor = 0; editor < FieldMap::FormEditorCount; ++editor) {
        if (FieldChecks::isTested(editor))
            m_assistant.withdraw(FieldChecks::message(editor));
    }
}

bool FieldEditing::ValidateRecord()
{
    // Testing stops at the first failing field, which alone is marked and spoken. Fields after it
    // are neither tested nor unmarked.
    for (int editor : FieldChecks::validationOrder()) {
        QString message;
        if (!test(editor, &message)) {
            m_assistant.say(message, Animation::惊叹);
            return false;
        }
    }
    return true;
}

void FieldEditing::openPresets(int editor)
{
    const int k = FieldMap::field(editor).presetPanel;
    // A negative panel number means the field has no presets.
    if (k < 0)
        return;
    m_form.editors[editor]->setFocus();
    // The current editor is set here directly, so insertPreset writes into this editor.
    m_form.setCurrentEditor(editor);
    PresetPanel *presets = panel(k);
    if (!presets) {
        // Parented to m_panelParent and kept in m_panels, so the next click reuses it.
        presets = new PresetPanel(k, PresetPanel::presetsOf(k), m_panelParent);
        connect(presets, &PresetPanel::entryChosen, this, &FieldEditing::insertPreset);
        m_panels << presets;
    }
    // Just below the button, inside the window.
    FlatButton *button = m_form.presetButtons.value(editor);
    QPoint at = button->mapTo(m_panelParent, QPoint(0, button->height()));
    // The panel is moved so its right and bottom edges stay inside the parent. For example, with a
    // parent 800 wide, a panel hint 300 wide and the button at x 600, the panel goes to x 500.
    at.setX(std::min(at.x(), m_panelParent->width() - presets->sizeHint().width()));
    at.setY(std::min(at.y(), m_panelParent->height() - presets->sizeHint().height()));
    presets->popUpAt(at);
}

void FieldEditing::insertPreset(const QString &caption)
{
    // Announced as the user's edit. Spaces are dropped from the caption, so "A B" goes in as "AB",
    // and a refused insert is not passed on.
    m_writes.userEdits();
    FieldEditor *editor = m_form.editors[m_form.currentEditor()];
    editor->setFocus();
    QString text = caption;
    text.remove(u' ');
    editor->insertText(text);
}
