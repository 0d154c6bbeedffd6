#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DialogService;
class PrintPlan;
class ReportPane;
class Speaker;
class OpenDocument;

// File menu "导出PDF文件": the report page shown in the data-application view
// written as a PDF file, its text kept as text: on the preset's own paper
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
    };

    explicit PdfExport(const Parts &parts, QObject *parent = nullptr);

    // Asks for the file and writes it; the balloon says how it went.
    void run();
    // The answer to the question whether to replace the chosen file: Yes (0)
    // writes it, No (1) asks for another name.
    void answer(int button);

    // The file a chosen name stands for: ".pdf" added to a name without
    // an extension.
    static QString withPdfSuffix(const QString &fileName);
    // The plan the print program would make for the pane's report view
    // control, which must have been made.
    static PrintPlan planOf(ReportPane &pane);
    // Why a PDF must not be written as path, or "" when it may: documents
    // (documentPath the open one) and the program's working files.
    static QString refusal(const QString &path, const QString &documentPath);
    // The same for an export of another kind: fileName with suffix ("docx")
    // added, and why a file called what ("Word文件") must not be written as
    // path. Files with suffix may be written in the application folder.
    static QString withSuffix(const QString &fileName, const QString &suffix);
    static QString refusal(const QString &path, const QString &documentPath, const QString &suffix,
                           const QString &what);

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

    Parts m_parts;
    // The file the replace question is about.
    QString m_waiting;
};
