#pragma once

#include <QObject>

class DialogService;
class QPageLayout;
class ReportPane;
class Speaker;
class PrintPlan;

// File menu "导出PDF文件": the report page shown in the data-application view
// written as a PDF file on the paper the printout uses, its text kept as text.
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

    // The paper of plan with the control's page inside the plan's margins.
    static QPageLayout pageLayout(const PrintPlan &plan);

    inline static const QString Saved = QStringLiteral("已经把报表保存为PDF文件。");

signals:
    // The file was written (ok) or could not be, path left as it was.
    void finished(bool ok);

private:
    Parts m_parts;
};
