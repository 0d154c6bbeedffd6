#pragma once

#include "gui/commands/ImportResultWindow.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class DialogService;
class Documents;
class PaneCommands;
class RecordNavigator;
class RecordSources;
class QWidget;
class Speaker;

// The File menu's exchange with the national approval-form system: .lrmx
// files read into the open document as new persons at its end, and persons
// written out as .lrmx files into a folder. Each file is read and mapped
// whole before its person is written, in one step, so a bad file leaves the
// document as it was; the balloon sums up what came in, what failed and why,
// and what of a file found no field. After an import of several files the
// result window keeps that list on screen, with the report file to open.
class ExchangeCommands : public QObject
{
    Q_OBJECT
public:
    // What the commands use of the window; every one is required.
    struct Parts
    {
        Documents &documents;
        RecordSources &sources;
        RecordNavigator &navigator;
        Speaker &speaker;
        DialogService &dialogs;
        PaneCommands &paneCommands;
        // ValidateRecord: may the current person be left?
        std::function<bool()> validateRecord;
        // The data-edit view is the one shown, and showing it.
        std::function<bool()> editViewShown;
        std::function<void()> showEditView;
        // The working copy's file, every person of the document.
        std::function<QString()> workingCopyPath;
        // Paints the progress pane now: a long import does not return to
        // the event loop until it is done.
        std::function<void()> repaintProgress;
        // Opens a file as the desktop does; false when nothing could open it.
        std::function<bool(const QString &path)> openFile;
        // The owner of the import result window.
        QWidget *window;
    };

    ExchangeCommands(const Parts &parts, QObject *parent);

    // 导入任免审批表: the files chosen in the dialog.
    void importThroughDialog();
    // Reads the files into the open document, one new person each.
    void importFiles(const QStringList &paths);
    // 导出任免审批表: the current person or everyone, into a chosen folder.
    // A person without a 计算年龄时间 of their own has their ages counted
    // to cutOff.
    void exportThroughDialog(const QDate &cutOff);
    // Writes the current person (or every person) into folder; false when
    // nothing could be written.
    bool exportTo(const QString &folder, bool everyone, const QDate &cutOff);

    // The result window of the last import of several files while it is
    // open; nullptr otherwise.
    ImportResultWindow *resultWindow() const { return m_resultWindow; }
    // The report file beside the documents.
    static QString reportPath();

private:
    bool settleCurrentPerson();
    void showProgress(const QString &text, int done, int total);
    // Says heading and lines in the balloon; the whole of a long list, or of
    // any list when keepFile, goes to the report file, whose path is
    // returned ("" when it was not written).
    QString report(const QString &heading, const QStringList &lines, const QString &animation,
                   bool keepFile = false);
    void showResultWindow(const ImportResultWindow::Result &result);

    Parts m_parts;
    QPointer<ImportResultWindow> m_resultWindow;
    qint64 m_lastPaint = 0;
};
