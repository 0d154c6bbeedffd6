// What a folder of ID photos costs:
//   bench_photofolder <blank document> [photos]
// builds a document of that many persons (default 1,000) and a folder of
// as many camera photos (1200 × 1600 JPEG, about a camera's ID photo),
// named by 姓名, a tenth by 身份证号; then times reading the persons,
// matching and making every photo ready (turned upright, reduced to the
// photo height, JPEG) and writing them all into the document in one step.

#include "BenchDocuments.h"
#include "logic/photos/PhotoFolder.h"
#include "logic/records/ExchangeItems.h"
#include "logic/store/DatabaseFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <sys/resource.h>

namespace {

QTextStream out(stdout);

QByteArray cameraPhoto()
{
    QImage image(1200, 1600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x / 8, 90 + y / 10, 150 + (x + y) / 30));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The processor time the program has used so far, every thread counted, in
// milliseconds: on a machine others share, the wall clock says little.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

QString idNumber(int n)
{
    return QStringLiteral("1101011980%1").arg(n, 8, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_photofolder <blank document> [photos]" << Qt::endl;
        return 2;
    }
    const int count = args.size() > 2 ? args.at(2).toInt() : 1000;

    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("persons.tvx"));
    if (!BenchDocuments::build(args.at(1), document, count)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    const auto file = DatabaseFile::open(document);
    if (!file) {
        out << "cannot open the document" << Qt::endl;
        return 1;
    }
    {
        QSqlQuery numbers(file->connection());
        numbers.prepare(
            QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?")
                .arg(ExchangeItems::Table, ExchangeItems::name(ExchangeItems::IdNumber)));
        file->beginWrite();
        for (int n = 1; n <= count; ++n) {
            numbers.bindValue(0, idNumber(n));
            numbers.bindValue(1, n);
            numbers.exec();
        }
        file->commit();
    }
    const QString folder = dir.filePath(QStringLiteral("照片"));
    QDir().mkpath(folder);
    const QByteArray photo = cameraPhoto();
    for (int n = 1; n <= count; ++n) {
        const QString name = n % 10 == 0 ? idNumber(n) : BenchDocuments::sampleText(n, 0);
        QFile picture(folder + QLatin1Char('/') + name + QStringLiteral(".jpg"));
        if (!picture.open(QIODevice::WriteOnly) || picture.write(photo) != photo.size()) {
            out << "cannot write " << picture.fileName() << Qt::endl;
            return 1;
        }
    }
    out << "folder: " << count << " photos of " << photo.size() / 1024 << " KiB" << Qt::endl;

    QElapsedTimer timer;
    const double cpuBefore = cpuMs();
    timer.start();
    QList<PhotoFolder::DocumentPerson> persons;
    QString error;
    if (!PhotoFolder::readPersons(*file, persons, &error)) {
        out << "cannot read the persons: " << error << Qt::endl;
        return 1;
    }
    const double readMs = timer.nsecsElapsed() / 1e6;
    const QList<PhotoFolder::Entry> entries = PhotoFolder::plan(folder, persons);
    const double planMs = timer.nsecsElapsed() / 1e6 - readMs;
    QList<std::pair<qint64, QByteArray>> photos;
    for (const PhotoFolder::Entry &entry : entries) {
        if (entry.kind == PhotoFolder::Kind::Matched)
            photos.append({persons[entry.persons.first()].rowid, entry.photo.jpeg});
    }
    if (!PhotoFolder::write(*file, photos, &error) || !file->commit()) {
        out << "cannot write the photos: " << error << Qt::endl;
        return 1;
    }
    const double totalMs = timer.nsecsElapsed() / 1e6;
    const double cpuTotal = cpuMs() - cpuBefore;
    out << "persons read: " << QString::number(readMs, 'f', 0) << " ms" << Qt::endl
        << "matched and made ready: " << photos.size() << " of " << entries.size() << " in "
        << QString::number(planMs, 'f', 0) << " ms" << Qt::endl
        << "written: " << QString::number(totalMs - readMs - planMs, 'f', 0) << " ms" << Qt::endl
        << "total: " << QString::number(totalMs, 'f', 0) << " ms ("
        << QString::number(totalMs / count, 'f', 2) << " ms a photo)" << Qt::endl
        << "processor time, every thread: " << QString::number(cpuTotal, 'f', 0) << " ms on "
        << QThread::idealThreadCount() << " cores" << Qt::endl;
    return photos.size() == count ? 0 : 1;
}
