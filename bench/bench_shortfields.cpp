// What opening a document with over-long values costs beside opening it
// without them:
//   bench_shortfields <blank document> [persons] [rounds]
// builds a document of that many persons (default 20,000) and a copy whose
// every person has two over-long short fields and an over-long exchange
// item, then times in alternating rounds (default 3) the steps of opening
// a working copy: cutting over-long values (ShortFields::cutOverLong) and
// binding the data sources, each round on a fresh copy.

#include "BenchDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/records/ShortFields.h"
#include "logic/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

// Gives every person of path values over the limits, through a connection
// of its own.
bool makeOverLong(const QString &path)
{
    bool done = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        done =
            db.open() &&
            query.exec(QStringLiteral("UPDATE 主表 SET 民族 = replace(hex(zeroblob(200)), '0', "
                                      "'族'), 籍贯 = replace(hex(zeroblob(1000)), '0', '籍')")) &&
            query.exec(QStringLiteral("UPDATE 主表交换项目 SET 计算年龄时间 = "
                                      "replace(hex(zeroblob(500)), '0', '9')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return done;
}

// Opens a fresh copy of source as the program opens its working copy; the
// milliseconds it took, -1 when it failed. cuts is how many values were
// cut, cutting the milliseconds the cutting took.
double open(const QString &source, const QString &copy, qsizetype &cuts, double &cutting)
{
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        return -1;
    QElapsedTimer timer;
    timer.start();
    const auto cut = ShortFields::cutOverLong(copy);
    cutting = timer.nsecsElapsed() / 1e6;
    RecordSources sources;
    if (!cut || !sources.bind(copy))
        return -1;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    cuts = cut->size();
    sources.detachAll();
    DatabaseFile::commitAll();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_shortfields <blank document> [persons] [rounds]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 20000;
    const int rounds = std::max(1, args.size() > 3 ? args.at(3).toInt() : 3);

    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.tvx"));
    const QString overLong = dir.filePath(QStringLiteral("overlong.tvx"));
    if (!BenchDocuments::build(args.at(1), plain, persons)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    DatabaseFile::commitAll();
    if (!QFile::copy(plain, overLong) || !makeOverLong(overLong)) {
        out << "cannot make the over-long copy" << Qt::endl;
        return 1;
    }
    std::vector<double> plainTimes, overLongTimes, plainCutting, overLongCutting;
    qsizetype plainCuts = 0, overLongCuts = 0;
    const QString copy = dir.filePath(QStringLiteral("working.tvx"));
    for (int round = 0; round < rounds; ++round) {
        double cutting = 0;
        const double withoutCuts = open(plain, copy, plainCuts, cutting);
        plainCutting.push_back(cutting);
        const double withCuts = open(overLong, copy, overLongCuts, cutting);
        overLongCutting.push_back(cutting);
        if (withoutCuts < 0 || withCuts < 0) {
            out << "opening failed" << Qt::endl;
            return 1;
        }
        plainTimes.push_back(withoutCuts);
        overLongTimes.push_back(withCuts);
    }
    const double without = BenchDocuments::median(plainTimes);
    const double with = BenchDocuments::median(overLongTimes);
    out << persons << " persons, median of " << rounds << " rounds" << Qt::endl;
    out << "  open without over-long values (" << plainCuts
        << " cut): " << QString::number(without, 'f', 1) << " ms, cutting "
        << QString::number(BenchDocuments::median(plainCutting), 'f', 1) << " ms" << Qt::endl;
    out << "  open with over-long values (" << overLongCuts
        << " cut):  " << QString::number(with, 'f', 1) << " ms, cutting "
        << QString::number(BenchDocuments::median(overLongCutting), 'f', 1) << " ms" << Qt::endl;
    out << "  ratio:                               " << QString::number(with / without, 'f', 2)
        << Qt::endl;
    return 0;
}
