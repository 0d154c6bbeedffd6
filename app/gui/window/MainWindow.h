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
class BatchOutput;
class WordExport;
class AppMenus;
class ApplicationView;
class Assistant;
class Commands;
class DataCheckController;
class DataEditView;
class FlatButton;
class QLabel;
class ScrollBar;
class WindowFrame;
class ReportMaker;
class ViewScrolling;
class ViewSwitch;
class WheelRouter;

class Documents;
class ExternalPrograms;
class LeftPane;
class Lifecycle;
class PageSetupController;
class PaneCommands;
class PdfExport;
class WorkbookExport;
class PhotoCommands;
class QFrame;
class RecordSources;
class QuestionAnswers;
class SelectionTracking;
class StatusStrip;
class Toolbar;

// The main window frmmain. It assembles the areas (assistant, left pane,
// toolbar, menus, documents, start-up and shutdown), each a controller of its
// own, and holds the program-wide state they share.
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
    PageSetupController *pageSetup() const { return m_pageSetup; }
    PdfExport *pdfExport() const { return m_pdfExport; }
    WorkbookExport *workbookExport() const { return m_workbookExport; }
    BatchOutput *batchOutput() const { return m_batchOutput; }
    DataCheckController *dataCheck() const { return m_dataCheck; }
    PhotoCommands *photoCommands() const { return m_photoCommands; }
    WordExport *wordExport() const { return m_wordExport; }

    QFrame *background() const { return m_background; }
    QFrame *workArea() const { return m_workArea; }
    QFrame *view(int i) const { return m_views.at(i); }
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

    // The waiting state while a question or the about panel waits: menus,
    // work area and left pane are shut off; the balloon stays usable.
    void enterWaiting();
    void leaveWaiting();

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
    // 导入任免审批表 and 导出任免审批表, and exchange files given to open.
    void connectExchange();
    // 导入照片文件夹 and 导出全部照片; 上移 and 下移 of the person on show.
    void connectPhotos();
    // The wheel turns the scroll bar that last took the focus.
    void connectWheel();
    void makeApplicationView();
    // Outside programs, help and web site; cut and copy following the selection.
    void connectShellCommands();
    void showAbout();
    void aboutClosed();
    // Page size, presets, page shift and PDF export.
    void connectPageSetup();
    // The toolbar's print button and 打印 print the report on show.
    void connectPrinting();
    // 信息校核 and the way from a finding to its item.
    void connectDataCheck();
    // Person position of the document in 数据编辑, the caret in editor.
    void goToItem(int position, int editor);

    std::unique_ptr<DialogService> m_dialogs;
    // Raised by whatever writes into the record form's editors in the
    // program's name; read by the form's change handler.
    EditorWrites m_editorWrites;
    RecordSources *m_sources;
    QFrame *m_background;
    QFrame *m_toolbarBand;
    QFrame *m_leftFrame;
    QFrame *m_mainFrame;
    QLabel *m_corner;
    WindowFrame *m_frame = nullptr;
    QFrame *m_workArea;
    std::array<QFrame *, 2> m_views{};
    // SmartNetButton视图切换(0) "数据编辑" and (1) "数据应用".
    std::array<FlatButton *, 2> m_viewButtons{};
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
    // The top-level menus as the about panel found them.
    std::array<bool, 6> m_menusBeforeAbout{};
    Lifecycle *m_lifecycle;
    DataEditView *m_dataEdit = nullptr;
    QPointer<QWidget> m_splash;
    ExternalPrograms *m_externalPrograms = nullptr;
    SelectionTracking *m_selectionTracking = nullptr;
    PageSetupController *m_pageSetup = nullptr;
    PdfExport *m_pdfExport = nullptr;
    WorkbookExport *m_workbookExport = nullptr;
    BatchOutput *m_batchOutput = nullptr;
    DataCheckController *m_dataCheck = nullptr;
    PhotoCommands *m_photoCommands = nullptr;
    WordExport *m_wordExport = nullptr;
};
