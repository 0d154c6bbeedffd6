#include "logic/records/ShortFields.h"

#include "logic/records/FieldMap.h"
#include "logic/store/DatabaseFile.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace ShortFields {

namespace {

// Persons named in the balloon; the rest are counted.
constexpr qsizetype NamedInMessage = 5;
// Characters of a name the balloon shows.
constexpr int NameShown = 20;

// A column of a table whose values are bounded.
struct Bounded
{
    int editor;
    QString column;
    int limit;
    // Characters of the field before this column: a long field's rest
    // follows the 508 of its four tables.
    int before = 0;
};

QString tableOf(const FieldMap::Field &field)
{
    switch (field.table) {
    case FieldMap::Table::Main:
        return FieldMap::MainTable;
    case FieldMap::Table::Items:
        return ExchangeItems::Table;
    default:
        return FieldMap::CustomTable;
    }
}

QString overLong(const Bounded &bounded)
{
    return u"(typeof(%1) = 'text' AND length(%1) > %2)"_s.arg(quotedName(bounded.column))
        .arg(bounded.limit);
}

// The values of columns over their limits in one pass over rows: a query
// naming, per row, the person's position, the start of their name and,
// where it says %1, the columns (a table joined to the persons, say). Only
// those columns are read, never the photos.
bool findOverLong(DatabaseFile &file, const QString &rows, const QList<Bounded> &columns,
                  QList<Cut> &cuts, QString *error)
{
    QStringList lengths;
    QStringList any;
    QStringList read;
    for (const Bounded &bounded : columns)
        read << quotedName(bounded.column);
    for (qsizetype k = 0; k < columns.size(); ++k) {
        const QString alias = u"zanthe_length_%1"_s.arg(k);
        lengths << u"CASE WHEN %1 THEN length(%2) END AS %3"_s.arg(
            overLong(columns.at(k)), quotedName(columns.at(k).column), alias);
        any << alias + u" IS NOT NULL"_s;
    }
    QSqlQuery query(file.connection());
    query.setForwardOnly(true);
    if (!query.exec(
            u"SELECT * FROM (SELECT zanthe_position, zanthe_name, %1 FROM %2) WHERE %3"_s.arg(
                lengths.join(u", "_s), rows.arg(read.join(u", "_s)), any.join(u" OR "_s)))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        for (qsizetype k = 0; k < columns.size(); ++k) {
            if (const QVariant length = query.value(int(k) + 2); !length.isNull())
                cuts << Cut{query.value(0).toInt(), query.value(1).toString(), columns.at(k).editor,
                            columns.at(k).before + length.toLongLong()};
        }
    }
    return true;
}

} // namespace

std::optional<QList<Cut>> cutOverLong(const QString &path, QString *error)
{
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path, error);
    if (!file)
        return std::nullopt;
    const QString main = quotedName(FieldMap::MainTable);
    // Each person's position and name, counted once for all their rows.
    const QString persons = u"SELECT row_number() OVER (ORDER BY rowid) - 1 AS zanthe_position, "
                            u"substr(%1, 1, %2) AS zanthe_name, rowid AS zanthe_person"_s
                                .arg(quotedName(FieldMap::field(0).name))
                                .arg(NameShown);
    struct Table
    {
        QString name;
        QString rows;
        QList<Bounded> columns;
    };
    std::array<Table, 3> tables{
        Table{FieldMap::MainTable, u"(%1, %2 FROM %3)"_s.arg(persons, u"%1"_s, main), {}},
        Table{FieldMap::CustomTable,
              u"(SELECT -1 AS zanthe_position, '' AS zanthe_name, %1 FROM %2)"_s.arg(
                  u"%1"_s, quotedName(FieldMap::CustomTable)),
              {}},
        Table{ExchangeItems::Table,
              u"(SELECT zanthe_position, zanthe_name, %1 FROM (%2 FROM %3) "
              u"JOIN %4 AS items ON items.rowid = zanthe_person)"_s.arg(
                  u"%1"_s, persons, main, quotedName(ExchangeItems::Table)),
              {}},
    };
    for (Table &table : tables) {
        const QStringList present = file->columns(table.name);
        for (int editor : FieldMap::formEditorsInOrder()) {
            const FieldMap::Field &field = FieldMap::field(editor);
            if (tableOf(field) == table.name && !field.isLong && present.contains(field.name))
                table.columns << Bounded{editor, field.name, FieldMap::textLimit(editor)};
            // What a long field holds beyond its four tables.
            const QString rest = ExchangeItems::restColumn(editor);
            if (field.isLong && table.name == ExchangeItems::Table && present.contains(rest))
                table.columns << Bounded{editor, rest,
                                         FieldMap::LongTextLimit - FieldMap::LongTableLimit,
                                         FieldMap::LongTableLimit};
        }
    }
    QList<Cut> cuts;
    for (const Table &table : tables) {
        if (!table.columns.isEmpty() &&
            !findOverLong(*file, table.rows, table.columns, cuts, error))
            return std::nullopt;
    }
    if (cuts.isEmpty())
        return cuts;
    if (!file->beginWrite()) {
        if (error)
            *error = file->lastError();
        return std::nullopt;
    }
    // One statement a table, for the columns that have values to cut: a
    // pass over a table of many persons costs far more than its columns.
    QSet<int> cutEditors;
    for (const Cut &cut : std::as_const(cuts))
        cutEditors.insert(cut.editor);
    for (const Table &table : tables) {
        QStringList assignments;
        QStringList any;
        for (const Bounded &bounded : table.columns) {
            if (!cutEditors.contains(bounded.editor))
                continue;
            assignments << u"%1 = CASE WHEN %2 THEN substr(%1, 1, %3) ELSE %1 END"_s
                               .arg(quotedName(bounded.column), overLong(bounded))
                               .arg(bounded.limit);
            any << overLong(bounded);
        }
        if (assignments.isEmpty())
            continue;
        QSqlQuery query(file->connection());
        if (!query.exec(u"UPDATE %1 SET %2 WHERE %3"_s.arg(
                quotedName(table.name), assignments.join(u", "_s), any.join(u" OR "_s)))) {
            if (error)
                *error = query.lastError().text();
            return std::nullopt;
        }
    }
    if (!file->commit()) {
        if (error)
            *error = file->lastError();
        return std::nullopt;
    }
    // In the form's reading order, then the persons'.
    QHash<int, qsizetype> order;
    for (const int editor : FieldMap::formEditorsInOrder())
        order.insert(editor, order.size());
    std::stable_sort(cuts.begin(), cuts.end(), [&order](const Cut &a, const Cut &b) {
        return order.value(a.editor) < order.value(b.editor);
    });
    return cuts;
}

QString message(const QList<Cut> &cuts)
{
    QStringList named;
    for (const Cut &cut : cuts.first(std::min(cuts.size(), NamedInMessage))) {
        const QString label = FieldMap::field(cut.editor).label;
        const int limit = FieldMap::textLimit(cut.editor);
        // The short fields' limit is the heading's; an item says its own.
        const QString length = limit == FieldMap::ShortTextLimit
                                   ? u"%1个字符"_s.arg(cut.length)
                                   : u"%1个字符，只载入前%2个"_s.arg(cut.length).arg(limit);
        if (cut.position < 0)
            named << u"自定义字段的名称“%1”（%2）"_s.arg(label, length);
        else
            named << u"第%1人“%2”的“%3”（%4）"_s.arg(cut.position + 1).arg(cut.name, label, length);
    }
    QString text = u"注意：这份文档有%1处栏目超过了长度上限（一般栏目%2个字符），"
                   u"只载入了上限以内的字符：%3"_s.arg(cuts.size())
                       .arg(FieldMap::ShortTextLimit)
                       .arg(named.join(u"、"_s));
    if (cuts.size() > NamedInMessage)
        text += u"等"_s;
    text += u"。文档文件本身还是原样，不保存就关闭，多出的文字仍在文件里；"
            u"保存以后超出上限的文字就没有了。"_s;
    return text;
}

} // namespace ShortFields
