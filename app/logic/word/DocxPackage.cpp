/*
 * Reads and rebuilds a Word package held wholly in memory through libzip. Each operation reopens
 * an archive over the package's bytes with openArchive, which keeps its own reference to the
 * buffer source. part reads one entry from that archive. with adds entries and closes the archive
 * so that libzip writes the new archive into the source, then reads it back with sourceBytes. The
 * package's bytes are never changed, so one package can give any number of parts and copies.
 */
#include "logic/word/DocxPackage.h"

#include <zip.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ArchiveCloser
{
    // zip_discard frees an archive without writing anything back to its source.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct SourceFreer
{
    // zip_source_free drops one reference; the source is freed when none remain.
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

QString describe(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// The archive over a buffer source of bytes, which must outlive it; the
// source is kept after the archive is closed, to read what it wrote.
Archive openArchive(const QByteArray &bytes, Source *keep, QString *error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    Source source(
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &failure));
    if (!source) {
        *error = describe(&failure);
        zip_error_fini(&failure);
        return nullptr;
    }
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a damaged archive fails here
    // rather than on a later read.
    Archive archive(zip_open_from_source(source.get(), ZIP_CHECKCONS, &failure));
    if (!archive) {
        *error = describe(&failure);
        zip_error_fini(&failure);
        return nullptr;
    }
    // The archive owns the source now; a kept reference outlives it.
    zip_source_keep(source.get());
    *keep = std::move(source);
    return archive;
}

// What a source holds, once an archive has been written into it.
QByteArray sourceBytes(zip_source_t *source, QString *error)
{
    if (zip_source_open(source) < 0) {
        *error = describe(zip_source_error(source));
        return {};
    }
    QByteArray bytes;
    // Reads 64 KiB at a time until zip_source_read gives 0; on a negative count the partial bytes
    // are cleared, so a failure returns an empty array.
    char chunk[65536];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
        if (got < 0) {
            *error = describe(zip_source_error(source));
            bytes.clear();
            break;
        }
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    zip_source_close(source);
    return bytes;
}

} // namespace

// The archive only checks that the bytes are a zip; the package keeps the bytes alone, which part
// and with reopen on each call.
std::optional<DocxPackage> DocxPackage::open(const QByteArray &bytes, QString *error)
{
    Source source;
    if (!openArchive(bytes, &source, error))
        return std::nullopt;
    return DocxPackage(bytes);
}

std::optional<QByteArray> DocxPackage::part(const QString &name, QString *error) const
{
    Source source;
    const Archive archive = openArchive(m_bytes, &source, error);
    if (!archive)
        return std::nullopt;
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive.get(), utf8.constData(), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        *error = u"没有“%1”部分"_s.arg(name);
        return std::nullopt;
    }
    // The size is checked before a buffer of that size is allocated.
    if (stat.size > zip_uint64_t(LargestPart)) {
        *error = u"“%1”部分过大"_s.arg(name);
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen_index(archive.get(), stat.index, 0);
    if (!file) {
        *error = describe(zip_get_error(archive.get()));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
    // A short read fails the whole part instead of returning truncated bytes.
    if (got != zip_int64_t(stat.size)) {
        *error = describe(zip_file_get_error(file));
        zip_fclose(file);
        return std::nullopt;
    }
    zip_fclose(file);
    return bytes;
}

QByteArray DocxPackage::with(const Parts &parts, QString *error) const
{
    // libzip writes the changed archive into buffers of its own behind the
    // source, leaving the package's bytes as they are.
    Source source;
    Archive archive = openArchive(m_bytes, &source, error);
    if (!archive)
        return {};
    // Each buffer source borrows its part's bytes without copying, so parts must outlive
    // zip_close; ZIP_FL_OVERWRITE replaces an entry of the same name.
    for (const auto &[name, bytes] : parts) {
        zip_source_t *data =
            zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!data || zip_file_add(archive.get(), name.toUtf8().constData(), data,
                                  ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            *error = describe(zip_get_error(archive.get()));
            zip_source_free(data);
            return {};
        }
    }
    // On failure the archive stays open and the Archive deleter discards it.
    if (zip_close(archive.get()) < 0) {
        *error = describe(zip_get_error(archive.get()));
        return {};
    }
    // Closed: nothing is left to discard.
    (void)archive.release();
    // The reference openArchive kept now holds the written archive.
    return sourceBytes(source.get(), error);
}
