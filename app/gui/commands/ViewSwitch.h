#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class Commands;
class DataEditView;
class Documents;
class FlatButton;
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
        // The left pane's editing sections, shut while reports are shown.
        std::function<void(bool)> setEditingPaneEnabled;
        // Lays the window out again.
        std::function<void()> arrange;
    };

    ViewSwitch(const Parts &parts, QObject *parent);

    // View v: 0 data-edit view, 1 data-application view.
    void switchTo(int v);
    // A document was opened or made: the data-edit view shows it, as bound.
    void showEditViewForDocument();
    // The data-edit view is the current one.
    bool editViewCurrent() const;

    // The person the data-edit view showed when it was left (0-based in 主表).
    int RememberedPosition = 0;

private:
    void showPanels(int v);
    void enterApplicationView();
    void enterEditView();

    Parts m_parts;
    // The view shown: 0 (the one a start begins with) or 1.
    int m_current = 0;
};
