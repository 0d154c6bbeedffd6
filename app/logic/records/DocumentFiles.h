#pragma once

#include <QString>

// File operations on documents and the working copies.
//
// Documents are SQLite files, and a copy of one is made through SQLite (the
// backup of its connection), never by copying bytes: a file this program
// or another has open may hold writes that only its connection or its
// journal knows. The copy is written beside its target, flushed to disk
// (unless it is a working copy, see Flush) and renamed over the target, so
// a failed copy leaves the target whole and no half file behind, and no
// journal is ever separated from its database.
namespace DocumentFiles {

// Why a copy failed.
struct CopyError
{
    enum Kind {
        None,
        // The source is no database (or a damaged one).
        NotADatabase,
        // The source cannot be read now: missing, locked, or its pending
        // writes cannot be committed.
        SourceUnreadable,
        // The target cannot be written: a folder, read-only, a full disk.
        TargetUnwritable,
    };
    Kind kind = None;
    QString text;
};

// Whether a copy is flushed to the disk before it takes its place. A
// document is. A copy whose source stays on the disk and that the program
// alone works on (the working copies) need not be: lost in a power cut,
// it is made again from its source, and the program's own writes into it
// flush it when they commit. Flushing costs a disk's seek and more, at
// every start and every open.
enum class Flush { ToDisk, Not };

// A copy written beside its target and not yet in its place. Discarded
// (deleted) unless installed.
class PendingCopy
{
public:
    PendingCopy() = default;
    PendingCopy(const QString &temporary, const QString &target, Flush flush = Flush::ToDisk)
        : m_temporary(temporary), m_target(target), m_flush(flush)
    {
    }
    ~PendingCopy() { discard(); }
    PendingCopy(PendingCopy &&other) noexcept;
    PendingCopy &operator=(PendingCopy &&other) noexcept;
    PendingCopy(const PendingCopy &) = delete;
    PendingCopy &operator=(const PendingCopy &) = delete;

    bool isValid() const { return !m_temporary.isEmpty(); }
    QString target() const { return m_target; }
    // Renames the copy over its target. False leaves the target as it was,
    // also while another connection holds a write transaction on it: its
    // journal is never taken from it.
    bool install(QString *error = nullptr);
    void discard();

private:
    QString m_temporary;
    QString m_target;
    Flush m_flush = Flush::ToDisk;
};

// Writes a complete copy of the database source beside target, flushed
// unless flush says not. On failure the result is invalid and error says
// why.
PendingCopy prepareCopy(const QString &source, const QString &target, CopyError *error = nullptr,
                        Flush flush = Flush::ToDisk);
// Replaces (or creates) target with a copy of source. Fails, leaving target
// untouched, when source cannot be read or target cannot be written (a
// read-only file or folder, a missing folder, a full disk).
bool replaceWithCopy(const QString &source, const QString &target, CopyError *error = nullptr);
// Makes a file of the program's own writable again; true when it is.
bool clearAttributes(const QString &path);
// Deletes a file; true when it is gone afterwards.
bool remove(const QString &path);
// Deletes a database file together with the journal files SQLite keeps
// beside it; true when all are gone.
bool removeDatabase(const QString &path);
// Deletes the hidden half copies (".<name>.zanthe-copy-XXXXXX") that a copy
// ended midway, by a kill or a power cut, left in folder; returns how many
// went. Hidden files of any other name are the user's and stay.
int sweepHalfCopies(const QString &folder);
// Two paths name the same file: spelled alike once made absolute and clean,
// or, for a file that exists, the same once links are followed.
bool samePath(const QString &a, const QString &b);

// A full disk on demand, for tests: the n-th copy written from now on fails
// after writing, as a full disk makes it fail (1: the next one). 0 turns it off.
void failWrite(int n);

} // namespace DocumentFiles
