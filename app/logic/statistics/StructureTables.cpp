/*
 * Reads the fields the statistics need for each person and builds the eight report tables from
 * them. Each table is filled through a Tally: persons are added to labelled rows by their index in
 * the cadre list. finish then orders the rows, appends a total, and turns each cell's sorted
 * person list into a count and a percentage of all persons. The order in build gives the table
 * numbers that the statistics page and its links use.
 */
#include "logic/statistics/StructureTables.h"

#include "logic/records/DatesAges.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/PersonScan.h"
#include "logic/records/Retirement.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace StructureTables {

namespace {

// Field editors the statistics read.
enum Editor {
    // Editor ids passed to PersonScan::fieldText. The in-service education field is found through
    // FieldMap instead.
    SexEditor = 1,
    BirthEditor = 2,
    EthnicEditor = 3,
    WorkStartEditor = 8,
    EducationEditor = 9,
    PartyEditor = 67,
};

const QString Total = u"合计"_s;
const QString Unreadable = u"无法识别"_s;

// Rows of one table filled person by person: each row by its label, its
// cells by column; fixed rows first, rows for other values as they come.
class Tally
{
public:
    // Fixed rows are created first, so they keep their order and show with a count of 0 when
    // nobody falls in them.
    Tally(int columns, const QStringList &fixed) : m_columns(columns)
    {
        for (const QString &label : fixed)
            rowFor(label);
    }
    void add(const QString &label, int column, int person)
    {
        m_rows[rowFor(label)].cells[column].persons << person;
    }
    void addDetail(const QString &label, int column, int person)
    {
        // The detail flag makes finish place the row after the detailsOf row and keep it out of
        // the total.
        Row &row = m_rows[rowFor(label)];
        row.detail = true;
        row.cells[column].persons << person;
    }
    // The rows, details after the row they belong to, unfilled ones after
    // the other values, and the total, with counts and percentages of
    // persons.
    QList<Row> finish(int persons, const QStringList &fixed, const QString &detailsOf = QString())
    {
        QList<Row> fixedRows;
        QList<Row> details;
        QList<Row> others;
        QList<Row> unfilled;
        // Each row lands in exactly one group, tested in this order: detail, fixed, Unfilled or
        // Unreadable, other.
        for (Row &row : m_rows) {
            if (row.detail)
                details << row;
            else if (fixed.contains(row.label))
                fixedRows << row;
            else if (row.label == Categories::Unfilled || row.label == Unreadable)
                unfilled << row;
            else
                others << row;
        }
        std::sort(details.begin(), details.end(), byLabel);
        std::sort(others.begin(), others.end(), byLabel);
        QList<Row> rows;
        // Details appear only right after the fixed row named detailsOf. Without such a row they
        // are left out.
        for (const Row &row : std::as_const(fixedRows)) {
            rows << row;
            if (row.label == detailsOf)
                rows += details;
        }
        rows += others;
        rows += unfilled;
        // The total sums the persons of every non-detail row, column by column, so a person who
        // also sits in a detail row is counted once.
        Row total{Total, QList<Cell>(m_columns), false, true};
        for (const Row &row : std::as_const(rows)) {
            if (row.detail)
                continue;
            for (int c = 0; c < m_columns; ++c)
                total.cells[c].persons += row.cells[c].persons;
        }
        rows << total;
        for (Row &row : rows) {
            for (Cell &cell : row.cells) {
                std::sort(cell.persons.begin(), cell.persons.end());
                cell.count = int(cell.persons.size());
                // Percentages are of all persons, not of the column: 10 of 40 gives 25.0 in any
                // column. With no persons, every percentage is 0.
                cell.percent = persons > 0 ? 100.0 * cell.count / persons : 0.0;
            }
        }
        return rows;
    }

private:
    static bool byLabel(const Row &a, const Row &b) { return a.label < b.label; }
    int rowFor(const QString &label)
    {
        // Rows are looked up by label through m_index, so a repeated label adds to its existing
        // row.
        const auto found = m_index.constFind(label);
        if (found != m_index.constEnd())
            return *found;
        m_rows << Row{label, QList<Cell>(m_columns)};
        m_index.insert(label, int(m_rows.size() - 1));
        return int(m_rows.size() - 1);
    }

    int m_columns;
    QList<Row> m_rows;
    QHash<QString, int> m_index;
};

QStringList labels(const Categories::Bands &bands)
{
    QStringList list;
    for (int k = 0; k < bands.count(); ++k)
        list << bands.label(k);
    return list;
}

// The band label of the years from date text to the cut-off, or why there is none.
QString bandOf(const QString &text, const QDate &cutOff, const Categories::Bands &bands,
               std::optional<int> *years = nullptr)
{
    // A blank text gives Unfilled and an unreadable one gives Unreadable; finish puts both after
    // the other rows.
    if (text.trimmed().isEmpty())
        return Categories::Unfilled;
    const std::optional<int> counted = DatesAges::fullYears(text.trimmed(), cutOff);
    // Written whenever the text is not blank, nullopt included, so the caller can tell readable
    // dates from unreadable ones.
    if (years)
        *years = counted;
    return counted ? bands.label(bands.indexOf(*counted)) : Unreadable;
}

Table sexTable(const QList<Cadre> &cadres)
{
    const QStringList fixed = {u"男"_s, u"女"_s};
    Tally tally(1, fixed);
    for (int p = 0; p < cadres.size(); ++p)
        tally.add(Categories::sex(cadres[p].sex), 0, p);
    return {u"性别"_s, {u"性别"_s, u"人数"_s}, tally.finish(int(cadres.size()), fixed), {}};
}

Table ethnicTable(const QList<Cadre> &cadres)
{
    const QStringList fixed = {Categories::Han, Categories::Minorities};
    Tally tally(1, fixed);
    for (int p = 0; p < cadres.size(); ++p) {
        const QString group = Categories::ethnicGroup(cadres[p].ethnicGroup);
        // A minority person counts under 少数民族 and again in a detail row such as "其中：回族". The total
        // skips details, so they count once there.
        if (Categories::isMinority(group)) {
            tally.add(Categories::Minorities, 0, p);
            tally.addDetail(u"其中：%1"_s.arg(group), 0, p);
        } else {
            tally.add(group, 0, p);
        }
    }
    return {u"民族"_s,
            {u"民族"_s, u"人数"_s},
            tally.finish(int(cadres.size()), fixed, Categories::Minorities),
            {}};
}

Table partyTable(const QList<Cadre> &cadres)
{
    const QStringList fixed = Categories::parties();
    Tally tally(1, fixed);
    for (int p = 0; p < cadres.size(); ++p) {
        tally.add(Categories::party(cadres[p].party), 0, p);
        // party() has already put a probationary member under 中共党员; this detail row shows them
        // again beneath it.
        if (Categories::isProbationaryMember(cadres[p].party))
            tally.addDetail(u"其中：中共预备党员"_s, 0, p);
    }
    return {u"政治面貌"_s,
            {u"政治面貌"_s, u"人数"_s},
            tally.finish(int(cadres.size()), fixed, Categories::PartyMember),
            {}};
}

Table ageTable(const QList<Cadre> &cadres, const Options &options)
{
    const Categories::Bands bands(options.ageBounds, u"岁"_s);
    const QStringList fixed = labels(bands);
    Tally tally(1, fixed);
    qint64 sum = 0;
    int counted = 0;
    for (int p = 0; p < cadres.size(); ++p) {
        std::optional<int> years;
        tally.add(bandOf(cadres[p].birth, options.cutOff, bands, &years), 0, p);
        // Only readable birth dates enter the average. Ages 30 and 41 give "平均年龄 35.5岁", and with
        // none readable the note stays empty.
        if (years) {
            sum += *years;
            ++counted;
        }
    }
    const QString note =
        counted > 0 ? u"平均年龄 %1岁"_s.arg(double(sum) / counted, 0, 'f', 1) : QString();
    return {u"年龄"_s, {u"年龄段"_s, u"人数"_s}, tally.finish(int(cadres.size()), fixed), note};
}

Table educationTable(const QList<Cadre> &cadres)
{
    const QStringList fixed = Categories::educationLevels();
    Tally tally(3, fixed);
    for (int p = 0; p < cadres.size(); ++p) {
        const QString fullTime = Categories::education(cadres[p].fullTimeEducation);
        const QString inService = Categories::education(cadres[p].inServiceEducation);
        tally.add(fullTime, 0, p);
        // Each person is added once in each column, so every column's total equals the number of
        // persons.
        tally.add(inService, 1, p);
        tally.add(Categories::higherEducation(fullTime, inService), 2, p);
    }
    return {u"学历"_s,
            {u"学历"_s, u"全日制教育"_s, u"在职教育"_s, u"最高学历"_s},
            tally.finish(int(cadres.size()), fixed),
            {}};
}

Table workTable(const QList<Cadre> &cadres, const Options &options)
{
    const Categories::Bands bands(options.workBounds, u"年"_s);
    const QStringList fixed = labels(bands);
    Tally tally(1, fixed);
    for (int p = 0; p < cadres.size(); ++p)
        tally.add(bandOf(cadres[p].workStart, options.cutOff, bands), 0, p);
    return {
        u"参加工作年限"_s, {u"工作年限"_s, u"人数"_s}, tally.finish(int(cadres.size()), fixed), {}};
}

Table retirementTable(const QList<Cadre> &cadres, const Options &options)
{
    const QString reached = u"已达到退休年龄"_s;
    const QString soon = u"%1个月内达到"_s.arg(options.retirementMonths);
    const QString later = u"%1个月后达到"_s.arg(options.retirementMonths);
    const QString unknown = u"无法计算（性别或出生日期不明）"_s;
    const QStringList fixed = {reached, soon, later};
    // Dates on or before the cut-off count as reached, those up to the horizon as soon, and later
    // ones as later. No date puts the person in the unknown row, which is not a fixed row.
    const QDate horizon = options.cutOff.addMonths(options.retirementMonths);
    Tally tally(1, fixed);
    for (int p = 0; p < cadres.size(); ++p) {
        const std::optional<QDate> date = Retirement::date(cadres[p].sex, cadres[p].birth);
        const QString label = !date                     ? unknown
                              : *date <= options.cutOff ? reached
                              : *date <= horizon        ? soon
                                                        : later;
        tally.add(label, 0, p);
    }
    return {u"达到法定退休年龄"_s,
            {u"退休年龄"_s, u"人数"_s},
            tally.finish(int(cadres.size()), fixed),
            {}};
}

Table ageBySexTable(const QList<Cadre> &cadres, const Options &options)
{
    const Categories::Bands bands(options.ageBounds, u"岁"_s);
    const QStringList fixed = labels(bands);
    // 男, 女, then the other values of 性别 together, then every person.
    const bool others = std::any_of(cadres.begin(), cadres.end(), [](const Cadre &cadre) {
        const QString sex = Categories::sex(cadre.sex);
        return sex != u"男"_s && sex != u"女"_s;
    });
    QStringList header = {u"年龄段"_s, u"男"_s, u"女"_s};
    if (others)
        header << u"其他"_s;
    header << Total;
    // all is the last count column: {年龄段, 男, 女, 合计} gives 4 - 2 = 2, and with 其他 added it is 3.
    const int all = int(header.size()) - 2;
    Tally tally(int(header.size()) - 1, fixed);
    for (int p = 0; p < cadres.size(); ++p) {
        const QString band = bandOf(cadres[p].birth, options.cutOff, bands);
        const QString sex = Categories::sex(cadres[p].sex);
        tally.add(band, sex == u"男"_s ? 0 : sex == u"女"_s ? 1 : 2, p);
        // Each person is added to their sex column and to the all column.
        tally.add(band, all, p);
    }
    return {u"年龄段与性别"_s, header, tally.finish(int(cadres.size()), fixed), {}};
}

} // namespace

QList<Cadre> read(const QString &path)
{
    QList<Cadre> cadres;
    PersonScan scan;
    // A file that cannot be opened gives no persons, and every table then shows only zero counts.
    if (!scan.open(path))
        return cadres;
    // Persons are read by index from 0 until seek fails. The list index p is the person number the
    // tallies store.
    for (int person = 0; scan.seek(person); ++person) {
        // Values follow Cadre's member order: sex, ethnic group, party, birth, full-time and
        // in-service education, then work start.
        cadres << Cadre{scan.fieldText(SexEditor),
                        scan.fieldText(EthnicEditor),
                        scan.fieldText(PartyEditor),
                        scan.fieldText(BirthEditor),
                        scan.fieldText(EducationEditor),
                        scan.fieldText(FieldMap::editorOfItem(ExchangeItems::InServiceEducation)),
                        scan.fieldText(WorkStartEditor)};
    }
    return cadres;
}

QList<Table> build(const QList<Cadre> &cadres, const Options &options)
{
    // Each table's position here is the table number the statistics page uses as its kind and puts
    // in its links.
    return {sexTable(cadres),
            ethnicTable(cadres),
            partyTable(cadres),
            ageTable(cadres, options),
            educationTable(cadres),
            workTable(cadres, options),
            retirementTable(cadres, options),
            ageBySexTable(cadres, options)};
}

QString percentText(double percent)
{
    // One decimal place: 25 gives "25.0%".
    return QString::number(percent, 'f', 1) + u'%';
}

} // namespace StructureTables
