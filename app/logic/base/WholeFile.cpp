/*
 * Writes whole files so that the target holds either its old content or all the new bytes. Stream
 * opens a random ".part" file beside the target, exclusively and never through a link, gathers
 * bytes in a buffer, and on commit syncs it to disk and renames it over the target (Replace) or
 * onto a free name (New). Calls go open, then write any number of times, then commit; any failure
 * or the destructor removes the ".part" file. write and create wrap one Stream, and place moves a
 * file, copying through a Stream across file systems. Errors become messages through failure.
 */
#include "logic/base/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace WholeFile {

namespace {

// Names tried for the file beside the target before giving up: each is
// random, so only a folder crowded with them exhausts this.
constexpr int TemporaryNameTries = 100;
// Bytes gathered before they go to the file, and the pieces a copy reads.
constexpr qsizetype BufferSize = 1 << 16;

// Returns false so callers can return its result directly; error may be null.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool isLink(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Loops over partial writes and retries EINTR; a write of zero bytes is reported as ENOSPC so
// failure shows the disk-full message.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

// Renames from to to where nothing is at to, atomically where the file
// system allows it.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    // RENAME_NOREPLACE fails with EEXIST when anything is at to; EINVAL or ENOSYS mean the file
    // system or kernel lacks the flag.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that flag: a hard link fails on anything
    // already there, links included.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    // Without hard links either, the only guard left is checking that nothing is at to before a
    // plain rename.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    struct stat status;
    if (::lstat(to.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

// ENOSPC, EDQUOT and EEXIST get their own messages; any other number gives the system text in the
// local encoding.
QString failure(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return u"磁盘已满，没有空间写入文件。"_s;
    case EDQUOT:
        return u"磁盘配额已用完，没有空间写入文件。"_s;
    case EEXIST:
        return u"文件夹中已有同名的文件或链接。"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

// lstat, so a dangling link counts as taken.
bool taken(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString linkRefusal(const QString &path)
{
    if (!isLink(QFile::encodeName(path)))
        return QString();
    return u"“%1”是一个链接，不能写入：链接可能指向文档或文件夹以外的地方。请换一个文件名。"_s.arg(
        QFileInfo(path).fileName());
}

Stream::Stream(const QString &path) : m_target(QFile::encodeName(path)) {}

Stream::~Stream()
{
    discard();
}

bool Stream::open()
{
    if (const QString refused = linkRefusal(QFile::decodeName(m_target)); !refused.isEmpty())
        return fail(&m_error, refused);
    // O_EXCL makes an existing name fail with EEXIST, which tries another random name; any other
    // error stops at once, and after all tries errno is still EEXIST.
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        m_temporary = m_target + '.' +
                      QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".part";
        // Made for this write alone, never through a link.
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (m_fd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    // Cleared first so discard does not unlink a file this stream did not create.
    m_temporary.clear();
    return failed(errno);
}

bool Stream::write(const char *data, qsizetype size)
{
    // After a failure or a commit m_fd is -1, so later writes return false.
    if (m_fd < 0)
        return false;
    // Flushing first keeps byte order: with 60000 bytes buffered, 10000 more give 70000 > 65536,
    // so the 60000 go out before the 10000 are buffered.
    if (m_buffer.size() + size > BufferSize && !flush())
        return false;
    if (size > BufferSize)
        return writeAll(m_fd, data, size) || failed(errno);
    m_buffer.append(data, size);
    return true;
}

bool Stream::flush()
{
    const bool written = writeAll(m_fd, m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written || failed(errno);
}

bool Stream::commit(Placing placing)
{
    if (m_fd < 0 || !flush())
        return false;
    // A file that is replaced keeps who may read it.
    struct stat before;
    // Only a regular file passes its mode on; with a link or no file there the part file keeps
    // 0666 less the umask.
    if (placing == Replace && ::lstat(m_target.constData(), &before) == 0 &&
        S_ISREG(before.st_mode) && ::fchmod(m_fd, before.st_mode & 07777) != 0)
        return failed(errno);
    // Synced before the rename so the name never points at content still unwritten.
    if (::fsync(m_fd) != 0)
        return failed(errno);
    // m_fd is -1 before close, so a failed close does not make discard close it again; the part
    // file is still removed.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return failed(errno);
    // Replacing, a link put there meanwhile is replaced itself, never followed.
    const bool placed = placing == Replace
                            ? ::rename(m_temporary.constData(), m_target.constData()) == 0
                            : renameWithoutReplacing(m_temporary, m_target);
    if (!placed)
        return failed(errno);
    // Cleared so discard in the destructor does not unlink a new file under the old part name.
    m_temporary.clear();
    return true;
}

bool Stream::failed(int errorNumber)
{
    m_error = failure(errorNumber);
    discard();
    return false;
}

void Stream::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, QByteArray()).constData());
    m_buffer.clear();
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    Stream stream(path);
    if (stream.open() && stream.write(bytes.constData(), bytes.size()) &&
        stream.commit(Stream::Replace))
        return true;
    return fail(error, stream.error());
}

bool create(const QString &path, const QByteArray &bytes, QString *error)
{
    // Checked first for a plain EEXIST message; commit with New still refuses a name taken
    // meanwhile.
    if (taken(path))
        return fail(error, failure(EEXIST));
    Stream stream(path);
    if (stream.open() && stream.write(bytes.constData(), bytes.size()) &&
        stream.commit(Stream::New))
        return true;
    return fail(error, stream.error());
}

bool place(const QString &from, const QString &path, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    if (renameWithoutReplacing(source, QFile::encodeName(path)))
        return true;
    // EXDEV means the two paths are on different file systems, where only a copy can move the
    // file.
    if (errno != EXDEV)
        return fail(error, failure(errno));
    const int in = ::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return fail(error, failure(errno));
    Stream stream(path);
    bool copied = stream.open();
    QByteArray block(BufferSize, Qt::Uninitialized);
    while (copied) {
        const ssize_t got = ::read(in, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved before close, which may change errno.
            const int why = errno;
            ::close(in);
            return fail(error, failure(why));
        }
        if (got == 0)
            break;
        copied = stream.write(block.constData(), got);
    }
    ::close(in);
    // The source is unlinked only after the copy is committed; on failure the Stream destructor
    // removes the part file and the source stays.
    if (!copied || !stream.commit(Stream::New))
        return fail(error, stream.error());
    ::unlink(source.constData());
    return true;
}

} // namespace WholeFile
