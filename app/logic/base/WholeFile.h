#pragma once

#include <QByteArray>
#include <QString>

// Writing a file whole: the bytes go into a file of their own beside the
// target, which replaces the target only once every byte has reached the
// disk. A disk that fills up, a missing folder or a folder in the way leave
// the target as it was and no half file beside it.
//
// Every file the program makes in a folder or under a name the user chose
// goes through here, and no write follows a symbolic link: a folder shared
// with others may hold a link named like the file to be made, pointing at a
// document or somewhere outside the folder.
namespace WholeFile {

// Whether anything at all holds path: a file, a folder, or a symbolic link,
// also one that points nowhere.
bool taken(const QString &path);

// The message refusing path as a target because it is a symbolic link;
// empty when it is not one.
QString linkRefusal(const QString &path);

// Replaces (or creates) path with bytes. false when that could not be done,
// or path is a symbolic link; error then says why.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Makes path a new file holding bytes: written beside it into a file created
// for it alone, then put in place only where nothing (not even a link) is
// there. false when path is taken or the writing failed; error says why.
bool create(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Moves the finished file from to path, where nothing may be, never replacing
// what appeared there meanwhile. Across file systems the bytes are copied as
// create() writes them and from is removed once they are in place.
bool place(const QString &from, const QString &path, QString *error = nullptr);

// A file written whole in pieces, for writers that hand out their bytes as
// they make them: into a new file beside path, put in place by commit().
// Left uncommitted, nothing remains of it.
class Stream
{
public:
    enum Placing { Replace, New };
    explicit Stream(const QString &path);
    ~Stream();
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    // false when path is a link or no file could be made beside it.
    bool open();
    bool write(const char *data, qsizetype size);
    // Brings every byte to the disk and puts the file at path: over what is
    // there (never through a link) for Replace, only where nothing is for New.
    bool commit(Placing placing);
    // Why the last step failed.
    QString error() const { return m_error; }

private:
    bool flush();
    bool failed(int errorNumber);
    void discard();

    QByteArray m_target;
    QByteArray m_temporary;
    QByteArray m_buffer;
    QString m_error;
    int m_fd = -1;
};

// The words for a failed write: a full disk named as such, else the system's.
QString failure(int errorNumber);

} // namespace WholeFile
