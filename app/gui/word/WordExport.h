#pragma once

#include "gui/pagesetup/ExportTarget.h"

#include <QObject>
#include <QString>
#include <functional>

class DialogService;
class OpenDocument;
class RecordSources;
class ReportMaker;
class Speaker;

// File menu and control bar "导出Word文件": the approval form of the person
// the data-application view shows, filled from the Word template in the
// application folder and written whole as a .docx file. Like the PDF export
// it never writes over a document or the program's working files, and asks
// before it replaces any other file.
class WordExport : public QObject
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
        // Asks a question in the balloon with Yes and No; the answer comes
        // back through answer().
        std::function<void(const QString &key, const QString &text)> ask;
    };

    explicit WordExport(const Parts &parts, QObject *parent = nullptr);

    // Asks for the file and writes it; the balloon says how it went.
    void run();
    // The answer to the question whether to replace the chosen file: Yes (0)
    // writes it, No (1) asks for another name.
    void answer(int button);

    inline static const QString Suffix = QStringLiteral("docx");
    inline static const QString What = QStringLiteral("Word");

signals:
    // The file was written (ok) or could not be, path left as it was. Not
    // sent while the replace question waits, nor when the dialog was
    // cancelled.
    void finished(bool ok);

private:
    void write(const QString &path);
    void fail(const QString &text);

    Parts m_parts;
    ExportTarget m_target;
};
