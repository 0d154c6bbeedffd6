#pragma once

#include "gui/batch/BatchDialog.h"
#include "gui/pagesetup/ExportTarget.h"
#include "logic/pagesetup/PdfPaper.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DialogService;
class BatchProgress;
class RecordSources;
class ReportMaker;
class Speaker;
class OpenDocument;

// Batch output of the data-application view: the record tables of every
// person of the report (the filtered temporary copy), in order, each with
// one or two templates, as one PDF with a bookmark per person, as one PDF
// per person in a folder, or as one print job; or the roster of them all
// as one PDF or one print job; or the approval form of every person as a Word
// document in a folder, filled from the Word template. The report view
// control draws the pages one after another. The pieces are made beside the
// target and put in place only when all are done: cancelling, or a target
// that fails, leaves nothing behind. A person whose page cannot be made is
// named in the closing message and the others are still made; so is a person
// whose photo cannot be read, whose form is made without it.
class BatchOutput : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportMaker &reports;
        RecordSources &sources;
        DialogService &dialogs;
        Speaker &speaker;
        // The open document, which an export never overwrites.
        const OpenDocument &document;
        // Whether the data-application view is shown.
        std::function<bool()> applicationViewShown;
        // The window the dialogs belong to.
        QWidget *window;
        // Asks a question in the balloon with Yes and No; the answer comes
        // back through answer().
        std::function<void(const QString &key, const QString &text)> ask;
        // The data check's counts (错误, 提醒) for the report's persons, shown
        // in the dialog; nothing when they cannot be told. And the check
        // itself, opened from there.
        std::function<std::optional<std::pair<int, int>>()> findingCounts = [] {
            return std::optional<std::pair<int, int>>();
        };
        std::function<void()> openCheck = [] {};
    };
    using Kind = BatchDialog::Kind;

    BatchOutput(const Parts &parts, QObject *parent);
    ~BatchOutput() override;

    // Opens the dialog Form批量输出 with kind chosen; the output starts when
    // it is accepted.
    void start(Kind kind);

    // What is made, once chosen.
    struct Order
    {
        Kind kind = BatchDialog::OneFile;
        // Record-table template files, each person's pages in this order.
        QStringList templates;
        // Instead of record tables, the global table of all persons as one
        // whole, with the global-table template in force.
        bool roster = false;
        // The PDF file, or the folder; none for a print job.
        QString target;
        int copies = 1;
    };
    // Makes the output; finished follows.
    void run(const Order &order);
    void cancel();
    bool running() const { return m_run != nullptr; }
    // The answer to the question whether to replace the chosen PDF file:
    // Yes (0) makes the output, No (1) asks for another name.
    void answer(int button);

    BatchDialog *dialog() const { return m_dialog; }
    // The progress display Form批量输出进度, while the output runs.
    BatchProgress *progress() const;

signals:
    // done of total persons are finished (made or failed).
    void personDone(int done, int total);
    // The output is in place (ok), or nothing was made: cancelled, or the
    // target failed. Persons that failed do not make it false.
    void finished(bool ok);

private:
    struct Run;
    void chosen();
    // Asks for the PDF file of order and runs it, unless the replace
    // question is asked first.
    void chooseFile(const Order &order);
    void nextPage();
    // Fills the Word document of the run's person; personFinished follows.
    void wordPerson();
    // The run's person is made of parts: added to what is made, or failed.
    void added(const QList<QByteArray> &parts, bool withoutPhoto);
    void pageLoaded(bool ok);
    void pageDrawn(const QByteArray &pdf, const QString &failure);
    void personFailed(const QString &why);
    void personFinished();
    // Adds the pages made to the book; false when the run ended instead.
    bool bind();
    void complete();
    void printed(const QString &failure);
    void end(bool ok, const QString &text, const QString &animation);

    Parts m_parts;
    QPointer<BatchDialog> m_dialog;
    std::unique_ptr<Run> m_run;
    // The one PDF file, chosen as an export's.
    ExportTarget m_target;
};
