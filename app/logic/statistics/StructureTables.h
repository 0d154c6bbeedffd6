#pragma once

#include "logic/statistics/Categories.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The structure of a group of cadres as of a cut-off date: how many by sex,
// ethnic group, party, age band, education, years of work and retirement,
// and age band by sex. Every table counts every person once in each of its
// columns, so its total row equals the number of persons; every count keeps
// the persons behind it.
namespace StructureTables {

// What the statistics read of a person.
struct Cadre
{
    QString sex;
    QString ethnicGroup;
    QString party;
    QString birth;
    QString fullTimeEducation;
    QString inServiceEducation;
    QString workStart;
};

// The cadres of a document file in the order of its persons; empty when
// the file cannot be read.
QList<Cadre> read(const QString &path);

struct Cell
{
    int count = 0;
    // Of all persons, 0 to 100.
    double percent = 0;
    // Positions (0-based, in the order given) of the persons counted.
    QList<int> persons;
};

struct Row
{
    QString label;
    QList<Cell> cells;
    // A part of the row above ("其中：回族"), not added into the total.
    bool detail = false;
    bool total = false;
};

// A plain table: its title, the caption of the label column followed by
// one caption per column of cells, and its rows, the total row last.
struct Table
{
    QString title;
    QStringList header;
    QList<Row> rows;
    // Said under the table ("平均年龄 42.3岁"); may be empty.
    QString note;
};

struct Options
{
    QDate cutOff = QDate::currentDate();
    QList<int> ageBounds = {35, 40, 45, 50, 55};
    QList<int> workBounds = {10, 20, 30};
    // Persons who reach the statutory age within this many months after the
    // cut-off are counted apart.
    int retirementMonths = 12;
};

// The tables in the order the page shows them.
enum Kind { Sex, Ethnic, Party, AgeBands, Education, WorkYears, RetirementSoon, AgeBySex };
QList<Table> build(const QList<Cadre> &cadres, const Options &options);

// "42.3%" with one decimal.
QString percentText(double percent);

} // namespace StructureTables
