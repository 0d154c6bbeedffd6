// What an Excel roster costs beside the roster page of the same persons:
//   bench_workbook [persons] [columns] [workbook to keep]
// makes that many persons (default 10,000) with every item filled and times
// once, in one run, the roster page of all of them (the shipped leaders'
// roster filled, as 导出PDF文件 does before the page is drawn) and the
// workbook of the first columns of the usual 花名册 and further items
// (default 15): the rows made and the file written. Peak resident memory is
// read before and after the workbook.

#include "logic/reports/Filling.h"
#include "logic/workbook/RosterColumns.h"
#include "logic/workbook/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

// Processor time of the process so far: on a machine shared with other
// work the wall clock counts their time too.
qint64 cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

Filling::Person samplePerson(int position)
{
    Filling::Person p;
    p.position = position;
    auto &e = p.editors;
    e[0] = u"王𠈌%1"_s.arg(position);
    e[1] = position % 3 ? u"男"_s : u"女"_s;
    e[2] = u"19%1-0%2-15"_s.arg(60 + position % 30).arg(1 + position % 9);
    e[3] = u"汉族"_s;
    e[4] = u"湖南长沙"_s;
    e[5] = u"1990.07"_s;
    e[8] = u"1989.08"_s;
    e[9] = u"大学本科"_s;
    e[10] = u"经济学学士"_s;
    e[11] = u"湖南大学经济系国民经济管理专业"_s;
    e[17] = u"临河县人民政府副县长、县公安局局长"_s;
    e[20] = u"1985.09--1989.07 湖南大学经济系学生\r\n1989.08--1996.05 临河县计划委员会科员"_s;
    e[54] = u"中共临河县委组织部"_s;
    for (int i = 21; i < 54; ++i) {
        if (e[i].isEmpty())
            e[i] = u"内容%1"_s.arg(i);
    }
    return p;
}

class ListWalk : public Filling::Walk
{
public:
    explicit ListWalk(const QList<Filling::Person> &people) : m_people(people) {}
    int position() const override { return m_position; }
    int last() const override { return int(m_people.size()) - 1; }
    void moveFirst() override { m_position = 0; }
    void moveNext() override { ++m_position; }
    Filling::Person current() const override { return m_people.at(m_position); }

private:
    const QList<Filling::Person> &m_people;
    int m_position = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int wanted = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;
    QList<Filling::Person> people;
    for (int i = 0; i < persons; ++i)
        people << samplePerson(i);

    QStringList names = RosterColumns::standardSet();
    for (const RosterColumns::Column &column : RosterColumns::all()) {
        if (names.size() >= wanted)
            break;
        if (!names.contains(column.name))
            names << column.name;
    }
    const QList<RosterColumns::Column> columns = RosterColumns::columns(names);
    Filling::Context context;
    context.datePattern = 10;
    context.title = u"临河县领导干部"_s;

    const auto text = Templates::read(QCoreApplication::applicationDirPath() +
                                      u"/data/全局表模板/领导干部花名册.rmq"_s);
    if (text) {
        const auto parts = Templates::splitGlobal(*text);
        ListWalk walk(people);
        QElapsedTimer page;
        page.start();
        const auto filled = Filling::globalTable(*parts, walk, Filling::WholeRoster, {}, context);
        out << u"roster page of %1 persons: %2 ms, %3 characters\n"_s.arg(persons)
                   .arg(page.elapsed())
                   .arg(filled ? filled->size() : -1);
    } else {
        out << u"roster page: template not found beside the program\n"_s;
    }

    const long before = peakKb();
    QTemporaryDir folder;
    const QString path =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : folder.filePath(u"花名册.xlsx"_s);
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuBefore = cpuMs();
    Workbook::Table table{u"花名册"_s, context.title, RosterColumns::header(columns), {}};
    for (const Filling::Person &person : people)
        table.rows << RosterColumns::row(columns, person, context);
    const qint64 rowsMade = timer.elapsed();
    QString error;
    const bool ok = Workbook::write(path, {table}, &error);
    const qint64 total = timer.elapsed();
    const qint64 cpu = cpuMs() - cpuBefore;
    out << u"workbook of %1 persons x %2 columns: %3 ms (rows %4 ms, file %5 ms; processor %6 ms), "
           u"%7 KB, %8\n"_s.arg(persons)
               .arg(columns.size())
               .arg(total)
               .arg(rowsMade)
               .arg(total - rowsMade)
               .arg(cpu)
               .arg(QFileInfo(path).size() / 1024)
               .arg(ok ? u"written"_s : error);
    out << u"peak resident memory: %1 MB before the workbook, %2 MB after\n"_s.arg(before / 1024)
               .arg(peakKb() / 1024);
    return ok ? 0 : 1;
}
