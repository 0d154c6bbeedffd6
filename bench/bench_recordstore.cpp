// Record store figures on a large document:
//   bench_recordstore <blank document> [persons]
// builds a document of that many persons (default 10,000), walks it with
// MoveNext reading every field, and deletes every second person in one burst.

#include "BenchDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// Prints the elapsed milliseconds and, for a positive count, the microseconds per person: 500 ms
// over 10,000 persons gives 500 * 1000 / 10000 = 50.0 us.
void report(const char *what, qint64 ms, int count)
{
    out << what << ": " << ms << " ms";
    if (count > 0)
        out << " (" << QString::number(double(ms) * 1000.0 / count, 'f', 1) << " us per person)";
    out << Qt::endl;
}

bool moveAll(RecordSources &sources, int steps)
{
    bool ok = true;
    // The move comes before && so that every person source is moved even after an earlier one
    // fails. The result is false if any source could not move.
    for (DataSource *source : sources.personSources())
        ok = source->Recordset().move(steps) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_recordstore <blank document> [persons]" << Qt::endl;
        return 2;
    }
    // A non-numeric count gives toInt's 0, and report then leaves out the per-person figure.
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tvx"));
    QElapsedTimer timer;
    timer.start();
    if (!BenchDocuments::build(args.at(1), path, persons)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    report("build", timer.elapsed(), persons);

    RecordSources sources;
    sources.bind(path);
    timer.restart();
    qint64 characters = 0;
    int walked = 0;
    // The do-while reads the current person before the first move, so the first person is counted.
    // The walk stops once any source cannot move.
    do {
        for (int i = 0; i < FieldMap::EditorCount; ++i)
            characters += sources.fieldText(i).size();
        ++walked;
    } while (moveAll(sources, 1));
    report("walk with MoveNext reading all 68 fields", timer.elapsed(), walked);
    out << "  persons walked: " << walked << ", characters read: " << characters << Qt::endl;

    // Every source goes back to the first person so the deleting starts where the walk began.
    for (DataSource *source : sources.personSources())
        source->Recordset().moveFirst();
    timer.restart();
    int deleted = 0;
    // Delete a person, step over the next one: every second person goes.
    for (;;) {
        for (DataSource *source : sources.personSources())
            source->Recordset().remove();
        ++deleted;
        // If the first move fails, the second is not tried. The loop ends when either step runs
        // out of persons.
        if (!moveAll(sources, 1) || !moveAll(sources, 1))
            break;
    }
    // The commit is inside the timed span, so the figure includes writing the deletions.
    DatabaseFile::commitAll();
    report("delete every second person in one burst", timer.elapsed(), deleted);
    out << "  persons left: " << sources.count() << Qt::endl;
    return 0;
}
