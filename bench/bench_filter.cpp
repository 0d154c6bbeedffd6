// What a keyword filter costs beside a plain scan of the same texts:
//   bench_filter <blank document> [persons] [rounds]
// builds a document of that many persons (default 10,000) and times in
// alternating rounds (default 3) the program's keyword filter on a fresh
// copy (Filters::narrow keeping the persons that contain the keyword) and
// the sqlite3 command-line shell counting the rows of the four person
// tables whose texts contain it. The keyword occurs in one person only, so
// both look at nearly every text.

#include "BenchDocuments.h"
#include "logic/reports/Filters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

const QString PersonTables[4] = {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s};

// One count over the text columns of the four person tables.
QString scanStatement(const QString &path, const QString &keyword)
{
    QStringList counts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"columns"_s);
        db.setDatabaseName(path);
        if (!db.open())
            return QString();
        for (const QString &table : PersonTables) {
            QSqlQuery info(db);
            info.exec(u"PRAGMA table_info(\"%1\")"_s.arg(table));
            QStringList tests;
            while (info.next()) {
                if (info.value(2).toString().compare(u"TEXT"_s, Qt::CaseInsensitive) == 0)
                    tests << u"\"%1\" LIKE '%%2%'"_s.arg(info.value(1).toString(), keyword);
            }
            counts << u"(SELECT count(*) FROM \"%1\" WHERE %2)"_s.arg(table, tests.join(u" OR "_s));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"columns"_s);
    return u"SELECT "_s + counts.join(u" + "_s) + u';';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_filter <blank document> [persons] [rounds]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int rounds = std::max(1, args.size() > 3 ? args.at(3).toInt() : 3);
    QTemporaryDir dir;
    const QString document = dir.filePath(u"document.tvx"_s);
    const QString copy = dir.filePath(u"数据库.tmp"_s);
    out << "building " << persons << " persons..." << Qt::endl;
    if (!BenchDocuments::build(args.at(1), document, persons)) {
        out << "cannot build the document from " << args.at(1) << Qt::endl;
        return 1;
    }
    const int target = std::max(1, persons / 2 + 34);
    const QString keyword = u"人员%1字段"_s.arg(target);
    const QString statement = scanStatement(document, keyword);
    if (statement.isEmpty()) {
        out << "cannot read the document's columns" << Qt::endl;
        return 1;
    }
    const TextRules::Pattern pattern(keyword);
    const auto keep = [&pattern](const Filters::Fields &fields) {
        return Filters::keepsForKeyword(fields, pattern, true);
    };

    std::vector<double> filterTimes;
    std::vector<double> shellTimes;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(copy);
        if (!QFile::copy(document, copy)) {
            out << "cannot copy the document" << Qt::endl;
            return 1;
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QElapsedTimer clock;
        clock.start();
        const Filters::Outcome outcome = Filters::narrow(copy, keep);
        filterTimes.push_back(clock.nsecsElapsed() / 1e6);
        if (!outcome.ok || outcome.kept < 1) {
            out << "the filter failed or kept nobody" << Qt::endl;
            return 1;
        }

        QProcess shell;
        clock.restart();
        shell.start(u"sqlite3"_s, {u"-readonly"_s, document, statement});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
            out << "sqlite3 failed: " << shell.readAllStandardError() << Qt::endl;
            return 1;
        }
        shellTimes.push_back(clock.nsecsElapsed() / 1e6);
        out << "round " << round + 1 << ": filter " << filterTimes.back() << " ms (kept "
            << outcome.kept << ", deleted " << outcome.deleted << "), sqlite3 " << shellTimes.back()
            << " ms (rows " << shell.readAllStandardOutput().trimmed() << ")" << Qt::endl;
    }
    const double filter = BenchDocuments::median(filterTimes);
    const double shell = BenchDocuments::median(shellTimes);
    out << "keyword filter, median: " << filter << " ms" << Qt::endl;
    out << "sqlite3 scan, median:   " << shell << " ms" << Qt::endl;
    out << "ratio: " << filter / shell << " (target within 10)" << Qt::endl;
    return 0;
}
