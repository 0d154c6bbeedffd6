#pragma once

#include <QObject>

class DialogService;
class PrintPlan;
class ReportPane;
class Speaker;

// File menu "导出PDF文件": the report page shown in the data-application view
// written as a PDF file, its text kept as text: on the preset's own paper
// when the page is set up as a preset, else on the paper the printout uses.
class PdfExport : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportPane &pane;
        DialogService &dialogs;
        Speaker &speaker;
    };

    explicit PdfExport(const Parts &parts, QObject *parent = nullptr);

    // Asks for the file and writes it; the balloon says how it went.
    void run();

    inline static const QString Saved = QStringLiteral("已经把报表保存为PDF文件。");

signals:
    // The file was written (ok) or could not be, path left as it was. Not
    // sent when the dialog was cancelled.
    void finished(bool ok);

private:
    // Needs the report view control.
    PrintPlan plan() const;

    Parts m_parts;
};
