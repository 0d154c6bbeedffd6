#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class Commands;
class DataEditView;
class Documents;
class FlatButton;
class LeftPane;
class QFrame;
class RecordSources;
class ReportMaker;
class EditorWrites;

// The switch between the data-edit view (the record form on the working
// copy) and the data-application view (reports on a fresh temporary copy).
class ViewSwitch : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        EditorWrites &editorWrites;
        RecordSources &sources;
        Documents &documents;
        Commands &commands;
        DataEditView &edit;
        ReportMaker &reports;
        // Picture视图(0) and (1).
        std::array<QFrame *, 2> views;
        // SmartNetButton视图切换(0) "数据编辑" and (1) "数据应用".
        std::array<FlatButton *, 2> buttons;
        // Its editing sections are shut while reports are shown.
        LeftPane &leftPane;
        // Lays the window out again.
        std::function<void()> arrange;
    };

    ViewSwitch(const Parts &parts, QObject *parent);

    // View v: 0 data-edit view, 1 data-application view.
    void switchTo(int v);
    // A document was opened or made: the data-edit view shows it, as bound.
    void showEditViewForDocument();
    // Shows the person at position in the data-edit view with the caret in
    // editor, a form editor's number or CheckRules::PhotoEditor for the
    // photo box. False when the view could not be entered or the person is
    // no longer there.
    bool showItem(int position, int editor);
    // The data-edit view is the current one.
    bool editViewCurrent() const;

    // The person the data-edit view showed when it was left (0-based in 主表).
    int RememberedPosition = 0;

private:
    void showPanels(int v);
    void enterApplicationView();
    void enterEditView();
    void setEditingSectionsEnabled(bool enabled);

    Parts m_parts;
    // The view shown: 0 (the one a start begins with) or 1.
    int m_current = 0;
};
