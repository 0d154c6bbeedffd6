#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class Assistant;
class DialogService;
class LeftPane;
class RecordSources;
struct ProgramState;

// Documents and the working copy. The program never edits a document file in
// place: New and every open copy the document to the working copy
// "\数据库.mdb" in the application directory and bind the data sources to
// it; saving copies the working copy back over the document file.
class Documents : public QObject
{
    Q_OBJECT
public:
    // What the other areas do when a document comes or goes. The window sets
    // every one of them before the first event; an unset hook fails loudly.
    struct Hooks
    {
        // ValidateRecord: may the current person be left?
        std::function<bool()> validateRecord;
        std::function<void()> loadCurrentRecord;
        // The record buttons after a binding (all enabled, then narrowed).
        std::function<void()> recordButtonsBound;
        // A document was opened or created: work area, toolbar, menus, view.
        std::function<void()> documentShown;
        // The report scroller buttons after binding the temporary copy; the
        // data-application view sets it once it exists.
        std::function<void()> reportButtonsBound = [] {};
        std::function<void()> leaveWaiting;
        std::function<void(const QString &)> setStatus;
        std::function<void(const QString &)> setDocumentField;
        // The exit after a save: the orderly shutdown begins.
        std::function<void()> startShutdown;
    };

    Documents(ProgramState &state, RecordSources &sources, Assistant &assistant, LeftPane &leftPane,
              DialogService &dialogs, QObject *parent = nullptr);

    Hooks hooks;

    static QString workingCopyPath();
    static QString temporaryCopyPath();
    static QString unnamedPath();
    static QString blankPath();

    bool BindWorkingDatabase();
    bool BindTemporaryDatabase();
    void detachAll();

    // New: validates, asks about unsaved changes, then starts from the blank document.
    void newDocument();
    void openThroughDialog();
    void openRecent(int k);
    void 打开指定文件(const QString &path);
    // Toolbar button 2: validate, then save shortly after (Timer保存).
    void saveCommand();
    void 保存();
    void 另存为();
    void overwriteAfterSaveAs();
    void 保存刷新();
    void 记录最近文档();
    // Relabels the recent-document labels from the settings.
    void showRecentLabels();

    // An answer button was pressed (0 Yes, 1 No): the branch of the pending question.
    void answer(int button);

    // The answers that discard changes.
    void newWithoutSaving();
    void openWithoutSaving();
    void openGivenWithoutSaving();

    QTimer Timer保存;
    QTimer Timer准备新建;
    QTimer Timer准备打开文件;
    QTimer Timer准备打开指定文件;
    QTimer Timer准备退出;
    void arm(QTimer &timer);

    // The texts of the questions about unsaved changes.
    QString changesQuestion() const;
    QString changesQuestionDoubled() const;

private:
    void startFresh(bool raiseSaveAborted);
    bool openDialogAndOpen();
    void openSteps(const QString &path);
    void 打开指定文件From(const QString &path);
    bool copyWorkingCopyTo(const QString &target);
    void reportSaveAsFailure();
    void deferredTick(QTimer &timer, const QString &status, const std::function<void()> &action);

    ProgramState &m_state;
    RecordSources &m_sources;
    Assistant &m_assistant;
    LeftPane &m_leftPane;
    DialogService &m_dialogs;
    // The file chosen in the last Save As dialog, for the overwrite answer.
    QString m_chosenFile;
};
