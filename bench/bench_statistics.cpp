// What the structure statistics cost:
//   bench_statistics <blank document> [persons]
// builds a document of that many persons (default 10,000), then times
// reading the persons the statistics need and building every table, each
// table apart and all of them with the page that shows them.

#include "BenchDocuments.h"
#include "logic/statistics/StatisticsPage.h"
#include "logic/statistics/StructureTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_statistics <blank document> [persons]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    QTemporaryDir dir;
    const QString document = dir.filePath(u"document.tvx"_s);
    out << "building " << persons << " persons..." << Qt::endl;
    if (!BenchDocuments::build(args.at(1), document, persons)) {
        out << "cannot build the document from " << args.at(1) << Qt::endl;
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const QList<StructureTables::Cadre> cadres = StructureTables::read(document);
    out << "reading " << cadres.size() << " persons: " << clock.nsecsElapsed() / 1e6 << " ms"
        << Qt::endl;
    StructureTables::Options options;
    options.cutOff = QDate(2026, 12, 31);
    clock.restart();
    const QList<StructureTables::Table> tables = StructureTables::build(cadres, options);
    const double all = clock.nsecsElapsed() / 1e6;
    for (const StructureTables::Table &table : tables)
        out << "  " << table.title << ": " << table.rows.size() << " rows" << Qt::endl;
    out << "every table: " << all << " ms" << Qt::endl;
    clock.restart();
    const QString page = StatisticsPage::html(tables, options.cutOff, int(cadres.size()));
    out << "the page (" << page.size() << " characters): " << clock.nsecsElapsed() / 1e6 << " ms"
        << Qt::endl;
    return all < 300 ? 0 : 1;
}
