/*
 * Builds one page of the statistics report as HTML: a title, a line with the cut-off and the
 * number of persons, then a two-column layout. Each table in it gets a heading, a bordered figures
 * table and, for some kinds, an SVG chart. A table's position in the list serves as its kind.
 * Every count links to "?persons=table.row.column", and cellOfLink reads that back and checks it
 * against the same list.
 */
#include "logic/statistics/StatisticsPage.h"

#include "logic/statistics/SvgChart.h"

#include <QUrlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace StatisticsPage {

namespace {

// The one key that both link and cellOfLink use, so the two sides always agree.
const QString LinkKey = u"persons"_s;

const QString Style = uR"(<style>
body { font-family: "AR PL UMing CN", serif; font-size: 9pt; margin: 8px; }
h1 { font-size: 16pt; text-align: center; margin: 2px 0; }
p.cutoff { text-align: center; margin: 2px 0 6px 0; }
h2 { font-size: 10.5pt; margin: 8px 0 2px 0; }
table.columns { width: 100%; border-collapse: collapse; }
table.columns > tbody > tr > td { vertical-align: top; width: 50%; padding: 0 6px; }
table.figures { border-collapse: collapse; }
table.figures th, table.figures td { border: 1px solid #000; padding: 0 4px; line-height: 1.25; }
table.figures td.n { text-align: right; }
tr.detail td:first-child { padding-left: 14px; }
tr.total td { font-weight: bold; }
a { color: #000; }
p.note { margin: 1px 0; }
svg { display: block; max-width: 100%; height: auto; margin-top: 3px; }
</style>)"_s;

// The tables of each page's left and right column, in the order they stand.
struct Columns
{
    QList<int> left;
    QList<int> right;
};
const Columns &columnsOf(int part)
{
    static const Columns parts[PageCount] = {
        {{StructureTables::Sex, StructureTables::Ethnic, StructureTables::Party},
         {StructureTables::AgeBands, StructureTables::WorkYears, StructureTables::RetirementSoon}},
        {{StructureTables::Education, StructureTables::AgeBySex}, {}},
    };
    // Out-of-range parts are clamped, so -1 shows page 0 and 5 shows page 1. Page 1 has no right
    // column, and html leaves that cell out.
    return parts[std::clamp(part, 0, PageCount - 1)];
}

// The rows a chart shows: the categories, neither details nor the total.
QList<int> chartRows(const StructureTables::Table &table)
{
    QList<int> rows;
    for (int r = 0; r < table.rows.size(); ++r) {
        // Leaving out the details and the total means each person appears in only one slice or
        // bar.
        if (!table.rows[r].detail && !table.rows[r].total)
            rows << r;
    }
    return rows;
}

QString chartOf(int kind, const StructureTables::Table &table)
{
    const QList<int> rows = chartRows(table);
    QStringList labels;
    for (int r : rows)
        labels << table.rows[r].label;
    const auto column = [&](int c) {
        QList<int> values;
        for (int r : rows)
            values << table.rows[r].cells[c].count;
        return values;
    };
    // Only the sex, party, age-band and education kinds get a chart; every other kind adds
    // nothing. Education draws two series from count columns 0 and 1, named by header entries 1
    // and 2.
    switch (kind) {
    case StructureTables::Sex:
        return SvgChart::pie(labels, column(0));
    case StructureTables::Party:
    case StructureTables::AgeBands:
        return SvgChart::bars(labels, {{table.header.value(1), column(0)}});
    case StructureTables::Education:
        return SvgChart::bars(
            labels, {{table.header.value(1), column(0)}, {table.header.value(2), column(1)}});
    default:
        return QString();
    }
}

QString figures(int kind, const StructureTables::Table &table)
{
    // The first header entry spans both header rows. Each further entry spans a count column and a
    // percentage column beneath it, so {性别, 人数} makes a table three columns wide.
    QString html = u"<table class=\"figures\"><tr><th rowspan=\"2\">%1</th>"_s.arg(
        table.header.value(0).toHtmlEscaped());
    QString second;
    for (int c = 1; c < table.header.size(); ++c) {
        html += u"<th colspan=\"2\">%1</th>"_s.arg(table.header.at(c).toHtmlEscaped());
        second += u"<th>人数</th><th>比例</th>"_s;
    }
    html += u"</tr><tr>"_s + second + u"</tr>"_s;
    for (int r = 0; r < table.rows.size(); ++r) {
        const StructureTables::Row &row = table.rows[r];
        // The total class wins over detail. It bolds the total row, while the detail class indents
        // the first cell.
        const QString rowClass = row.total    ? u" class=\"total\""_s
                                 : row.detail ? u" class=\"detail\""_s
                                              : QString();
        html += u"<tr%1><td>%2</td>"_s.arg(rowClass, row.label.toHtmlEscaped());
        for (int c = 0; c < row.cells.size(); ++c) {
            const StructureTables::Cell &cell = row.cells[c];
            html += u"<td class=\"n\"><a href=\"%1\">%2</a></td><td class=\"n\">%3</td>"_s.arg(
                link({kind, r, c}), QString::number(cell.count),
                StructureTables::percentText(cell.percent));
        }
        html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    if (!table.note.isEmpty())
        html += u"<p class=\"note\">%1</p>"_s.arg(table.note.toHtmlEscaped());
    return html;
}

} // namespace

QString cutOffText(const QDate &cutOff)
{
    // Month and day get no leading zero.
    return u"截至%1年%2月%3日"_s.arg(cutOff.year()).arg(cutOff.month()).arg(cutOff.day());
}

QString link(const CellPlace &place)
{
    return u"?%1=%2.%3.%4"_s.arg(LinkKey).arg(place.table).arg(place.row).arg(place.column);
}

std::optional<CellPlace> cellOfLink(const QString &query,
                                    const QList<StructureTables::Table> &tables)
{
    const QUrlQuery items(query);
    const QStringList parts = items.queryItemValue(LinkKey).split(u'.');
    // A missing key gives an empty value, which splits into one part, so either check refuses it.
    if (!items.hasQueryItem(LinkKey) || parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const CellPlace place{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    // All three numbers must parse and lie inside the tables. The column is checked against that
    // row's own cells, so "persons=3.1.0" needs table 3 to have a row 1 with at least one cell.
    if (!ok[0] || !ok[1] || !ok[2] || place.table < 0 || place.table >= tables.size())
        return std::nullopt;
    const StructureTables::Table &table = tables[place.table];
    if (place.row < 0 || place.row >= table.rows.size() || place.column < 0 ||
        place.column >= table.rows[place.row].cells.size())
        return std::nullopt;
    return place;
}

QString html(const QList<StructureTables::Table> &tables, const QDate &cutOff, int persons,
             int part)
{
    QString page = u"<html><head><title>干部队伍结构统计</title>"_s + Style +
                   u"</head><body><h1>干部队伍结构统计</h1>"_s;
    // The page number is shown counting from 1, clamped the same way as in columnsOf.
    page += u"<p class=\"cutoff\">%1　共%2人　第%3页，共%4页</p>"_s.arg(cutOffText(cutOff))
                .arg(persons)
                .arg(std::clamp(part, 0, PageCount - 1) + 1)
                .arg(PageCount);
    // Two columns, so that the tables and their charts fill one page.
    const auto section = [&tables](int t) {
        // A table number beyond the list adds nothing to the page.
        if (t >= tables.size())
            return QString();
        const StructureTables::Table &table = tables[t];
        return u"<h2>%1</h2>"_s.arg(table.title.toHtmlEscaped()) + figures(t, table) +
               chartOf(t, table);
    };
    const Columns &columns = columnsOf(part);
    page += u"<table class=\"columns\"><tr><td>"_s;
    for (int t : columns.left)
        page += section(t);
    if (!columns.right.isEmpty()) {
        page += u"</td><td>"_s;
        for (int t : columns.right)
            page += section(t);
    }
    return page + u"</td></tr></table></body></html>"_s;
}

} // namespace StatisticsPage
