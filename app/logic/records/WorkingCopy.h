#pragma once

#include "logic/records/DocumentFiles.h"

#include <QString>

class RecordSources;

// The working copy's file steps, without questions or messages: the fixed
// files of the application directory, copying a document in, binding the
// data sources, the rescue after an improper shutdown, saving back, the
// temporary copy for reports and the clearing at shutdown.
//
// Every step says whether it worked, and a step that fails leaves the files
// as they were: a copy is written beside its target and only then put in
// its place.
class WorkingCopy
{
public:
    explicit WorkingCopy(RecordSources &sources);

    // "数据库.mdb": the only file the data sources edit.
    static QString workingPath();
    // "数据库.tmp": the copy the reports bind and the filters thin out.
    static QString temporaryPath();
    // "未命名.tvx": the unnamed document.
    static QString unnamedPath();
    // "数据库.sys": the blank document New starts from.
    static QString blankPath();

    // Why the last step failed; empty after a step that worked.
    QString lastError() const { return m_error.text; }
    // What kind of copy failure ended the last step.
    DocumentFiles::CopyError::Kind lastFailure() const { return m_error.kind; }

    // Detaches the data sources, the round done twice. False when a
    // pending row could not be stored; the sources let go of the file anyway.
    bool detach();
    // The data sources are bound to the working copy.
    bool bound() const;
    // The working copy is there before any document was opened: the last run
    // did not end through the orderly shutdown.
    static bool leftOver();

    // New: the blank document becomes the unnamed document and the working
    // copy. Both are written before either is replaced, so a failure leaves
    // both as they were and the data sources as they were.
    bool startFromBlank();
    // Open: the document becomes the working copy. A document that cannot be
    // read leaves the data sources and the old working copy as they were.
    bool copyIn(const QString &document);
    // Binds the data sources to the working copy, ending on the first person.
    bool bind();
    // Rescue: the left-over working copy is copied to the unnamed document.
    // On failure both files stay as they were, so the rescued work is still
    // in the working copy.
    bool rescue();
    // Save: commits the working copy and copies it over target (creating it
    // if need be). Fails when the working copy's writes cannot be committed
    // or target cannot be written; target is then untouched. The program's
    // own working and temporary copies are no place to save a document.
    bool saveTo(const QString &target);
    // The temporary copy: a copy of the working copy as it is now.
    bool makeTemporaryCopy();
    // Binds the data sources to the temporary copy.
    bool bindTemporary();
    // Shutdown: detaches and deletes the working and temporary copies (with
    // any journal beside them). False when something is left.
    bool clear();

    // Position of the last person after the last binding.
    int lastPosition() const;

private:
    bool fail(DocumentFiles::CopyError::Kind kind, const QString &why);
    bool succeed();
    // Puts prepared copies in place, detaching first; a rename that fails
    // stops the rest.
    bool install(std::initializer_list<DocumentFiles::PendingCopy *> copies);

    RecordSources &m_sources;
    DocumentFiles::CopyError m_error;
};
