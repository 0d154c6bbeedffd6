#include "gui/window/MainWindow.h"

#include "gui/application/ApplicationView.h"
#include "gui/application/DataCheckController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/application/StatisticsController.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ExchangeCommands.h"
#include "gui/commands/ExternalPrograms.h"
#include "gui/commands/Toolbar.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/DateTool.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/PersonMoves.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/frame/LeftPane.h"
#include "gui/frame/SelectionTracking.h"
#include "gui/frame/StatusStrip.h"
#include "gui/frame/ViewScrolling.h"
#include "gui/frame/WindowFrame.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/photos/PhotoCommands.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/TitleButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WheelRouter.h"
#include "gui/widgets/WidgetNames.h"
#include "gui/window/Lifecycle.h"
#include "gui/word/WordExport.h"
#include "gui/workbook/WorkbookExport.h"
#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/check/CheckRules.h"
#include "logic/records/RecordSources.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
constexpr int px(int twips)
{
    return Twips::toPixels(twips);
}

// The resize grip Picture角: three ridges across the bottom-right corner.
QPixmap cornerGrip()
{
    QPixmap grip(px(300), px(300));
    grip.fill(Qt::transparent);
    QPainter painter(&grip);
    const int side = grip.width();
    for (int k = 1; k <= 3; ++k) {
        const int offset = side - 5 * k;
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(offset + 1, side - 1, side - 1, offset + 1);
        painter.setPen(QColor(150, 156, 170));
        painter.drawLine(offset, side - 1, side - 1, offset);
    }
    return grip;
}
} // namespace

MainWindow::MainWindow(std::unique_ptr<DialogService> dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(std::move(dialogs))
{
    setObjectName(u"frmmain"_s);
    setWindowTitle(u"干部任免审批表"_s);
    // The frame, title bar and its buttons are the program's own.
    setWindowFlag(Qt::FramelessWindowHint);
    if (!m_dialogs)
        m_dialogs = std::make_unique<FileDialogService>(this);
    m_sources = new RecordSources(this);

    m_background = new QFrame(this);
    nameWidget(m_background, u"Picture背景"_s, u"工作区"_s);
    fillBackground(m_background, QColor(222, 226, 236));
    setCentralWidget(m_background);

    m_toolbarBand = new QFrame(m_background);
    m_toolbarBand->setObjectName(u"Shapetool"_s);
    m_toolbarBand->setFrameShape(QFrame::StyledPanel);
    fillBackground(m_toolbarBand, QColor(239, 237, 222));
    m_toolbar = new Toolbar(m_background, AppDir::file(u"images"_s));

    m_leftFrame = new QFrame(m_background);
    m_leftFrame->setObjectName(u"Shape左框"_s);
    m_leftFrame->setStyleSheet(u"#Shape左框 { border: 1px solid rgb(150, 160, 190); }"_s);
    m_mainFrame = new QFrame(m_background);
    m_mainFrame->setObjectName(u"Shape主框"_s);
    m_mainFrame->setStyleSheet(u"#Shape主框 { border: 1px solid rgb(150, 160, 190); }"_s);
    m_workArea = new QFrame(m_background);
    nameWidget(m_workArea, u"Picture工作内区"_s, u"工作内区"_s);
    fillBackground(m_workArea, Qt::white);
    for (int i = 0; i < 2; ++i) {
        auto *view = new QFrame(m_workArea);
        nameWidget(view, u"Picture视图(%1)"_s.arg(i),
                   i == 0 ? u"数据编辑视图"_s : u"数据应用视图"_s);
        view->setVisible(i == 0);
        m_views[i] = view;
        const QString caption = i == 0 ? u"数据编辑"_s : u"数据应用"_s;
        m_viewButtons[i] =
            new FlatButton(u"SmartNetButton视图切换(%1)"_s.arg(i), caption, m_background);
        m_viewButtons[i]->hide();
    }
    m_workArea->hide();
    m_scrolling = new ViewScrolling(m_background, *m_views[1]);
    m_corner = new QLabel(m_background);
    m_corner->setObjectName(u"Picture角"_s);
    m_corner->setPixmap(cornerGrip());
    m_corner->resize(m_corner->pixmap().size());

    m_statusStrip = new StatusStrip(m_background);
    m_paneCommands =
        new PaneCommands(m_editorWrites, m_statusStrip->progressPane(),
                         m_statusStrip->progressBar(), m_statusStrip->progressText(), this);

    m_assistant = new Assistant(this, m_background);
    m_leftPane = new LeftPane(*m_assistant, this);
    m_menus = new AppMenus(this);
    m_documents = new Documents(
        m_editorWrites, *m_sources, *m_assistant, *m_leftPane, *m_dialogs,
        [this] { return m_dataEdit->editing()->ValidateRecord(); }, this);
    m_commands = new Commands(*m_menus, *m_toolbar, *m_documents, *m_assistant, *m_leftPane, this);
    m_frame = new WindowFrame(this,
                              {.arrange = [this] { ArrangeMainWindow(); },
                               .close = [this] { m_commands->closeWindow(); }},
                              this);
    // The menu bar stands below the drawn title bar, in the window itself.
    QMenuBar *menuBar = m_menus->mainMenu->menuBar();
    menuBar->setNativeMenuBar(false);
    menuBar->setParent(this);
    menuBar->show();
    m_about = new AboutPanel(*m_assistant, this);
    m_lifecycle = new Lifecycle(
        {.assistant = *m_assistant,
         .documents = *m_documents,
         .menus = *m_menus,
         .commands = *m_commands,
         .clockLabel = m_statusStrip->clock(),
         .documentLabel = m_statusStrip->document(),
         .setStatus = [this](const QString &text) { setStatus(text); },
         .loadCurrentRecord = [this] { m_dataEdit->navigator()->LoadCurrentRecord(); },
         .editViewShown = [this] { return viewShown(0); },
         .closeWindow = [this] { close(); },
         .splash = [this] { return m_splash.data(); },
         .waiting = [this] { return !m_background->isEnabled(); }},
        this);
    m_dataEdit = new DataEditView(
        m_views[0],
        {.editorWrites = m_editorWrites,
         .document = *m_documents,
         .sources = *m_sources,
         .speaker = *m_assistant,
         .leftPane = *m_leftPane,
         .paneCommands = *m_paneCommands,
         .editMenu = *m_menus->editorMenu,
         .dialogs = *m_dialogs,
         .window = this},
        {.bindWorkingDatabase = [this] { return m_documents->BindWorkingDatabase(); },
         .newDocument = [this] { m_commands->toolbarClicked(ToolButton::New); },
         .startupPending = [this] { return m_lifecycle->starting(); },
         .ask = [this](const QString &key, const QString &text) { m_assistant->ask(key, text); }},
        this);
    connectDataEditView();
    makeApplicationView();
    connectExchange();
    connectPhotos();
    connectWheel();
    connectShellCommands();

    RecordNavigator *navigator = m_dataEdit->navigator();
    connect(m_documents, &Documents::currentRecordToLoad, navigator,
            &RecordNavigator::LoadCurrentRecord);
    connect(m_documents, &Documents::workingCopyBound, navigator, &RecordNavigator::personsBound);
    connect(m_documents, &Documents::documentShown, this, [this] {
        m_workArea->show();
        ArrangeMainWindow();
        m_commands->documentShown();
        m_viewSwitch->showEditViewForDocument();
    });
    connect(m_documents, &Documents::temporaryCopyBound, reports(),
            &ReportMaker::buttonsAfterBinding);
    connect(m_documents, &Documents::waitingEnded, this, &MainWindow::leaveWaiting);
    connect(m_documents, &Documents::statusChanged, m_statusStrip, &StatusStrip::setStatus);
    connect(m_documents, &Documents::documentTextChanged, m_statusStrip,
            &StatusStrip::setDocumentText);
    connect(m_documents, &Documents::exitReady, m_lifecycle, &Lifecycle::startShutdown);
    connect(m_lifecycle, &Lifecycle::shutdownStarted, m_workArea,
            [this] { m_workArea->setEnabled(false); });

    connect(m_commands, &Commands::closeRequested, this, &QWidget::close);
    connect(m_commands, &Commands::aboutRequested, this, &MainWindow::showAbout);
    connect(m_about, &AboutPanel::closed, this, &MainWindow::aboutClosed);

    // Passing over the toolbar lifts the hold a cancelled Save As left.
    connect(m_toolbar, &Toolbar::hovered, this, [this] { m_documents->liftSaveHold(); });
    connect(m_assistant, &Assistant::questionAsked, this, &MainWindow::enterWaiting);
    m_answers = new QuestionAnswers(*m_assistant, this);
    connect(m_answers, &QuestionAnswers::waitingEnded, this, &MainWindow::leaveWaiting);
    m_documents->addAnswers(*m_answers);
    m_answers->add(Question::删除当前记录,
                   [navigator](bool yes) { navigator->deletionAnswered(yes); });
    connect(m_leftPane, &LeftPane::labelClicked, this, [this](int i) {
        if (i == 0)
            m_documents->openThroughDialog();
        else
            m_documents->openRecent(i);
    });
    m_assistant->picture()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_assistant->picture(), &QWidget::customContextMenuRequested, this, [this] {
        if (m_assistant->locked())
            return;
        PopupMenu *menu = m_menus->assistantMenu;
        menu->popUp(menu->indexOfKey(u"key操作助理"_s), QCursor::pos());
    });

    m_frame->startMaximised();
    ArrangeMainWindow();
    connectDataCheck();
    connectPageSetup();
    connectPrinting();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectWheel()
{
    m_scrolling->routeWheel(*this, *m_dataEdit->form()->personScroll,
                            *reports()->pane()->personScroll);
}

void MainWindow::connectDataEditView()
{
    m_scrolling->followForm(*m_dataEdit->form()->scrollArea);
    EditCommands *edit = m_dataEdit->editCommands();
    connect(m_commands, &Commands::editCommand, edit, &EditCommands::run);
    connect(edit, &EditCommands::undoAvailable, m_commands, &Commands::setUndoAvailable);
    connect(edit, &EditCommands::redoAvailable, m_commands, &Commands::setRedoAvailable);
    RecordNavigator *navigator = m_dataEdit->navigator();
    connect(m_lifecycle, &Lifecycle::countersTick, navigator,
            [navigator] { navigator->setPositionCaption(navigator->counterText()); });
}

void MainWindow::connectShellCommands()
{
    m_externalPrograms = new ExternalPrograms({.leftPane = *m_leftPane,
                                               .paneCommands = *m_paneCommands,
                                               .dialogs = *m_dialogs,
                                               .speaker = *m_assistant},
                                              this);
    connect(m_lifecycle, &Lifecycle::settingsReady, m_externalPrograms,
            &ExternalPrograms::fillFromSettings);
    connect(m_commands, &Commands::sendReport, m_externalPrograms, &ExternalPrograms::sendReport);
    connect(m_commands, &Commands::helpRequested, m_externalPrograms, &ExternalPrograms::showHelp);
    connect(m_commands, &Commands::webSupportRequested, m_externalPrograms,
            &ExternalPrograms::openWebSite);

    const RecordForm *form = m_dataEdit->form();
    m_selectionTracking = new SelectionTracking(
        {.hasSelection =
             [form] {
                 // Text left selected in the form counts only while the form is on show.
                 const FieldEditor *editor = form->editors.at(form->currentEditor());
                 return editor->isVisible() && editor->textCursor().hasSelection();
             },
         .setCutCopyAvailable =
             [this](bool available) { m_commands->setCutCopyAvailable(available); }},
        this);
    for (FieldEditor *editor : form->editors)
        m_selectionTracking->watch(editor->viewport());
    // The background, the views and the record form's own surface behind
    // its editors.
    for (QWidget *area :
         std::initializer_list<QWidget *>{m_background, m_views[0], m_views[1],
                                          form->scrollArea->viewport(), form->scrollArea->widget()})
        m_selectionTracking->watch(area);
    for (int n = 0; n < Toolbar::ButtonCount; ++n)
        m_selectionTracking->watch(m_toolbar->button(n));
}

void MainWindow::makeApplicationView()
{
    DateTool *dateTool = m_dataEdit->dateTool();
    RecordNavigator *navigator = m_dataEdit->navigator();
    m_application = new ApplicationView(
        m_views[1],
        {.sources = *m_sources,
         .speaker = *m_assistant,
         .paneCommands = *m_paneCommands,
         .dialogs = *m_dialogs,
         .recordTemplateMenu = *m_menus->recordTemplateMenu,
         .globalTemplateMenu = *m_menus->globalTemplateMenu,
         .keywordMenu = *m_menus->fieldMenu},
        {.animate = [this](const QString &name) { m_assistant->AnimateAssistant(name); },
         .datePattern = [dateTool] { return dateTool->chosenPattern(); },
         .refillEditors = [navigator] { navigator->RefillEditors(); },
         .detachAll = [this] { return m_documents->detachAll(); },
         .makeTemporaryCopy = [this] { return m_documents->makeTemporaryCopy(); },
         .bindTemporaryDatabase = [this] { return m_documents->BindTemporaryDatabase(); },
         .documentName =
             [this] {
                 const QString path = m_documents->path();
                 return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
             },
         .workingCopyPath = [] { return Documents::workingCopyPath(); },
         .markModified = [this] { m_documents->markModified(); }},
        this);
    m_viewSwitch = new ViewSwitch(
        {.editorWrites = m_editorWrites,
         .sources = *m_sources,
         .documents = *m_documents,
         .commands = *m_commands,
         .edit = *m_dataEdit,
         .reports = *reports(),
         .views = m_views,
         .buttons = m_viewButtons,
         .setEditingPaneEnabled =
             [this](bool enabled) {
                 for (const QString &name :
                      {u"Picture左窗格查找和替换"_s, u"Picture左窗格多重剪切板"_s}) {
                     if (auto *section = m_leftPane->pane()->findChild<QFrame *>(name))
                         section->setEnabled(enabled);
                 }
             },
         .arrange = [this] { ArrangeMainWindow(); }},
        this);
    connect(m_commands, &Commands::viewRequested, m_viewSwitch, &ViewSwitch::switchTo);
    connect(m_commands, &Commands::builtInTemplateRequested, reports(), &ReportMaker::loadDefault);
    connect(m_commands, &Commands::browseTemplateRequested, m_paneCommands, &PaneCommands::run);
    connect(m_lifecycle, &Lifecycle::countersTick, reports(), [this] {
        if (viewShown(1))
            reports()->clockTick();
    });
}

void MainWindow::connectPrinting()
{
    // The report on show is printed by the print program the report view
    // control starts; in 数据编辑 there is no report to print.
    connect(m_commands, &Commands::printRequested, this, [this] {
        if (!viewShown(1))
            return;
        if (ReportView *view = reports()->pane()->lumeth())
            view->print();
    });
    connect(reports()->pane(), &ReportPane::printFailed, this, [this](const QString &reason) {
        m_assistant->say(u"打印没有完成："_s + reason, Animation::惊叹);
    });
    connect(reports()->pane(), &ReportPane::viewUnavailable, this,
            [this](const QString &message) { m_assistant->say(message, Animation::惊叹); });
}

void MainWindow::connectPageSetup()
{
    m_pageSetup = new PageSetupController(
        {.pane = *reports()->pane(),
         .view = *m_views[1],
         .presetMenu = *m_menus->pagePresetMenu,
         .paneCommands = *m_paneCommands,
         .leftPane = *m_leftPane,
         .speaker = *m_assistant,
         .workAreaWidth =
             [this] {
                 const QScreen *screen = this->screen();
                 return screen ? double(screen->availableGeometry().width() * Twips::PerPixel)
                               : 0.0;
             },
         .arrange = [this] { ArrangeMainWindow(); }},
        this);
    m_pageSetup->startUp();
    connect(m_lifecycle, &Lifecycle::settingsReady, m_pageSetup,
            &PageSetupController::fillShiftBoxes);
    connect(m_commands, &Commands::pagePresetRequested, m_pageSetup,
            &PageSetupController::applyPreset);
    m_pdfExport = new PdfExport(
        {.pane = *reports()->pane(),
         .dialogs = *m_dialogs,
         .speaker = *m_assistant,
         .document = *m_documents,
         .ask = [this](const QString &key, const QString &text) { m_assistant->ask(key, text); },
         .rosterShown = [this] { return !reports()->recordPaneShown(); },
         .showWholeRoster =
             [this](QString *failure) { return reports()->showWholeRoster(failure); },
         .showPageAgain = [this] { reports()->showPageAgain(); }},
        this);
    connect(m_commands, &Commands::exportPdfRequested, m_pdfExport, &PdfExport::run);
    m_answers->add(Question::导出PDF覆盖文件,
                   [this](bool yes) { m_pdfExport->answer(yes ? 0 : 1); });
    m_batchOutput = new BatchOutput(
        {.reports = *reports(),
         .sources = *m_sources,
         .dialogs = *m_dialogs,
         .speaker = *m_assistant,
         .document = *m_documents,
         .applicationViewShown = [this] { return viewShown(1); },
         .window = this,
         .ask = [this](const QString &key, const QString &text) { m_assistant->ask(key, text); },
         .findingCounts =
             [this] {
                 const auto result = m_dataCheck->checkReport(nullptr);
                 return result ? std::optional(std::pair(result->errors, result->notices))
                               : std::nullopt;
             },
         .openCheck = [this] { m_dataCheck->run(); }},
        this);
    m_answers->add(Question::批量导出PDF覆盖文件,
                   [this](bool yes) { m_batchOutput->answer(yes ? 0 : 1); });
    connect(m_commands, &Commands::batchOutputRequested, m_batchOutput,
            [this](int kind) { m_batchOutput->start(BatchDialog::Kind(kind)); });
    connect(reports()->pane()->batchButton, &FlatButton::Click, m_batchOutput,
            [this] { m_batchOutput->start(BatchDialog::OneFile); });
    m_workbookExport = new WorkbookExport(
        {.reports = *reports(),
         .dialogs = *m_dialogs,
         .speaker = *m_assistant,
         .document = *m_documents,
         .window = this,
         .ask = [this](const QString &key, const QString &text) { m_assistant->ask(key, text); }},
        this);
    m_answers->add(Question::导出Excel覆盖文件,
                   [this](bool yes) { m_workbookExport->answer(yes ? 0 : 1); });
    connect(m_commands, &Commands::exportWorkbookRequested, m_workbookExport,
            &WorkbookExport::start);
    connect(reports()->pane()->workbookButton, &FlatButton::Click, m_workbookExport,
            &WorkbookExport::start);
    connect(m_commands, &Commands::statisticsRequested, m_application, [this] {
        if (viewShown(1))
            m_application->statistics()->turn();
    });
    connect(m_documents, &Documents::temporaryCopyBound, m_application->statistics(),
            &StatisticsController::personsRebound);
    m_wordExport = new WordExport(
        {.reports = *reports(),
         .sources = *m_sources,
         .dialogs = *m_dialogs,
         .speaker = *m_assistant,
         .document = *m_documents,
         .ask = [this](const QString &key, const QString &text) { m_assistant->ask(key, text); }},
        this);
    connect(m_commands, &Commands::exportWordRequested, m_wordExport, &WordExport::run);
    connect(reports()->pane()->wordButton, &FlatButton::Click, m_wordExport, &WordExport::run);
    m_answers->add(Question::导出Word覆盖文件,
                   [this](bool yes) { m_wordExport->answer(yes ? 0 : 1); });
}

void MainWindow::connectDataCheck()
{
    m_dataCheck = new DataCheckController(
        {.reports = *reports(),
         .speaker = *m_assistant,
         .showApplicationView =
             [this] {
                 if (!viewShown(1))
                     m_viewSwitch->switchTo(1);
                 return viewShown(1);
             },
         .documentPath = [] { return Documents::workingCopyPath(); },
         .reportPath = [] { return Documents::temporaryCopyPath(); },
         .goToItem = [this](int position, int editor) { goToItem(position, editor); }},
        this);
    connect(m_commands, &Commands::dataCheckRequested, m_dataCheck, &DataCheckController::run);
    connect(reports()->pane()->checkButton, &FlatButton::Click, m_dataCheck,
            &DataCheckController::run);
    connect(reports()->pane(), &ReportPane::linkFollowed, m_dataCheck,
            &DataCheckController::follow);
}

void MainWindow::goToItem(int position, int editor)
{
    // The findings page is a report: the person is shown as 数据编辑 is
    // entered, without a step through the persons before.
    m_viewSwitch->RememberedPosition = position;
    m_viewSwitch->switchTo(0);
    RecordNavigator *navigator = m_dataEdit->navigator();
    if (!viewShown(0) || position > navigator->lastPosition()) {
        m_assistant->say(u"这一条所说的人员已不在文档中，请重新进行信息校核。"_s, Animation::注意);
        return;
    }
    RecordForm *form = m_dataEdit->form();
    if (editor == CheckRules::PhotoEditor) {
        // The box itself takes no focus; its browse button, which changes it, does.
        form->scrollArea->ensureWidgetVisible(form->photoBox);
        form->photoButtons[1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    form->ensureVisible(editor);
    form->editors[editor]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showAbout()
{
    m_menusBeforeAbout = m_commands->topMenuStates();
    enterWaiting();
    m_assistant->help()->hide();
    m_about->showCentred();
    setStatus(u"等待您确定。"_s);
}

void MainWindow::aboutClosed()
{
    leaveWaiting();
    // Leaving the waiting state opens the view menus, which have nothing to
    // offer while no document is on show.
    if (!m_workArea->isVisibleTo(this))
        m_commands->restoreTopMenus(m_menusBeforeAbout);
    m_assistant->help()->show();
    setStatus(u"就绪。"_s);
}

ReportMaker *MainWindow::reports() const
{
    return m_application->reports();
}

bool MainWindow::viewShown(int i) const
{
    return m_workArea->isVisibleTo(this) && m_views.at(i)->isVisibleTo(this);
}

ScrollBar *MainWindow::verticalScroll() const
{
    return m_scrolling->vertical();
}

ScrollBar *MainWindow::horizontalScroll() const
{
    return m_scrolling->horizontal();
}

void MainWindow::setStatus(const QString &text)
{
    m_statusStrip->setStatus(text);
}

LiveLabel *MainWindow::statusLabel(int i) const
{
    return m_statusStrip->label(i);
}

WheelRouter *MainWindow::wheelRouter() const
{
    return m_scrolling->wheelRouter();
}

QFrame *MainWindow::progressPane() const
{
    return m_statusStrip->progressPane();
}

void MainWindow::enterWaiting()
{
    m_commands->setTopMenusEnabled(false, false, false);
    m_background->setEnabled(false);
    m_leftPane->pane()->setEnabled(false);
    setStatus(u"助手正在等待回答问题。"_s);
}

void MainWindow::leaveWaiting()
{
    m_commands->setTopMenusEnabled(true, viewShown(0), viewShown(1));
    m_background->setEnabled(true);
    m_leftPane->pane()->setEnabled(true);
    setStatus(u"就绪。"_s);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_lifecycle->exitAllowed()) {
        event->accept();
        return;
    }
    event->ignore();
    if (event->spontaneous() && !m_documents->validateRecord())
        return;
    m_lifecycle->closeRequested();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_frame->adoptWindowSize();
    ArrangeMainWindow();
}

void MainWindow::ArrangeMainWindow()
{
    const QRect window = m_frame->geometry();
    const int W = window.width();
    const int H = window.height();
    // The data-edit view counts as large as its form unscrolled (the form
    // scrolls inside it, so its control bar stays in sight); the
    // data-application view is as large as its page.
    const std::array<FrameGeometry::ViewSize, 2> views = {
        editViewSize(), FrameGeometry::ViewSize{.visible = !m_views[1]->isHidden(),
                                                .width = m_views[1]->width() * Twips::PerPixel,
                                                .height = m_views[1]->height() * Twips::PerPixel}};
    const FrameGeometry::Layout layout = FrameGeometry::arrange(W, H, views);
    const int w = px(W);

    m_frame->place(layout);
    const int titleHeight = px(FrameGeometry::TitleHeight);
    if (QMenuBar *menuBar = m_menus->mainMenu->menuBar()) {
        menuBar->setGeometry(FrameGeometry::FrameThickness, titleHeight,
                             w - 2 * FrameGeometry::FrameThickness, menuBar->sizeHint().height());
        menuBar->raise();
    }

    m_corner->move(px(layout.corner.x()), px(layout.corner.y()));
    m_statusStrip->place(layout.statusPanes);
    m_corner->raise();

    // The left pane, the balloon and the picture belong to the window itself,
    // so the waiting state that disables the work area leaves them alone.
    m_assistant->balloon()->setGeometry(px(120), layout.balloonTopPixels, px(2655), px(2000));
    m_assistant->picture()->setGeometry(px(360), px(layout.assistantTop), px(2295), px(2175));
    m_leftFrame->setGeometry(px(120), px(1560), px(2655), px(layout.leftFrameHeight));
    m_leftPane->pane()->setGeometry(px(120), px(1560), px(2655), layout.leftPaneHeightPixels);

    m_mainFrame->setGeometry(Twips::toPixels(layout.mainFrame));
    m_workArea->setGeometry(Twips::toPixels(layout.workArea));
    const bool document = !m_workArea->isHidden();
    for (int i = 0; i < 2; ++i) {
        m_viewButtons[i]->setGeometry(px(2880 + i * 1200), px(layout.viewButtonTop), px(1200),
                                      px(240));
        m_viewButtons[i]->setVisible(document);
    }
    m_views[0]->setGeometry(QRect(QPoint(0, 0), m_workArea->size()));
    m_views[1]->move(0, 0);
    m_scrolling->place(layout, document, !m_views[0]->isHidden());

    m_toolbarBand->setGeometry(px(120), px(840), px(layout.toolbarBandWidth), px(615));
    m_toolbar->widget()->setGeometry(px(180), px(900), px(layout.toolbarWidth), px(510));
}

FrameGeometry::ViewSize MainWindow::editViewSize() const
{
    FrameGeometry::ViewSize size{.visible = !m_views[0]->isHidden()};
    if (!m_dataEdit)
        return size;
    const RecordForm *form = m_dataEdit->form();
    const QWidget *page = form->scrollArea->widget();
    size.width = page->minimumSizeHint().width() * Twips::PerPixel;
    size.height = (form->controlBar->height() + page->sizeHint().height()) * Twips::PerPixel;
    return size;
}

void MainWindow::connectExchange()
{
    auto *exchange = new ExchangeCommands(
        {.documents = *m_documents,
         .sources = *m_sources,
         .navigator = *m_dataEdit->navigator(),
         .speaker = *m_assistant,
         .dialogs = *m_dialogs,
         .paneCommands = *m_paneCommands,
         .validateRecord = [this] { return m_dataEdit->editing()->ValidateRecord(); },
         .editViewShown = [this] { return viewShown(0); },
         .showEditView = [this] { m_viewSwitch->switchTo(0); },
         .workingCopyPath = [] { return Documents::workingCopyPath(); },
         .repaintProgress = [this] { m_statusStrip->repaintProgress(); },
         .openFile =
             [this](const QString &path) {
                 return m_externalPrograms->openUrl(QUrl::fromLocalFile(path));
             },
         .window = this},
        this);
    connect(m_commands, &Commands::importExchangeRequested, exchange,
            &ExchangeCommands::importThroughDialog);
    connect(m_commands, &Commands::exportExchangeRequested, exchange,
            [this, exchange] { exchange->exportThroughDialog(reports()->cutOff()); });
    connect(m_documents, &Documents::exchangeFileGiven, exchange,
            [exchange](const QString &path) { exchange->importFiles({path}); });
}

void MainWindow::connectPhotos()
{
    m_photoCommands = new PhotoCommands(
        {.document = *m_documents,
         .sources = *m_sources,
         .navigator = *m_dataEdit->navigator(),
         .speaker = *m_assistant,
         .dialogs = *m_dialogs,
         .validateRecord = [this] { return m_dataEdit->editing()->ValidateRecord(); },
         .editViewShown = [this] { return viewShown(0); },
         .showEditView = [this] { m_viewSwitch->switchTo(0); },
         .workingCopyPath = [] { return Documents::workingCopyPath(); },
         .window = this},
        this);
    connect(m_commands, &Commands::importPhotosRequested, m_photoCommands,
            &PhotoCommands::importThroughDialog);
    connect(m_commands, &Commands::exportPhotosRequested, m_photoCommands,
            &PhotoCommands::exportThroughDialog);

    auto *moves = new PersonMoves(
        *m_documents, *m_sources, *m_dataEdit->navigator(), *m_assistant,
        [this] { return m_dataEdit->editing()->ValidateRecord(); }, this);
    connect(m_commands, &Commands::movePersonRequested, moves, &PersonMoves::move);
}
