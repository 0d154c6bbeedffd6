/*
 * Builds the main window out of its parts, wiring each through references, small lambdas and
 * signal connections rather than through the window itself. Construction order matters. A part
 * given by reference must already exist. Lambdas may name members created later, as long as they
 * run only after those members are set. The constructor ends with maximising, a first arrangement
 * and the report outputs, which need nearly every other part. closeEvent lets the window close
 * only after Lifecycle allows the exit. Until then, each close request is turned into Lifecycle's
 * questions or shutdown.
 */
#include "gui/window/MainWindow.h"

#include "gui/application/ApplicationView.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ExternalPrograms.h"
#include "gui/commands/Toolbar.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/DateTool.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/frame/LeftPane.h"
#include "gui/frame/SelectionTracking.h"
#include "gui/frame/StatusStrip.h"
#include "gui/frame/ViewScrolling.h"
#include "gui/frame/WindowFrame.h"
#include "gui/frame/WindowRegions.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WheelRouter.h"
#include "gui/widgets/WidgetNames.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/PersonCommands.h"
#include "gui/window/ReportOutputs.h"
#include "gui/window/WaitingState.h"
#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/records/RecordSources.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QScrollArea>
#include <QUrl>

using namespace Qt::StringLiterals;

MainWindow::MainWindow(std::unique_ptr<DialogService> dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(std::move(dialogs))
{
    setObjectName(u"frmmain"_s);
    setWindowTitle(u"干部任免审批表"_s);
    // The frame, title bar and its buttons are the program's own.
    setWindowFlag(Qt::FramelessWindowHint);
    // Without an injected dialog service the window uses its file dialogs.
    if (!m_dialogs)
        m_dialogs = std::make_unique<FileDialogService>(this);
    m_sources = new RecordSources(this);

    // The callback runs while the regions are built and sets m_toolbar, which Commands uses by
    // reference below.
    m_regions = std::make_unique<WindowRegions>(this, [this](QWidget *background) {
        m_toolbar = new Toolbar(background, AppDir::file(u"images"_s));
        return m_toolbar->widget();
    });
    m_background = m_regions->background();
    setCentralWidget(m_background);
    // Scrolling follows view 1, the application view; view 0 is the data-edit view.
    m_scrolling = new ViewScrolling(m_background, *view(1));

    m_statusStrip = new StatusStrip(m_background);
    m_paneCommands =
        new PaneCommands(m_editorWrites, m_statusStrip->progressPane(),
                         m_statusStrip->progressBar(), m_statusStrip->progressText(), this);

    m_assistant = new Assistant(this, m_background);
    m_leftPane = new LeftPane(*m_assistant, this);
    m_menus = new AppMenus(this);
    // The validation lambda names m_dataEdit, which is only created further down; it must not run
    // before then.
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
    // A non-native menu bar made a child of the window, so WindowRegions can place it under the
    // drawn title bar.
    menuBar->setNativeMenuBar(false);
    menuBar->setParent(this);
    menuBar->show();
    // editViewSize may be called here, before m_dataEdit exists; it then reports only visibility.
    m_regions->setOccupants({.frame = *m_frame,
                             .status = *m_statusStrip,
                             .assistant = *m_assistant,
                             .leftPane = *m_leftPane,
                             .scrolling = *m_scrolling,
                             .menuBar = menuBar,
                             .editViewSize = [this] { return editViewSize(); }});
    m_about = new AboutPanel(*m_assistant, this);
    // WaitingState reads whether the work area is visible to the window as "a document is shown".
    m_waiting = new WaitingState({.commands = *m_commands,
                                  .background = *m_background,
                                  .leftPane = *m_leftPane,
                                  .assistant = *m_assistant,
                                  .about = *m_about,
                                  .viewShown = [this](int i) { return viewShown(i); },
                                  .documentShown = [this] { return workArea()->isVisibleTo(this); },
                                  .setStatus = [this](const QString &text) { setStatus(text); }},
                                 this);
    // Lifecycle's lambdas read m_dataEdit and m_waiting when they run. m_waiting already exists,
    // and m_dataEdit is set just below.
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
         .waiting = [this] { return m_waiting->waiting(); }},
        this);
    // The data-edit view gets its New command through the toolbar path, the same as button New,
    // and its startup check from Lifecycle.
    m_dataEdit = new DataEditView(
        view(0),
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
    // Needs m_lifecycle and m_commands, both created above.
    connectDataEditView();
    // Creates m_application and m_viewSwitch. reports() and the wheel routing below depend on them
    // existing.
    makeApplicationView();
    m_personCommands = new PersonCommands(
        {.commands = *m_commands,
         .documents = *m_documents,
         .sources = *m_sources,
         .navigator = *m_dataEdit->navigator(),
         .assistant = *m_assistant,
         .dialogs = *m_dialogs,
         .paneCommands = *m_paneCommands,
         .validateRecord = [this] { return m_dataEdit->editing()->ValidateRecord(); },
         .editViewShown = [this] { return viewShown(0); },
         .showEditView = [this] { m_viewSwitch->switchTo(0); },
         .repaintProgress = [this] { m_statusStrip->repaintProgress(); },
         .openFile =
             [this](const QString &path) {
                 // The open lambda uses m_externalPrograms, which connectShellCommands creates
                 // after this point.
                 return m_externalPrograms->openUrl(QUrl::fromLocalFile(path));
             },
         .cutOff = [this] { return reports()->cutOff(); },
         .window = this},
        this);
    // The wheel turns the scroll bar that last took the focus.
    m_scrolling->routeWheel(*this, *m_dataEdit->form()->personScroll,
                            *reports()->pane()->personScroll);
    connectShellCommands();

    RecordNavigator *navigator = m_dataEdit->navigator();
    // A document change loads the current person and rebinds the navigator's persons.
    connect(m_documents, &Documents::currentRecordToLoad, navigator,
            &RecordNavigator::LoadCurrentRecord);
    connect(m_documents, &Documents::workingCopyBound, navigator, &RecordNavigator::personsBound);
    // Shows the work area and arranges before the commands and the view switch react, so they see
    // the final layout.
    connect(m_documents, &Documents::documentShown, this, [this] {
        workArea()->show();
        ArrangeMainWindow();
        m_commands->documentShown();
        m_viewSwitch->showEditViewForDocument();
    });
    connect(m_documents, &Documents::temporaryCopyBound, reports(),
            &ReportMaker::buttonsAfterBinding);
    connect(m_documents, &Documents::waitingEnded, m_waiting, &WaitingState::leave);
    connect(m_documents, &Documents::statusChanged, m_statusStrip, &StatusStrip::setStatus);
    connect(m_documents, &Documents::documentTextChanged, m_statusStrip,
            &StatusStrip::setDocumentText);
    // A save that ends in an exit starts the same five-second shutdown as a plain close.
    connect(m_documents, &Documents::exitReady, m_lifecycle, &Lifecycle::startShutdown);
    // Disabling the work area at the goodbye keeps anything typed after it out of the form.
    connect(m_lifecycle, &Lifecycle::shutdownStarted, workArea(),
            [this] { workArea()->setEnabled(false); });

    // Goes through closeEvent, so a command-driven close gets the same questions as the title
    // bar's.
    connect(m_commands, &Commands::closeRequested, this, &QWidget::close);
    connect(m_commands, &Commands::aboutRequested, m_waiting, &WaitingState::showAbout);

    // Passing over the toolbar lifts the hold a cancelled Save As left.
    connect(m_toolbar, &Toolbar::hovered, this, [this] { m_documents->liftSaveHold(); });
    // Asking a question shuts the work area off; both the answer object and Documents can end the
    // wait.
    connect(m_assistant, &Assistant::questionAsked, m_waiting, &WaitingState::enter);
    m_answers = new QuestionAnswers(*m_assistant, this);
    connect(m_answers, &QuestionAnswers::waitingEnded, m_waiting, &WaitingState::leave);
    m_documents->addAnswers(*m_answers);
    // Yes or No to the delete question goes straight to the navigator.
    m_answers->add(Question::删除当前记录,
                   [navigator](bool yes) { navigator->deletionAnswered(yes); });

    // Maximised before the first arrangement, so regions are laid out for the final size.
    m_frame->startMaximised();
    ArrangeMainWindow();
    // Created last because it takes references to almost every other part, including the view
    // switch and answers.
    m_outputs = new ReportOutputs({.application = *m_application,
                                   .sources = *m_sources,
                                   .dialogs = *m_dialogs,
                                   .assistant = *m_assistant,
                                   .documents = *m_documents,
                                   .commands = *m_commands,
                                   .lifecycle = *m_lifecycle,
                                   .answers = *m_answers,
                                   .viewSwitch = *m_viewSwitch,
                                   .leftPane = *m_leftPane,
                                   .paneCommands = *m_paneCommands,
                                   .pagePresetMenu = *m_menus->pagePresetMenu,
                                   .applicationView = *view(1),
                                   .window = this,
                                   .viewShown = [this](int i) { return viewShown(i); },
                                   .arrange = [this] { ArrangeMainWindow(); }},
                                  this);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectDataEditView()
{
    m_scrolling->followForm(*m_dataEdit->form()->scrollArea);
    EditCommands *edit = m_dataEdit->editCommands();
    connect(m_commands, &Commands::editCommand, edit, &EditCommands::run);
    connect(edit, &EditCommands::undoAvailable, m_commands, &Commands::setUndoAvailable);
    connect(edit, &EditCommands::redoAvailable, m_commands, &Commands::setRedoAvailable);
    RecordNavigator *navigator = m_dataEdit->navigator();
    // Each clock tick rewrites the record position caption from the navigator's counter.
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
    // A settingsReady emitted after this connection fills the external programs from the settings.
    connect(m_lifecycle, &Lifecycle::settingsReady, m_externalPrograms,
            &ExternalPrograms::fillFromSettings);
    connect(m_commands, &Commands::sendReport, m_externalPrograms, &ExternalPrograms::sendReport);
    connect(m_commands, &Commands::helpRequested, m_externalPrograms, &ExternalPrograms::showHelp);
    connect(m_commands, &Commands::webSupportRequested, m_externalPrograms,
            &ExternalPrograms::openWebSite);

    const RecordForm *form = m_dataEdit->form();
    m_selectionTracking = new SelectionTracking(
        {.hasSelection = [form] { return form->hasShownSelection(); },
         .setCutCopyAvailable =
             [this](bool available) { m_commands->setCutCopyAvailable(available); }},
        this);
    // Selection changes inside each field editor's viewport update Cut and Copy.
    for (FieldEditor *editor : form->editors)
        m_selectionTracking->watch(editor->viewport());
    // The background, the views and the record form's own surface behind
    // its editors.
    for (QWidget *area :
         std::initializer_list<QWidget *>{m_background, view(0), view(1),
                                          form->scrollArea->viewport(), form->scrollArea->widget()})
        m_selectionTracking->watch(area);
    // The toolbar buttons are watched as well.
    for (int n = 0; n < Toolbar::ButtonCount; ++n)
        m_selectionTracking->watch(m_toolbar->button(n));
}

void MainWindow::makeApplicationView()
{
    DateTool *dateTool = m_dataEdit->dateTool();
    RecordNavigator *navigator = m_dataEdit->navigator();
    // The lambdas give the application view what it needs of the documents and the data-edit view
    // without holding them.
    m_application = new ApplicationView(
        view(1),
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
                 // No path gives an empty name. Otherwise the base name is used: "/a/张三.tvx" gives
                 // "张三".
                 return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
             },
         .workingCopyPath = [] { return Documents::workingCopyPath(); },
         .markModified = [this] { m_documents->markModified(); }},
        this);
    m_viewSwitch = new ViewSwitch({.editorWrites = m_editorWrites,
                                   .sources = *m_sources,
                                   .documents = *m_documents,
                                   .commands = *m_commands,
                                   .edit = *m_dataEdit,
                                   .reports = *reports(),
                                   .views = m_regions->views(),
                                   .buttons = m_regions->viewButtons(),
                                   .leftPane = *m_leftPane,
                                   .arrange = [this] { ArrangeMainWindow(); }},
                                  this);
    connect(m_commands, &Commands::viewRequested, m_viewSwitch, &ViewSwitch::switchTo);
    connect(m_commands, &Commands::builtInTemplateRequested, reports(), &ReportMaker::loadDefault);
    connect(m_commands, &Commands::browseTemplateRequested, m_paneCommands, &PaneCommands::run);
    // Report counters advance only while view 1 is shown.
    connect(m_lifecycle, &Lifecycle::countersTick, reports(), [this] {
        if (viewShown(1))
            reports()->clockTick();
    });
}

ReportMaker *MainWindow::reports() const
{
    return m_application->reports();
}

QFrame *MainWindow::workArea() const
{
    return m_regions->workArea();
}

QFrame *MainWindow::view(int i) const
{
    // Index 0 is the data-edit view, 1 the application view.
    return m_regions->views().at(i);
}

bool MainWindow::viewShown(int i) const
{
    return m_regions->viewShown(i);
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

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once shutdown has ended, the close is accepted without further steps.
    if (m_lifecycle->exitAllowed()) {
        event->accept();
        return;
    }
    // Otherwise the close is always refused here; the window closes later through orderlyShutdown.
    event->ignore();
    // Only a close from the window system checks the current person; a close() from the program's
    // own commands skips that check. A failed check ends the request.
    if (event->spontaneous() && !m_documents->validateRecord())
        return;
    m_lifecycle->closeRequested();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The frame takes the new size first, then the regions are laid out for it.
    m_frame->adoptWindowSize();
    ArrangeMainWindow();
}

void MainWindow::ArrangeMainWindow()
{
    m_regions->arrange();
}

FrameGeometry::ViewSize MainWindow::editViewSize() const
{
    // isHidden checks only the view's own flag, so the answer does not depend on the window being
    // shown yet.
    FrameGeometry::ViewSize size{.visible = !view(0)->isHidden()};
    // Before the data-edit view exists only visibility is known; width and height keep their
    // defaults.
    if (!m_dataEdit)
        return size;
    const RecordForm *form = m_dataEdit->form();
    const QWidget *page = form->scrollArea->widget();
    // Pixel sizes are scaled to twips. A page whose minimum width is 600 pixels reports 600 ×
    // Twips::PerPixel. The height adds the control bar to the page's preferred height.
    size.width = page->minimumSizeHint().width() * Twips::PerPixel;
    size.height = (form->controlBar->height() + page->sizeHint().height()) * Twips::PerPixel;
    return size;
}
