#pragma once

#include "gui/widgets/DialogService.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/LiveLabel.h"
#include "logic/shell/FrameGeometry.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class AboutPanel;
class AppMenus;
class ApplicationView;
class Assistant;
class Commands;
class DataEditView;
class Documents;
class ExternalPrograms;
class LeftPane;
class Lifecycle;
class PaneCommands;
class PersonCommands;
class QFrame;
class QuestionAnswers;
class RecordSources;
class ReportMaker;
class ReportOutputs;
class ScrollBar;
class SelectionTracking;
class StatusStrip;
class Toolbar;
class ViewScrolling;
class ViewSwitch;
class WaitingState;
class WheelRouter;
class WindowFrame;
class WindowRegions;

// The main window frmmain. It assembles the areas (regions, assistant, left
// pane, toolbar, menus, documents, the two views, the report outputs,
// start-up and shutdown), each a controller of its own, and holds the
// program-wide state they share.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // dialogs replaces the file dialog (tests); null means the real one.
    explicit MainWindow(std::unique_ptr<DialogService> dialogs = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    RecordSources *sources() const { return m_sources; }
    Assistant *assistant() const { return m_assistant; }
    LeftPane *leftPane() const { return m_leftPane; }
    Toolbar *toolbar() const { return m_toolbar; }
    AppMenus *menus() const { return m_menus; }
    Documents *documents() const { return m_documents; }
    Commands *commands() const { return m_commands; }
    Lifecycle *lifecycle() const { return m_lifecycle; }
    AboutPanel *about() const { return m_about; }
    DataEditView *dataEdit() const { return m_dataEdit; }
    ApplicationView *application() const { return m_application; }
    PaneCommands *paneCommands() const { return m_paneCommands; }
    QFrame *progressPane() const;
    DialogService *dialogs() const { return m_dialogs.get(); }
    const EditorWrites &editorWrites() const { return m_editorWrites; }
    ExternalPrograms *externalPrograms() const { return m_externalPrograms; }
    SelectionTracking *selectionTracking() const { return m_selectionTracking; }
    ReportOutputs *outputs() const { return m_outputs; }
    PersonCommands *personCommands() const { return m_personCommands; }
    WaitingState *waiting() const { return m_waiting; }

    QFrame *background() const { return m_background; }
    QFrame *workArea() const;
    QFrame *view(int i) const;
    ReportMaker *reports() const;
    ViewSwitch *viewSwitch() const { return m_viewSwitch; }
    // The mouse wheel's router, made once every scroll bar it turns exists.
    WheelRouter *wheelRouter() const;
    ViewScrolling *scrolling() const { return m_scrolling; }
    // View i is the one shown (whether or not the window itself is on screen).
    bool viewShown(int i) const;
    // Label提示i of the status row.
    LiveLabel *statusLabel(int i) const;
    StatusStrip *statusStrip() const { return m_statusStrip; }
    void setStatus(const QString &text);
    // The drawn frame and title bar, and the window's place in twips.
    WindowFrame *frame() const { return m_frame; }
    // Places every region from the window's size; the views return to their
    // top-left corners and the view scroll bars to 0.
    void ArrangeMainWindow();
    // The view scroll bars VScroll1 and HScroll1, as ViewScrolling made them.
    ScrollBar *verticalScroll() const;
    ScrollBar *horizontalScroll() const;

    // The splash window, closed once start-up has finished.
    void setSplash(QWidget *splash) { m_splash = splash; }
    QWidget *splash() const { return m_splash; }

protected:
    // The window system's close (its title-bar button) checks the person
    // on show first; a close the program or the session asks for does not.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FrameGeometry::ViewSize editViewSize() const;
    void connectDataEditView();
    void makeApplicationView();
    // Outside programs, help and web site; cut and copy following the selection.
    void connectShellCommands();
    std::unique_ptr<DialogService> m_dialogs;
    // Raised by whatever writes into the record form's editors in the
    // program's name; read by the form's change handler.
    EditorWrites m_editorWrites;
    RecordSources *m_sources;
    std::unique_ptr<WindowRegions> m_regions;
    QFrame *m_background;
    WindowFrame *m_frame = nullptr;
    ApplicationView *m_application = nullptr;
    ViewSwitch *m_viewSwitch = nullptr;
    ViewScrolling *m_scrolling;
    StatusStrip *m_statusStrip;
    PaneCommands *m_paneCommands;
    Assistant *m_assistant;
    LeftPane *m_leftPane;
    Toolbar *m_toolbar;
    AppMenus *m_menus;
    Documents *m_documents;
    QuestionAnswers *m_answers;
    Commands *m_commands;
    AboutPanel *m_about;
    Lifecycle *m_lifecycle;
    DataEditView *m_dataEdit = nullptr;
    QPointer<QWidget> m_splash;
    ExternalPrograms *m_externalPrograms = nullptr;
    SelectionTracking *m_selectionTracking = nullptr;
    ReportOutputs *m_outputs = nullptr;
    PersonCommands *m_personCommands = nullptr;
    WaitingState *m_waiting = nullptr;
};
