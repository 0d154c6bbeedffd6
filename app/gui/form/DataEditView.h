#pragma once

#include <QObject>
#include <functional>

class DateTool;
class DialogService;
class EditorWrites;
class EditCommands;
class FindReplace;
class FieldEditing;
class OpenDocument;
class PaneCommands;
class PaneSections;
class PhotoController;
class PopupMenu;
class QFrame;
class QWidget;
class RecordForm;
class RecordNavigator;
class RecordSources;
class Speaker;

// The data-edit view Picture视图(0): the record form and the controllers
// that give it life.
class DataEditView : public QObject
{
    Q_OBJECT
public:
    // What the view uses of the window around it.
    struct Surroundings
    {
        EditorWrites &editorWrites;
        OpenDocument &document;
        RecordSources &sources;
        Speaker &speaker;
        PaneSections &leftPane;
        PaneCommands &paneCommands;
        PopupMenu &editMenu;
        DialogService &dialogs;
        // Parent of the preset and date panels.
        QWidget *window;
    };
    // What the view asks of the documents and the start-up; every one is required.
    struct Hooks
    {
        std::function<bool()> bindWorkingDatabase;
        std::function<void()> newDocument;
        // Start-up has not finished yet.
        std::function<bool()> startupPending;
        // Asks a question in the balloon (key, text).
        std::function<void(const QString &key, const QString &text)> ask;
    };

    DataEditView(QFrame *view, const Surroundings &around, Hooks hooks, QObject *parent);

    RecordForm *form() const { return m_form; }
    RecordNavigator *navigator() const { return m_navigator; }
    FieldEditing *editing() const { return m_editing; }
    DateTool *dateTool() const { return m_dateTool; }
    PhotoController *photo() const { return m_photo; }
    EditCommands *editCommands() const { return m_editCommands; }
    FindReplace *findReplace() const { return m_findReplace; }

private:
    RecordForm *m_form;
    RecordNavigator *m_navigator;
    FieldEditing *m_editing;
    DateTool *m_dateTool;
    PhotoController *m_photo;
    EditCommands *m_editCommands;
    FindReplace *m_findReplace;
};
