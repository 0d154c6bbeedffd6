#include "logic/batch/BatchRun.h"

#include "logic/base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The pieces' folder beside the target: hidden, and gone with the run.
const QString PiecesPattern = u".批量输出-XXXXXX"_s;
// Names tried for a person's file when each in turn is taken meanwhile.
constexpr int PlaceTries = 100;
const QString PrintFileName = u"批量打印.pdf"_s;

// A page kept beside the target while the book is made: it takes the room
// on the disk that the book will need, so a full disk shows while the pages
// are made rather than after. Removed with the run, so it is not flushed to
// the disk on its own.
bool writePiece(const QString &path, const QByteArray &pdf, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush())
        return true;
    // The file system's own words for a full disk are easily missed.
    *error = file.error() == QFileDevice::ResourceError ? WholeFile::failure(ENOSPC)
                                                        : file.errorString();
    file.close();
    file.remove();
    return false;
}

} // namespace

BatchRun::BatchRun(Output output, QLatin1StringView suffix) : m_output(output), m_suffix(suffix) {}

BatchRun::~BatchRun() = default;

bool BatchRun::open(const QString &folder, QString *error)
{
    m_pieces = std::make_unique<QTemporaryDir>(QDir(folder).filePath(PiecesPattern));
    if (m_pieces->isValid())
        return true;
    *error = m_pieces->errorString();
    m_pieces.reset();
    return false;
}

QString BatchRun::title(int person, const QString &name)
{
    return name.isEmpty() ? u"第%1人"_s.arg(person + 1) : name;
}

BatchRun::Added BatchRun::add(int person, const QString &name, const QList<QByteArray> &parts,
                              bool withoutPhoto, QString *error)
{
    Q_ASSERT(m_pieces && !parts.isEmpty());
    const QString titled = title(person, name);
    if (m_output == Output::Files) {
        // A person's file is final once it is put in place: every side in
        // one, on the disk.
        const QByteArray joined = parts.size() == 1 ? parts.first() : PdfBook::join(parts, error);
        if (joined.isEmpty())
            return Added::PersonFailed;
        const QString piece = m_pieces->filePath(QString::number(person + 1) + m_suffix);
        if (!WholeFile::write(piece, joined, error))
            return Added::RunFailed;
        m_made.append({piece, titled});
    } else {
        for (qsizetype k = 0; k < parts.size(); ++k) {
            const QString piece = m_pieces->filePath(u"%1-%2.pdf"_s.arg(person + 1).arg(k + 1));
            if (!writePiece(piece, parts.at(k), error))
                return Added::RunFailed;
            m_unbound.append({parts.at(k), k == 0 ? titled : QString()});
        }
    }
    ++m_persons;
    m_pages += int(parts.size());
    if (withoutPhoto)
        m_withoutPhoto << titled;
    return Added::Yes;
}

void BatchRun::fail(int person, const QString &name, const QString &why)
{
    const QString who =
        name.isEmpty() ? title(person, name) : u"%1（第%2人）"_s.arg(name).arg(person + 1);
    m_failures << u"%1：%2"_s.arg(who, why);
}

bool BatchRun::bind(QString *error)
{
    for (const auto &[pdf, title] : std::exchange(m_unbound, {})) {
        if (const QString failure = m_book.add(pdf, title); !failure.isEmpty()) {
            *error = failure;
            return false;
        }
    }
    return true;
}

QStringList BatchRun::summary() const
{
    QStringList lines;
    if (!m_failures.isEmpty())
        lines << u"%1人未能输出："_s.arg(m_failures.size()) << m_failures;
    if (!m_withoutPhoto.isEmpty())
        lines << u"%1人的照片无法读取，记录表中没有照片：%2"_s.arg(m_withoutPhoto.size())
                     .arg(m_withoutPhoto.join(u"、"_s));
    return lines;
}

QString BatchRun::writeBook(const QString &target)
{
    // The pieces make room for the book.
    m_pieces.reset();
    return m_book.write(target);
}

QString BatchRun::writePrintFile(QString *error)
{
    Q_ASSERT(m_pieces);
    const QString file = m_pieces->filePath(PrintFileName);
    *error = m_book.write(file);
    return error->isEmpty() ? file : QString();
}

BatchRun::Placed BatchRun::place(const QString &folder)
{
    BatchNames names(folder, m_suffix);
    Placed placed;
    for (const Made &part : std::as_const(m_made)) {
        QString path = names.take(part.name);
        QString error;
        bool done = WholeFile::place(part.file, path, &error);
        // Something put under the name meanwhile passes it over.
        for (int tries = 1; !done && tries < PlaceTries && WholeFile::taken(path); ++tries) {
            path = names.take(part.name);
            done = WholeFile::place(part.file, path, &error);
        }
        if (done) {
            ++placed.count;
        } else {
            placed.unplaced << QFileInfo(path).fileName();
            placed.why = error;
        }
    }
    return placed;
}
