#pragma once

#include <QObject>
#include <functional>

class ApplicationView;
class Assistant;
class BatchOutput;
class Commands;
class DataCheckController;
class DialogService;
class Documents;
class LeftPane;
class Lifecycle;
class PageSetupController;
class PaneCommands;
class PdfExport;
class PopupMenu;
class QuestionAnswers;
class QWidget;
class RecordSources;
class ReportMaker;
class ViewSwitch;
class WordExport;
class WorkbookExport;

// The ways a report leaves the program, each wired to its menu command, its
// button on the control bar and the balloon's questions: printing, page
// setup, PDF, Excel and Word files, the batch output, and the data check
// whose findings lead back into the record form.
class ReportOutputs : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ApplicationView &application;
        RecordSources &sources;
        DialogService &dialogs;
        Assistant &assistant;
        Documents &documents;
        Commands &commands;
        Lifecycle &lifecycle;
        QuestionAnswers &answers;
        ViewSwitch &viewSwitch;
        LeftPane &leftPane;
        PaneCommands &paneCommands;
        PopupMenu &pagePresetMenu;
        // Picture视图(1), which the report page sizes.
        QWidget &applicationView;
        // The main window: the dialogs' owner, and its screen's width.
        QWidget *window;
        // View i (0 data edit, 1 data application) is the one shown.
        std::function<bool(int)> viewShown;
        // Lays the window out again.
        std::function<void()> arrange;
    };

    explicit ReportOutputs(const Parts &parts, QObject *parent = nullptr);

    PageSetupController *pageSetup() const { return m_pageSetup; }
    PdfExport *pdfExport() const { return m_pdfExport; }
    WorkbookExport *workbookExport() const { return m_workbookExport; }
    WordExport *wordExport() const { return m_wordExport; }
    BatchOutput *batchOutput() const { return m_batchOutput; }
    DataCheckController *dataCheck() const { return m_dataCheck; }

private:
    ReportMaker &reports() const;
    void makePrinting();
    void makePageSetup();
    void makeFileExports();
    void makeDataCheck();
    void makeBatchOutput();
    void askInBalloon(const QString &key, const QString &text);

    Parts m_parts;
    PageSetupController *m_pageSetup = nullptr;
    PdfExport *m_pdfExport = nullptr;
    WorkbookExport *m_workbookExport = nullptr;
    WordExport *m_wordExport = nullptr;
    BatchOutput *m_batchOutput = nullptr;
    DataCheckController *m_dataCheck = nullptr;
};
