#pragma once

#include "gui/documents/DocumentSaving.h"
#include "gui/documents/OpenDocumentState.h"
#include "gui/documents/RecentDocuments.h"
#include "gui/widgets/OpenDocument.h"
#include "logic/records/WorkingCopy.h"

#include <QObject>
#include <QString>
#include <functional>

class Assistant;
class DialogService;
class LeftPane;
class QuestionAnswers;
class RecordSources;
class EditorWrites;

// Documents and the working copy, as the user meets them: New and open with
// their questions, the file dialogs and the messages, and the actions that
// wait for a save. The program never edits a document file in place: New and
// every open copy the document to the working copy "\数据库.mdb" in the
// application directory and bind the data sources to it; saving (the
// DocumentSaving it holds) copies the working copy back over the document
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

    QString path() const override { return m_state.path(); }
    // The document has changes not saved yet.
    bool modified() const { return m_state.modified(); }
    void markModified() override { m_state.setModified(true); }
    // The document counts as saved as it stands (it was just opened or made).
    void markUnmodified() { m_state.setModified(false); }
    // No document is open: the last New or open failed.
    bool noDocument() const { return m_noDocument; }
    // A Save As was cancelled or failed: saves that would follow it hold
    // back until the user asks to save again.
    bool saveAborted() const { return m_state.saveHeld(); }
    // The user asked to save again (or answered a question): the hold of a
    // cancelled Save As is lifted.
    void liftSaveHold() { m_state.liftSaveHold(); }

    static QString workingCopyPath() { return WorkingCopy::workingPath(); }
    static QString temporaryCopyPath() { return WorkingCopy::temporaryPath(); }
    static QString unnamedPath() { return WorkingCopy::unnamedPath(); }
    static QString blankPath() { return WorkingCopy::blankPath(); }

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
    // Save, Save As and what waits for a save.
    DocumentSaving &saving() { return m_saving; }
    // The open document becomes the newest of the recent documents.
    void rememberRecent();
    // The document is closed for good: its lock file goes.
    void releaseLock() { m_state.releaseLock(); }
    RecentDocuments &recent() { return m_recent; }

    // The branches of the questions Documents and its saving ask.
    void addAnswers(QuestionAnswers &answers);

    // Whether to save the changes before the document is left.
    QString changesQuestion() const;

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
    // The program state's text in the status row, also while and once saving.
    void statusChanged(const QString &text);
    // The document's text in the status row; empty for a new document.
    void documentTextChanged(const QString &text);
    // The exit after a save: the orderly shutdown begins.
    void exitReady();
    // An exchange file (.lrmx) given to open: its person joins the open
    // document instead.
    void exchangeFileGiven(const QString &path);

private:
    // The answers that discard changes.
    void newWithoutSaving();
    void openWithoutSaving();
    void openGivenWithoutSaving();
    void startFresh(bool raiseSaveAborted);
    bool openDialogAndOpen();
    // The open steps; false when they stopped to ask whether to open a
    // document another program has open (unless askIfHeld is false).
    bool openSteps(const QString &path, bool askIfHeld = true);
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

    OpenDocumentState m_state;
    // The document a deferred open after a save opens.
    QString m_fileToOpen;
    bool m_noDocument = false;
    Assistant &m_assistant;
    DialogService &m_dialogs;
    std::function<bool()> m_validateRecord;
    RecentDocuments m_recent;
    WorkingCopy m_copy;
    DocumentSaving m_saving;
    // The document asked about because another program has it open.
    QString m_heldFile;
};
