#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Who has a document open. Opening a document puts a small lock file beside
// it, made exclusively, that names the user, the computer, the process and
// the time; closing removes it. Another program, on this computer or another
// one reaching the same shared folder, reads it before it opens the document.
//
// A lock whose process is gone from this computer was left by a program that
// was killed, and is taken over; so is anything at the lock's place that is
// not a plain file (a link, also one pointing nowhere, a pipe, a device),
// which is never read or written through. Of programs taking over one lock
// at once, exactly one gets it. A folder the lock file cannot be written to
// (a read-only share, a CD) does not keep the document from being opened: it
// is open without a lock.
class DocumentLock
{
public:
    struct Holder
    {
        QString user;
        QString host;
        qint64 pid = 0;
        QDateTime since;
    };

    DocumentLock() = default;
    ~DocumentLock() { release(); }
    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;

    // The lock file of document: hidden, beside it.
    static QString lockPath(const QString &document);
    // The live program, other than this one, that has document open; none
    // when there is no lock, the lock is this program's own, or its process
    // is gone from this computer.
    static std::optional<Holder> otherHolder(const QString &document);
    // This program as a lock names it.
    static Holder self();

    // Takes the lock of document, letting go of the one held before. False
    // when another live program holds it or its folder cannot be written;
    // the document is then open without a lock of this program's.
    bool take(const QString &document);
    // Removes the lock file, if it is still this program's.
    void release();
    // The lock file this program holds; empty when none.
    QString lockFile() const { return m_lockFile; }

private:
    static std::optional<Holder> read(const QString &lockFile);
    static bool isSelf(const Holder &holder);
    static bool isStale(const Holder &holder);

    QString m_lockFile;
};
