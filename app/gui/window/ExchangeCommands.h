#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DialogService;
class Documents;
class PaneCommands;
class RecordNavigator;
class RecordSources;
class Speaker;

// The File menu's exchange with the national approval-form system: .lrmx
// files read into the open document as new persons at its end, and persons
// written out as .lrmx files into a folder. Each file is read and mapped
// whole before its person is written, in one step, so a bad file leaves the
// document as it was; the balloon sums up what came in, what failed and why,
// and what of a file found no field.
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

private:
    bool settleCurrentPerson();
    void showProgress(const QString &text, int done, int total);
    void report(const QString &heading, const QStringList &lines, const QString &animation);

    Parts m_parts;
    qint64 m_lastPaint = 0;
};
