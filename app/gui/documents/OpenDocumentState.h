#pragma once

#include "logic/records/DocumentLock.h"
#include "logic/records/FileIdentity.h"

#include <QString>

// The document open in the window as opening and saving both change it: its
// file, whether it has changes not saved yet, the hold of a cancelled Save
// As, and the file as the program last read or wrote it, with its lock.
// Documents owns it and lends it to DocumentSaving.
class OpenDocumentState
{
public:
    // The document file; the unnamed document's file for a new document.
    QString path() const { return m_path; }
    // The document goes by path without its file being read or written now:
    // a step that failed keeps the document that was open.
    void setPath(const QString &path) { m_path = path; }
    // The document has changes not saved yet.
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // A Save As was cancelled or failed: saves that would follow it hold
    // back until the user asks to save again.
    bool saveHeld() const { return m_saveHeld; }
    void holdSaves() { m_saveHeld = true; }
    void liftSaveHold() { m_saveHeld = false; }

    // The file at path is now what the program read or wrote: it becomes the
    // document's file, remembered as it is now, and locked unless it is the
    // unnamed document.
    void adopt(const QString &path, const FileIdentity &identity);
    // Another program saved the document file since it was adopted.
    bool changedByOthers() const { return m_known.changedSince(m_path); }
    // The document is closed for good: its lock file goes.
    void releaseLock() { m_lock.release(); }

private:
    QString m_path;
    bool m_modified = false;
    bool m_saveHeld = false;
    // The document file as it was opened or last saved.
    KnownDocument m_known;
    DocumentLock m_lock;
};
