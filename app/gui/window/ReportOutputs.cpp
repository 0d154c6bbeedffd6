/*
 * Builds the report output controllers around the application view's ReportMaker and connects each
 * to its menu command, its control-bar button and the balloon questions it may raise. Parts is
 * copied into m_parts; its references and functions are used long after construction, so what they
 * refer to must outlive this object. The batch output takes its finding counts from the data-check
 * controller and opens it through m_dataCheck. Commands that only make sense in the data
 * application view check viewShown(1) first.
 */
#include "gui/window/ReportOutputs.h"

#include "gui/application/ApplicationView.h"
#include "gui/application/DataCheckController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/application/StatisticsController.h"
#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/documents/Documents.h"
#include "gui/frame/LeftPane.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/Lifecycle.h"
#include "gui/word/WordExport.h"
#include "gui/workbook/WorkbookExport.h"
#include "logic/base/Names.h"

#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

ReportOutputs::ReportOutputs(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    // Both functions are called later without a check, so an empty one would fail only when a
    // command runs.
    Q_ASSERT(m_parts.viewShown && m_parts.arrange);
    makeDataCheck();
    makePageSetup();
    makeFileExports();
    makeBatchOutput();
    makePrinting();
}

ReportMaker &ReportOutputs::reports() const
{
    // Dereferenced without a check: the application view must already have made its ReportMaker
    // before this object is constructed, since every make step reaches it through here.
    return *m_parts.application.reports();
}

void ReportOutputs::askInBalloon(const QString &key, const QString &text)
{
    // Shared as the ask function of the file exports and the batch output, so each of their
    // questions appears in the one assistant balloon.
    m_parts.assistant.ask(key, text);
}

void ReportOutputs::makePrinting()
{
    // The report on show is printed by the print program the report view
    // control starts; in 数据编辑 there is no report to print.
    connect(&m_parts.commands, &Commands::printRequested, this, [this] {
        // View 1 is the data application view; in data edit there is no report, and the request is
        // dropped.
        if (!m_parts.viewShown(1))
            return;
        // When the pane has no report view, nothing is printed and no message is given.
        if (ReportView *view = reports().pane()->lumeth())
            view->print();
    });
    // The lambdas capture the Assistant itself rather than this, so they do not go through m_parts
    // when they run.
    Assistant &assistant = m_parts.assistant;
    connect(reports().pane(), &ReportPane::printFailed, this, [&assistant](const QString &reason) {
        assistant.say(u"打印没有完成："_s + reason, Animation::惊叹);
    });
    connect(reports().pane(), &ReportPane::viewUnavailable, this,
            [&assistant](const QString &message) { assistant.say(message, Animation::惊叹); });
}

void ReportOutputs::makePageSetup()
{
    m_pageSetup = new PageSetupController(
        {.pane = *reports().pane(),
         .view = m_parts.applicationView,
         .presetMenu = m_parts.pagePresetMenu,
         .paneCommands = m_parts.paneCommands,
         .leftPane = m_parts.leftPane,
         .speaker = m_parts.assistant,
         .workAreaWidth =
             [window = m_parts.window] {
                 // The window may not be on any screen yet, and the width is then 0. Otherwise the
                 // available width in pixels is converted, e.g. 1920 pixels becomes 1920 ×
                 // Twips::PerPixel twips.
                 const QScreen *screen = window->screen();
                 return screen ? double(screen->availableGeometry().width() * Twips::PerPixel)
                               : 0.0;
             },
         .arrange = m_parts.arrange},
        this);
    // startUp runs at once. The shift boxes are filled only when Lifecycle reports that the
    // settings are ready, and the preset menu applies presets from then on.
    m_pageSetup->startUp();
    connect(&m_parts.lifecycle, &Lifecycle::settingsReady, m_pageSetup,
            &PageSetupController::fillShiftBoxes);
    connect(&m_parts.commands, &Commands::pagePresetRequested, m_pageSetup,
            &PageSetupController::applyPreset);
}

void ReportOutputs::makeFileExports()
{
    // One ask function serves the PDF, Excel and Word exports.
    const auto ask = [this](const QString &key, const QString &text) { askInBalloon(key, text); };
    Commands &commands = m_parts.commands;
    QuestionAnswers &answers = m_parts.answers;
    ReportPane *pane = reports().pane();

    m_pdfExport = new PdfExport(
        {.pane = *pane,
         .dialogs = m_parts.dialogs,
         .speaker = m_parts.assistant,
         .document = m_parts.documents,
         .ask = ask,
         .rosterShown = [this] { return !reports().recordPaneShown(); },
         .showWholeRoster = [this](QString *failure) { return reports().showWholeRoster(failure); },
         .showPageAgain = [this] { reports().showPageAgain(); }},
        this);
    connect(&commands, &Commands::exportPdfRequested, m_pdfExport, &PdfExport::run);
    // The balloon's yes becomes answer 0 and no becomes answer 1; the Excel, Word and batch
    // questions below keep the same mapping.
    answers.add(Question::导出PDF覆盖文件, [this](bool yes) { m_pdfExport->answer(yes ? 0 : 1); });

    m_workbookExport = new WorkbookExport({.reports = reports(),
                                           .dialogs = m_parts.dialogs,
                                           .speaker = m_parts.assistant,
                                           .document = m_parts.documents,
                                           .window = m_parts.window,
                                           .ask = ask},
                                          this);
    answers.add(Question::导出Excel覆盖文件,
                [this](bool yes) { m_workbookExport->answer(yes ? 0 : 1); });
    connect(&commands, &Commands::exportWorkbookRequested, m_workbookExport,
            &WorkbookExport::start);
    // The menu command and the control-bar button start the same export.
    connect(pane->workbookButton, &FlatButton::Click, m_workbookExport, &WorkbookExport::start);

    m_wordExport = new WordExport({.reports = reports(),
                                   .sources = m_parts.sources,
                                   .dialogs = m_parts.dialogs,
                                   .speaker = m_parts.assistant,
                                   .document = m_parts.documents,
                                   .ask = ask},
                                  this);
    connect(&commands, &Commands::exportWordRequested, m_wordExport, &WordExport::run);
    connect(pane->wordButton, &FlatButton::Click, m_wordExport, &WordExport::run);
    answers.add(Question::导出Word覆盖文件,
                [this](bool yes) { m_wordExport->answer(yes ? 0 : 1); });

    StatisticsController *statistics = m_parts.application.statistics();
    connect(&commands, &Commands::statisticsRequested, statistics, [this, statistics] {
        // Statistics are toggled only while the application view is shown.
        if (m_parts.viewShown(1))
            statistics->turn();
    });
    // Each time Documents binds a new temporary copy, the statistics rebind their persons to it.
    connect(&m_parts.documents, &Documents::temporaryCopyBound, statistics,
            &StatisticsController::personsRebound);
}

void ReportOutputs::makeBatchOutput()
{
    m_batchOutput = new BatchOutput(
        {.reports = reports(),
         .sources = m_parts.sources,
         .dialogs = m_parts.dialogs,
         .speaker = m_parts.assistant,
         .document = m_parts.documents,
         .applicationViewShown = [this] { return m_parts.viewShown(1); },
         .window = m_parts.window,
         .ask = [this](const QString &key, const QString &text) { askInBalloon(key, text); },
         .findingCounts =
             [this] {
                 // A check with no result gives nullopt; otherwise its counts are passed as a
                 // pair, e.g. 3 errors and 2 notices become (3, 2).
                 const auto result = m_dataCheck->checkReport(nullptr);
                 return result ? std::optional(std::pair(result->errors, result->notices))
                               : std::nullopt;
             },
         .openCheck = [this] { m_dataCheck->run(); }},
        this);
    m_parts.answers.add(Question::批量导出PDF覆盖文件,
                        [this](bool yes) { m_batchOutput->answer(yes ? 0 : 1); });
    // The menu passes the kind as an int, which is cast to BatchDialog::Kind; the control-bar
    // button always asks for OneFile.
    connect(&m_parts.commands, &Commands::batchOutputRequested, m_batchOutput,
            [this](int kind) { m_batchOutput->start(BatchDialog::Kind(kind)); });
    connect(reports().pane()->batchButton, &FlatButton::Click, m_batchOutput,
            [this] { m_batchOutput->start(BatchDialog::OneFile); });
}

void ReportOutputs::makeDataCheck()
{
    m_dataCheck = new DataCheckController(
        {.reports = reports(),
         .speaker = m_parts.assistant,
         .showApplicationView =
             [this] {
                 // The view is switched only when needed. Its state is then read again, so the
                 // controller receives false if the switch did not take place.
                 if (!m_parts.viewShown(1))
                     m_parts.viewSwitch.switchTo(1);
                 return m_parts.viewShown(1);
             },
         .documentPath = [] { return Documents::workingCopyPath(); },
         .reportPath = [] { return Documents::temporaryCopyPath(); },
         .goToItem =
             [this](int position, int editor) {
                 // showItem fails when the finding's person is no longer in the document; the
                 // person is then asked to run the check again.
                 if (!m_parts.viewSwitch.showItem(position, editor))
                     m_parts.assistant.say(u"这一条所说的人员已不在文档中，请重新进行信息校核。"_s,
                                           Animation::注意);
             }},
        this);
    connect(&m_parts.commands, &Commands::dataCheckRequested, m_dataCheck,
            &DataCheckController::run);
    connect(reports().pane()->checkButton, &FlatButton::Click, m_dataCheck,
            &DataCheckController::run);
    // Links followed in the report pane lead to the data check, which turns them into a place in
    // the record form.
    connect(reports().pane(), &ReportPane::linkFollowed, m_dataCheck, &DataCheckController::follow);
}
