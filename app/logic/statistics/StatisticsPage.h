#pragma once

#include "logic/statistics/StructureTables.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The statistics page of the report view: the cut-off and the number of
// persons at the top, each table with its counts and percentages, charts
// beside the tables a clerk would rather look at. Every count is a link
// that names its cell, which the view hands to the program when followed.
namespace StatisticsPage {

// The tables stand on two pages of the report view, each filling one sheet.
constexpr int PageCount = 2;
// Page part (0 or 1) of the statistics.
QString html(const QList<StructureTables::Table> &tables, const QDate &cutOff, int persons,
             int part = 0);

// "截至2026年12月31日".
QString cutOffText(const QDate &cutOff);

struct CellPlace
{
    int table = 0;
    int row = 0;
    int column = 0;
};
// The link of a count ("?persons=3.1.0", a query of the page itself).
QString link(const CellPlace &place);
// The cell a followed link's query names ("persons=3.1.0"); nullopt for
// any other query or a cell the tables do not have.
std::optional<CellPlace> cellOfLink(const QString &query,
                                    const QList<StructureTables::Table> &tables);

} // namespace StatisticsPage
