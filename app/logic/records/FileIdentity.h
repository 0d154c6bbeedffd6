#pragma once

#include <QString>
#include <QtGlobal>

// One state of a document file, as the program saw it when it opened or last
// saved it. Another program that saves the document replaces the file (a new
// inode) or writes it in place (a new size, modification time or SQLite change
// counter); any of these makes the identity differ. A copy that keeps size
// and time, as some copy tools do, still shows in SQLite's change counter.
class FileIdentity
{
public:
    // The identity of path now; one that does not exist when path is no file.
    static FileIdentity of(const QString &path);

    bool exists() const { return m_exists; }
    bool operator==(const FileIdentity &other) const = default;

private:
    bool m_exists = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = -1;
    qint64 m_modifiedSeconds = 0;
    qint64 m_modifiedNanoseconds = 0;
    // Bytes 24 to 27 of the database header, which every committed write
    // changes; 0 for a file too short to hold a header.
    quint32 m_changeCounter = 0;
};

// The document the working copy came from, and its file as it was then.
struct KnownDocument
{
    QString path;
    FileIdentity identity;
    // Remembers documentPath as it is now.
    void remember(const QString &documentPath);
    // path has been replaced or written since it was remembered; a path
    // other than the remembered one counts as changed.
    bool changedSince(const QString &documentPath) const;
};
