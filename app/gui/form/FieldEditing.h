#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>

class Speaker;
class PopupMenu;
class PresetPanel;
class RecordForm;
class RecordSources;
class EditorWrites;
class OpenDocument;

// What happens when a field editor changes: the text goes straight into the
// field buffers, a tested field is checked (invalid text stays, underlined),
// the change is recorded for undo and marks the document modified, unless
// the program itself made it. Also the record check before a person is left,
// the preset panels and the edit menu of the editors.
class FieldEditing : public QObject
{
    Q_OBJECT
public:
    FieldEditing(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                 RecordSources &sources, Speaker &assistant, PopupMenu &editMenu,
                 QWidget *panelParent, std::function<void(int editor)> recordUndo,
                 QObject *parent = nullptr);

    // Takes back a check message the balloon still shows.
    void withdrawMessages();

    // ValidateRecord: may the current person be left?
    bool ValidateRecord();
    // The change handling of editor i.
    void editorChanged(int editor);
    // A preset entry was chosen: inserted at the caret of the current field.
    void insertPreset(const QString &caption);
    PresetPanel *panel(int k) const;
    // What the balloon says when a field cannot hold more text.
    static QString tooLongMessage(int editor);

    // Typed edits wait for the moment they reach the working copy.
    bool editsWaiting() const { return m_storeTimer.isActive(); }

signals:
    // The typed edits were stored in the working copy.
    void editsStored();

private:
    // Tests editor i, marking it and returning the message when it fails.
    bool test(int editor, QString *message);
    // A birth date in the identity card number that is not 出生日期 is
    // pointed out when the number changes (a birth date being typed would
    // disagree at every keystroke); the note goes once they agree.
    void pointOutBirthDateConflict(bool numberChanged);
    void openPresets(int editor);

    EditorWrites &m_writes;
    OpenDocument &m_document;
    RecordForm &m_form;
    RecordSources &m_sources;
    Speaker &m_assistant;
    PopupMenu &m_editMenu;
    QWidget *m_panelParent;
    QList<PresetPanel *> m_panels;
    // The birth-date conflict the balloon was last given.
    QString m_birthDateConflict;
    // Records a user's change of editor i for undo.
    std::function<void(int editor)> m_recordUndo;
    // Edits reach the working copy a moment after the typing stops, so a
    // program that is killed leaves them for the rescue at the next start
    // (TimerStoreEdits).
    QTimer m_storeTimer{this};
};
