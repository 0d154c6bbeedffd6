// What the exchange files cost:
//   bench_exchange <blank document> [persons] [files]
// builds a document of that many persons (default 10,000), each with a
// small JPEG photo, and times writing every person as an .lrmx file into a
// folder (read from the document, mapped, written beside its name and
// renamed); then times importing the first files of them (default 1,000)
// into a new document: each read, checked, mapped and appended through the
// record store as one person, and the document committed at the end.

#include "BenchDocuments.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// One stream for all output, flushed by each Qt::endl.
QTextStream out(stdout);

QByteArray photo()
{
    // Red rises with x up to 238, green with y up to 159, and blue wraps through (x * y) % 256, so
    // every channel stays in range.
    QImage image(120, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y, (x * y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 85; the same bytes go to every person through addPhotos.
    image.save(&buffer, "JPG", 85);
    return bytes;
}

bool addPhotos(const QString &path)
{
    const auto file = DatabaseFile::open(path);
    if (!file)
        return false;
    QSqlQuery query(file->connection());
    // Without a WHERE clause every row of 主表 receives the one bound photo.
    query.prepare(QStringLiteral("UPDATE \"主表\" SET \"照片\" = ?"));
    query.addBindValue(photo());
    // The write begins only after the statement is prepared, and commit is reached only when the
    // update succeeded.
    return file->beginWrite() && query.exec() && file->commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_exchange <blank document> [persons] [files]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int files = args.size() > 3 ? args.at(3).toInt() : 1000;

    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("persons.tvx"));
    if (!BenchDocuments::build(args.at(1), document, persons) || !addPhotos(document)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    const QString folder = dir.filePath(QStringLiteral("exported"));
    QDir().mkpath(folder);

    QElapsedTimer timer;
    // The clock also covers opening the reader, so the export time includes reading the document.
    timer.start();
    ExchangeStore::PersonReader reader;
    if (!reader.open(document)) {
        out << "cannot read the document" << Qt::endl;
        return 1;
    }
    ExchangeStore::ExportNames names(folder);
    const QDate today = QDate::currentDate();
    QStringList written;
    ExchangeMap::Person person;
    while (reader.next(person)) {
        // The file path is taken from the person's first text through the folder's ExportNames.
        const QString path = names.take(person.texts[0]);
        QString error;
        if (!ExchangeStore::writeFile(
                path, Lrmx::write(ExchangeMap::toForm(person, reader.customNames(), today)),
                &error)) {
            out << "cannot write " << path << ": " << error << Qt::endl;
            return 1;
        }
        written << path;
    }
    // nsecsElapsed gives fractions of a millisecond, used for the per-person figure.
    const double exportMs = timer.nsecsElapsed() / 1e6;
    out << "export: " << written.size() << " persons in " << QString::number(exportMs, 'f', 0)
        << " ms (" << QString::number(exportMs / written.size(), 'f', 2) << " ms each)" << Qt::endl;

    const QString target = dir.filePath(QStringLiteral("imported.tvx"));
    // The import goes into a fresh copy of the blank document, not the one exported from.
    QFile::copy(args.at(1), target);
    // The permissions are set to owner read and write so that the copy can be written whatever the
    // blank file allowed.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    RecordSources sources;
    if (!sources.bind(target)) {
        out << "cannot bind " << target << Qt::endl;
        return 1;
    }
    // Takes at most files paths; if fewer were written, all of them are imported.
    const QStringList chosen = written.mid(0, files);
    timer.start();
    for (const QString &path : chosen) {
        const Lrmx::ReadResult read = Lrmx::readFile(path);
        if (!read.form) {
            out << path << ": " << read.error << Qt::endl;
            return 1;
        }
        ExchangeMap::Imported imported = ExchangeMap::fromForm(*read.form);
        // Read again for every file, so custom names that earlier persons added are seen by the
        // later ones.
        auto customNames = ExchangeStore::customNames(sources);
        ExchangeStore::placeExtras(imported, customNames);
        QString error;
        if (!ExchangeStore::appendPerson(sources, imported.person, customNames,
                                         ExchangeStore::onlyPersonEmpty(sources), &error)) {
            out << path << ": " << error << Qt::endl;
            return 1;
        }
    }
    // Nothing is committed until here, so the import time includes the one final commit.
    if (!sources.updateAll()) {
        out << "cannot commit the imported persons" << Qt::endl;
        return 1;
    }
    const double importMs = timer.nsecsElapsed() / 1e6;
    out << "import: " << chosen.size() << " files in " << QString::number(importMs, 'f', 0)
        << " ms (" << QString::number(importMs / chosen.size(), 'f', 2) << " ms each), "
        << sources.count() << " persons in the document" << Qt::endl;
    return 0;
}
