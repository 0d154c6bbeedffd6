#pragma once

#include "gui/pagesetup/ExportTarget.h"

#include <QObject>
#include <QString>
#include <functional>

class DialogService;
class PrintPlan;
class ReportPane;
class Speaker;
class OpenDocument;

// File menu "导出PDF文件": the report page shown in the data-application view
// written as a PDF file, its text kept as text (a roster whole, every person
// of the report on its pages, not only the page on show): on the preset's own paper
// when the page is set up as a preset, else on the paper the printout uses.
// It never writes over a document or the program's working files, and asks
// before it replaces any other file.
class PdfExport : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportPane &pane;
        DialogService &dialogs;
        Speaker &speaker;
        // The open document, which an export never overwrites.
        const OpenDocument &document;
        // Asks a question in the balloon with Yes and No; the answer comes
        // back through answer().
        std::function<void(const QString &key, const QString &text)> ask;
        // Whether a roster is on show.
        std::function<bool()> rosterShown;
        // Shows the roster with every person (false with failure set when it
        // cannot), and the page that was on show again after the export.
        std::function<bool(QString *failure)> showWholeRoster;
        std::function<void()> showPageAgain;
    };

    explicit PdfExport(const Parts &parts, QObject *parent = nullptr);

    // Asks for the file and writes it; the balloon says how it went.
    void run();
    // The answer to the question whether to replace the chosen file: Yes (0)
    // writes it, No (1) asks for another name.
    void answer(int button);

    // The plan the print program would make for the pane's report view
    // control, which must have been made.
    static PrintPlan planOf(ReportPane &pane);
    // A PDF file as the target of an export: the dialog titled title, the
    // replace question asked as question.
    static ExportTarget::Kind pdfTarget(const QString &title, const QString &question);

    inline static const QString Saved = QStringLiteral("已经把报表保存为PDF文件。");

signals:
    // The file was written (ok) or could not be, path left as it was. Not
    // sent while the replace question waits, nor when the dialog was
    // cancelled.
    void finished(bool ok);

private:
    // Needs the report view control.
    PrintPlan plan() const;
    void write(const QString &path);
    // Writes the page on show as path.
    void exportShown(const QString &path, const std::function<void()> &after);
    void failed(const QString &path, const QString &failure);

    Parts m_parts;
    ExportTarget m_target;
};
