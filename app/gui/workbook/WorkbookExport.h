#pragma once

#include "gui/pagesetup/ExportTarget.h"
#include "gui/workbook/ColumnDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class DialogService;
class OpenDocument;
class ReportMaker;
class Speaker;
class QWidget;

// "导出Excel花名册": the report's persons, filtered and ordered as the view
// has them, written as an Excel workbook with the columns the clerk chooses.
// The target is handled as a PDF export's: ".xlsx" added, the documents and
// the working files refused, replacing asked in the balloon, and the file
// written whole or not at all.
class WorkbookExport : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportMaker &reports;
        DialogService &dialogs;
        Speaker &speaker;
        // The open document, which an export never overwrites.
        const OpenDocument &document;
        // The window the column dialog belongs to.
        QWidget *window;
        // Asks a question in the balloon with Yes and No; the answer comes
        // back through answer().
        std::function<void(const QString &key, const QString &text)> ask;
    };

    WorkbookExport(const Parts &parts, QObject *parent);

    // Opens the column dialog; the file is asked for once it is accepted.
    void start();
    // The answer to the question whether to replace the chosen file: Yes (0)
    // writes it, No (1) asks for another name.
    void answer(int button);

    ColumnDialog *dialog() const { return m_dialog; }

    inline static const QString Suffix = QStringLiteral("xlsx");
    inline static const QString Saved = QStringLiteral("已经把花名册保存为Excel文件。");

signals:
    // The file was written (ok) or could not be. Not sent while the replace
    // question waits, nor when a dialog was cancelled.
    void finished(bool ok);

private:
    void chooseFile();
    void write(const QString &path);

    Parts m_parts;
    QPointer<ColumnDialog> m_dialog;
    QStringList m_columns;
    ExportTarget m_target;
};
