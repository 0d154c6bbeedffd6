#pragma once

#include <QObject>

class DateTool;
class EditCommands;
class FindReplace;
class FieldEditing;
class MainWindow;
class PhotoController;
class RecordForm;
class RecordNavigator;

// The data-edit view Picture视图(0): the record form and the controllers
// that give it life, tied into the window's documents and clock.
class DataEditView : public QObject
{
    Q_OBJECT
public:
    explicit DataEditView(MainWindow &window);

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
