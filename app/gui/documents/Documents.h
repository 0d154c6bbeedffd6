#pragma once

#include "gui/documents/RecentDocuments.h"
#include "gui/widgets/OpenDocument.h"
#include "logic/records/DocumentLock.h"
#include "logic/records/FileIdentity.h"
#include "logic/records/WorkingCopy.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class Assistant;
class DialogService;
class LeftPane;
class QuestionAnswers;
class RecordSources;
class EditorWrites;

// Documents and the working copy, as the user meets them: the questions,
// the file dialogs, the messages and the deferred actions. The program never
// edits a document file in place: New and every open copy the document to
// the working copy "\数据库.mdb" in the application directory and bind the
// data sources to it; saving copies the working copy back over the document
// file. The file steps themselves are WorkingCopy's; a step that fails is
// reported and leaves the user's work as it was.
class Documents : public QObject, public OpenDocument
{
    Q_OBJECT
public:
    Documents(EditorWrites &editorWrites, RecordSources &sources, Assistant &assistant,
              LeftPane &leftPane, DialogService &dialogs, std::function<bool()> validateRecord,
              QObject *parent = nullptr);

    // ValidateRecord: may the current person be left?
    bool validateRecord() const { return m_validateRecord(); }

    QString path() const override { return m_path; }
    // The document has changes not saved yet.
    bool modified() const { return m_modified; }
    void markModified() override { m_modified = true; }
    // The document counts as saved as it stands (it was just opened or made).
    void markUnmodified() { m_modified = false; }
    // No document is open: the last New or open failed.
    bool noDocument() const { return m_noDocument; }
    // A Save As was cancelled or failed: saves that would follow it hold
    // back until the user asks to save again.
    bool saveAborted() const { return m_saveAborted; }
    // The user asked to save again (or answered a question): the hold of a
    // cancelled Save As is lifted.
    void liftSaveHold() { m_saveAborted = false; }

    static QString workingCopyPath();
    static QString temporaryCopyPath();
    static QString unnamedPath();
    static QString blankPath();

    WorkingCopy &workingCopy() { return m_copy; }

    bool BindWorkingDatabase();
    // Binds the temporary copy, which the caller has just made
    // (WorkingCopy::makeTemporaryCopy).
    bool BindTemporaryDatabase();
    // A fresh temporary copy for the reports; says so when it cannot be made.
    bool makeTemporaryCopy();
    // False when a pending row could not be stored; detached all the same.
    bool detachAll();
    // The rescue of a working copy left by an improper shutdown: copied to
    // the unnamed document and opened from there. False when the copy could
    // not be made: the working copy is then opened where it is.
    bool rescue();

    // New: validates, asks about unsaved changes, then starts from the blank document.
    void newDocument();
    void openThroughDialog();
    void openRecent(int k);
    void openFile(const QString &path);
    // Toolbar button 2: validate, then save shortly after (the timer named
    // Timer保存).
    void saveCommand();
    // Saves as saveCommand does, then goes on with next once a save has
    // made the document unmodified; waitingStatus shows meanwhile. A
    // cancelled Save As calls next off.
    void saveThen(const QString &waitingStatus, std::function<void()> next);
    // A save is about to run, or an action waits for one.
    bool savePending() const;
    // An action waits for a save to finish.
    bool waitingForSave() const { return bool(m_afterSave); }
    void save();
    void saveAs();
    void overwriteAfterSaveAs();
    // Writes the current rows of the five data sources into the working
    // copy; false when one of them could not be written.
    bool storeAllRecords();
    // The open document becomes the newest of the recent documents.
    void rememberRecent();
    // The document is closed for good: its lock file goes.
    void releaseLock();
    RecentDocuments &recent() { return m_recent; }

    // The branches of the questions Documents asks.
    void addAnswers(QuestionAnswers &answers);

    // The answers that discard changes.
    void newWithoutSaving();
    void openWithoutSaving();
    void openGivenWithoutSaving();

    // The texts of the questions about unsaved changes.
    QString changesQuestion() const;
    // The document as the questions name it: "未命名" for a new document.
    QString shownName() const;
    QString changesQuestionDoubled() const;

signals:
    // The current person is to be loaded into the form.
    void currentRecordToLoad();
    // The working copy is bound, its persons 0 to lastPosition: the record
    // buttons (all enabled, then narrowed).
    void workingCopyBound(int lastPosition);
    // The temporary copy is bound, its persons 0 to lastPosition: the report
    // scroller buttons.
    void temporaryCopyBound(int lastPosition);
    // A document was opened or created: work area, toolbar, menus, view.
    void documentShown();
    // A cancelled Save As ends the waiting state.
    void waitingEnded();
    // The program state's text in the status row.
    void statusChanged(const QString &text);
    // The document's text in the status row; empty for a new document.
    void documentTextChanged(const QString &text);
    // The exit after a save: the orderly shutdown begins.
    void exitReady();
    // An exchange file (.lrmx) given to open: its person joins the open
    // document instead.
    void exchangeFileGiven(const QString &path);

private:
    void startFresh(bool raiseSaveAborted);
    bool openDialogAndOpen();
    // The open steps; false when they stopped to ask whether to open a
    // document another program has open (unless askIfHeld is false).
    bool openSteps(const QString &path, bool askIfHeld = true);
    // Copies the working copy over the document file, whatever happened to
    // the file since; a failure is said in the balloon.
    void saveOverDocument();
    // The document file is now what the program wrote or read: remembered,
    // and locked unless it is the unnamed document.
    void adopt(const QString &path, const FileIdentity &identity);
    void openFileNow(const QString &path);
    // Binds the working copy; on failure NoDocument, and the format message
    // when report is set.
    bool bindWorking(bool report);
    // After New or an open failed to replace the working copy: the document
    // that was open stays open under its path; message says what failed.
    void keepPrevious(const QString &previousPath, const QString &message);
    // The blank document cannot be used: no document, and New does not
    // start itself again.
    void blankUnusable();
    void reportSaveAsFailure();
    // A save made the document unmodified: the status says so and the
    // action that waited for it goes on.
    void saved();
    // Goes on with the action that waited for a save, once the save's own
    // steps have ended.
    void continueAfterSave();

    EditorWrites &m_editorWrites;
    QString m_path;
    bool m_modified = false;
    // The document a deferred open after a save opens.
    QString m_fileToOpen;
    bool m_noDocument = false;
    bool m_saveAborted = false;
    RecordSources &m_sources;
    Assistant &m_assistant;
    DialogService &m_dialogs;
    std::function<bool()> m_validateRecord;
    RecentDocuments m_recent;
    WorkingCopy m_copy;
    // The file chosen in the last Save As dialog, for the overwrite answer.
    QString m_chosenFile;
    // The document asked about because another program has it open.
    QString m_heldFile;
    // The document file as it was opened or last saved.
    KnownDocument m_known;
    DocumentLock m_lock;
    // Runs the save shortly after the command, so the command's own events end first.
    QTimer m_saveTimer{this};
    // What goes on after the next save.
    std::function<void()> m_afterSave;
};
