#include "logic/records/ShortFields.h"

#include "logic/records/FieldMap.h"
#include "logic/store/DatabaseFile.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace ShortFields {

namespace {

// Persons named in the balloon; the rest are counted.
constexpr qsizetype NamedInMessage = 5;
// Characters of a name the balloon shows.
constexpr int NameShown = 20;

} // namespace

std::optional<QList<Cut>> cutOverLong(const QString &path, QString *error)
{
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path, error);
    if (!file)
        return std::nullopt;
    const auto failed = [&](const QSqlQuery &query) {
        if (error)
            *error = query.lastError().text();
        return std::nullopt;
    };
    const QString limit = QString::number(FieldMap::ShortTextLimit);
    const QString nameColumn = quotedName(FieldMap::field(0).name);
    QList<Cut> cuts;
    for (int editor : FieldMap::editorsInOrder()) {
        const FieldMap::Field &field = FieldMap::field(editor);
        if (field.isLong)
            continue;
        const bool person = field.table == FieldMap::Table::Main;
        const QString table = person ? FieldMap::MainTable : FieldMap::CustomTable;
        if (!file->columns(table).contains(field.name))
            continue;
        const QString column = quotedName(field.name);
        const QString overLong = u"typeof(%1) = 'text' AND length(%1) > %2"_s.arg(column, limit);
        QSqlQuery query(file->connection());
        query.setForwardOnly(true);
        const QString position =
            person ? u"(SELECT count(*) FROM %1 AS earlier WHERE earlier.rowid < t.rowid)"_s.arg(
                         quotedName(table))
                   : u"-1"_s;
        const QString name =
            person ? u"substr(%1, 1, %2)"_s.arg(nameColumn).arg(NameShown) : u"''"_s;
        if (!query.exec(u"SELECT %1, %2, length(%3) FROM %4 AS t WHERE %5"_s.arg(
                position, name, column, quotedName(table), overLong)))
            return failed(query);
        QList<Cut> found;
        while (query.next())
            found << Cut{query.value(0).toInt(), query.value(1).toString(), editor,
                         query.value(2).toLongLong()};
        if (found.isEmpty())
            continue;
        if (!file->beginWrite()) {
            if (error)
                *error = file->lastError();
            return std::nullopt;
        }
        if (!query.exec(u"UPDATE %1 SET %2 = substr(%2, 1, %3) WHERE %4"_s.arg(
                quotedName(table), column, limit, overLong)))
            return failed(query);
        cuts += found;
    }
    if (!cuts.isEmpty() && !file->commit()) {
        if (error)
            *error = file->lastError();
        return std::nullopt;
    }
    return cuts;
}

QString message(const QList<Cut> &cuts)
{
    QStringList named;
    for (const Cut &cut : cuts.first(std::min(cuts.size(), NamedInMessage))) {
        const QString label = FieldMap::field(cut.editor).label;
        if (cut.position < 0)
            named << u"自定义字段的名称“%1”（%2个字符）"_s.arg(label).arg(cut.length);
        else
            named << u"第%1人“%2”的“%3”（%4个字符）"_s.arg(cut.position + 1)
                         .arg(cut.name, label)
                         .arg(cut.length);
    }
    QString text =
        u"注意：这份文档有%1处栏目超过了%2个字符，只载入了前%2个字符：%3"_s.arg(cuts.size())
            .arg(FieldMap::ShortTextLimit)
            .arg(named.join(u"、"_s));
    if (cuts.size() > NamedInMessage)
        text += u"等"_s;
    text +=
        u"。文档文件本身还是原样，不保存就关闭，多出的文字仍在文件里；保存以后就只剩前%1个字符。"_s
            .arg(FieldMap::ShortTextLimit);
    return text;
}

} // namespace ShortFields
