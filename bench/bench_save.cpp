// What saving costs beside the least any save must pay:
//   bench_save <blank document> [persons] [rounds]
// builds a document of that many persons (default 10,000) as the working
// copy, binds it as the program does, and times in alternating rounds
// (default 5) the program's save (WorkingCopy::saveTo: the working copy's
// writes committed, copied page by page beside the document, flushed and
// renamed over it) and a plain copy of the file's bytes with one fsync.

#include "BenchDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);

// The floor: every byte read and written once, then flushed to the disk.
bool plainCopy(const QString &source, const QString &target)
{
    QFile in(source);
    QFile copy(target);
    if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
            return false;
    }
    return copy.flush() && ::fsync(copy.handle()) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_save <blank document> [persons] [rounds]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int rounds = std::max(1, args.size() > 3 ? args.at(3).toInt() : 5);

    QTemporaryDir dir;
    // The program's own folder, where its working copy lives.
    qputenv("ZANTHE_APPDIR", dir.filePath(QStringLiteral("app")).toUtf8());
    QDir().mkpath(dir.filePath(QStringLiteral("app")));
    const QString working = WorkingCopy::workingPath();
    if (!BenchDocuments::build(args.at(1), working, persons)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    out << persons << " persons, " << QFileInfo(working).size() / 1024 << " KiB" << Qt::endl;

    RecordSources sources;
    WorkingCopy copy(sources);
    if (!copy.bind()) {
        out << "cannot bind the working copy: " << copy.lastError() << Qt::endl;
        return 1;
    }
    const QString document = dir.filePath(QStringLiteral("saved.tvx"));
    const QString floorCopy = dir.filePath(QStringLiteral("floor.tvx"));
    std::vector<double> saves, floors;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        if (!copy.saveTo(document)) {
            out << "save failed: " << copy.lastError() << Qt::endl;
            return 1;
        }
        saves.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        if (!plainCopy(working, floorCopy)) {
            out << "plain copy failed" << Qt::endl;
            return 1;
        }
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double save = BenchDocuments::median(saves), floor = BenchDocuments::median(floors);
    out << "median of " << rounds << " rounds" << Qt::endl;
    out << "  save (WorkingCopy::saveTo):   " << QString::number(save, 'f', 1) << " ms" << Qt::endl;
    out << "  plain copy with one fsync:    " << QString::number(floor, 'f', 1) << " ms"
        << Qt::endl;
    out << "  ratio save / plain copy:      " << QString::number(save / floor, 'f', 2) << Qt::endl;
    return 0;
}
