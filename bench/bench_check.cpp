// What the data check costs over a large document:
//   bench_check <blank document> [persons]
// builds a document of that many persons (default 10,000; every person has
// findings, as the sample texts are no résumé periods) and times once the
// whole check as 信息校核 runs it (the persons read from the file, their
// positions in the report's copy, all rules), the rules alone over the
// persons in memory, and the findings page.

#include "BenchDocuments.h"
#include "logic/check/DocumentCheck.h"
#include "logic/check/FindingsPage.h"
#include "logic/exchange/ExchangeStore.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_check <blank document> [persons]" << Qt::endl;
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

    QElapsedTimer timer;
    timer.start();
    const auto positions = DocumentCheck::positionsKept(document, document);
    const qint64 positionsMs = timer.elapsed();
    const auto whole = DocumentCheck::run(document, positions, CheckRules::Context());
    const qint64 wholeMs = timer.elapsed();
    if (!positions || !whole) {
        out << "cannot read the document" << Qt::endl;
        return 1;
    }

    timer.restart();
    QList<CheckRules::Subject> subjects;
    ExchangeStore::PersonReader reader;
    reader.open(document);
    ExchangeMap::Person person;
    for (int position = 0; reader.next(person); ++position)
        subjects << DocumentCheck::subjectOf(person, position);
    const qint64 readMs = timer.elapsed();
    timer.restart();
    const DocumentCheck::Result rules = DocumentCheck::run(subjects, CheckRules::Context());
    const qint64 rulesMs = timer.elapsed();

    timer.restart();
    const QString page = FindingsPage::html(rules);
    const qint64 pageMs = timer.elapsed();

    out << "persons " << whole->persons << ", findings " << whole->findings.size() << " (errors "
        << whole->errors << ", notices " << whole->notices << ")" << Qt::endl;
    out << "whole check (read, positions, rules): " << wholeMs << " ms" << Qt::endl;
    out << "  of which the positions in the report's copy: " << positionsMs << " ms" << Qt::endl;
    out << "reading the persons alone: " << readMs << " ms" << Qt::endl;
    out << "rules alone over the persons in memory: " << rulesMs << " ms" << Qt::endl;
    out << "findings page (" << FindingsPage::ShownLimit << " shown, " << page.size()
        << " characters): " << pageMs << " ms" << Qt::endl;
    return 0;
}
