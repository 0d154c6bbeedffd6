/*
 * Filters persons by a keyword or by a named value, and deletes the refused ones from a document
 * file. names maps each name a filter may use, field names and keyword-menu names alike, to an
 * index into Fields and whether it stands for an age. valueOf reads through that map, and
 * keepsForValue compares the result as numbers or as texts. narrow reads every person with
 * PersonScan and asks keep about each one. It then deletes the refused persons' rows from the four
 * person tables, and the exchange items with them, under one savepoint that is rolled back when
 * any step fails.
 */
#include "logic/reports/Filters.h"

#include "logic/records/DatesAges.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/PersonScan.h"
#include "logic/store/DatabaseFile.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace Filters {

namespace {

// What a name stands for: the text of an editor, or the age from a date editor.
struct Source
{
    // Index into Fields.
    int editor;
    // Set when the editor holds a date and the name stands for the full years counted from it.
    bool age;
};

QHash<QString, Source> buildNames()
{
    QHash<QString, Source> names;
    const char16_t *const first[] = {
        u"姓名",         u"性别",        u"出生日期",           u"民族",
        u"籍贯",         u"入党时间",    u"健康状况",           u"出生地",
        u"参加工作时间", u"学历",        u"学位或专业技术职务", u"毕业院校及专业",
        u"职务工资档次", u"职务工资金额"};
    // The first 14 names take editors 0 to 13 in order.
    for (int i = 0; i < 14; ++i)
        names.insert(QString::fromUtf16(first[i]), {i, false});
    // The field's own name and the one the keyword menu writes.
    names.insert(u"级别工资级别 "_s, {14, false});
    names.insert(u"级别工资级别"_s, {14, false});
    names.insert(u"级别工资金额"_s, {15, false});
    names.insert(u"熟悉何种专业技术及有何种专长"_s, {16, false});
    names.insert(u"熟悉何种技术以及由何特长"_s, {16, false});
    const char16_t *const posts[] = {u"现任职务", u"拟任职务",     u"拟免职务", u"简历",
                                     u"奖惩情况", u"年度考核结果", u"任免理由"};
    for (int i = 0; i < 7; ++i)
        names.insert(QString::fromUtf16(posts[i]), {17 + i, false});
    // Relation n: 姓名, 称谓, 出生日期, 政治面貌, 工作单位 at 24 + 5(n - 1) onwards.
    const char16_t *const items[] = {u"姓名", u"称谓", u"出生日期", u"政治面貌", u"工作单位"};
    // Relation n occupies five editors from 24 + 5(n - 1): relation 1 uses 24 to 28 and relation 6
    // uses 49 to 53. For example, 社会关系2的出生日期 is editor 31, and 社会关系2的年龄 counts an age from that
    // same editor.
    for (int n = 1; n <= 6; ++n) {
        const int base = 24 + 5 * (n - 1);
        for (int k = 0; k < 5; ++k) {
            const QString item = QString::fromUtf16(items[k]);
            names.insert(u"关系"_s + item + QString::number(n), {base + k, false});
            names.insert(u"社会关系%1的"_s.arg(n) + item, {base + k, false});
        }
        names.insert(u"社会关系%1的年龄"_s.arg(n), {base + 2, true});
    }
    const char16_t *const closing[] = {
        u"呈报单位", u"审批机关意见",         u"行政任免机关意见",
        u"呈报日期", u"审批机关意见填写日期", u"行政任免机关意见填写日期"};
    // Editors 54 to 59.
    for (int i = 0; i < 6; ++i)
        names.insert(QString::fromUtf16(closing[i]), {54 + i, false});
    // 自定义字段k is editor 58 + 2k, that is 60, 62 and 64.
    for (int k = 1; k <= 3; ++k)
        names.insert(u"自定义字段%1"_s.arg(k), {58 + 2 * k, false});
    names.insert(u"培训情况"_s, {66, false});
    names.insert(u"政治面貌"_s, {67, false});
    // Ages are counted from the editors of 出生日期 (2), 入党时间 (5) and 参加工作时间 (8).
    names.insert(u"年龄"_s, {2, true});
    names.insert(u"工龄"_s, {8, true});
    names.insert(u"党龄"_s, {5, true});
    // Inserted last. QHash::insert replaces the value of a name already present, so an exchange
    // item's name wins over an earlier entry with the same text.
    for (int k = 0; k < ExchangeItems::ItemCount; ++k)
        names.insert(ExchangeItems::name(k), {FieldMap::editorOfItem(k), false});
    return names;
}

const QHash<QString, Source> &names()
{
    // Built once, on the first call.
    static const QHash<QString, Source> table = buildNames();
    return table;
}

template <typename T> bool compare(const T &value, const T &wanted, Comparison comparison)
{
    switch (comparison) {
    case Comparison::Greater:
        return value > wanted;
    case Comparison::Less:
        return value < wanted;
    case Comparison::Equal:
        return value == wanted;
    case Comparison::NotEqual:
        return value != wanted;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

// Index k must name the table whose rows PersonScan::rowid(k) gives, because narrow deletes
// doomed[k] from PersonTables[k].
const QString PersonTables[4] = {FieldMap::MainTable, FieldMap::AuxTables[0],
                                 FieldMap::AuxTables[1], FieldMap::AuxTables[2]};

} // namespace

bool keepsForKeyword(const Fields &fields, const TextRules::Pattern &keyword, bool contains)
{
    // Empty fields are skipped, and the first field with a match decides.
    for (const QString &text : fields) {
        if (!text.isEmpty() && keyword.occursIn(text))
            return contains;
    }
    return !contains;
}

std::optional<QString> valueOf(const Fields &fields, const QString &name, const QDate &cutOff)
{
    const auto found = names().constFind(name);
    if (found == names().constEnd())
        return std::nullopt;
    const QString &text = fields[found->editor];
    if (!found->age)
        return text;
    // Counted as the form counts it: to the person's 计算年龄时间, else to
    // the cut-off. An age that cannot be counted is empty for that person.
    const QString &countedAt = fields[FieldMap::editorOfItem(ExchangeItems::AgesCountedAt)];
    const QDate to = DatesAges::countingDate(countedAt).value_or(cutOff);
    const std::optional<int> years = DatesAges::fullYears(text, to);
    // An age that cannot be counted gives an empty text, which keepsForValue then compares as text
    // rather than as 0.
    return years ? QString::number(*years) : QString();
}

bool keepsForValue(const Fields &fields, const QString &name, const QString &wanted,
                   Comparison comparison, const QDate &cutOff)
{
    const std::optional<QString> value = valueOf(fields, name, cutOff);
    // An unknown name gets 0.0 and is compared as a number, so *value below is reached only for a
    // known name. An empty text has its number dropped.
    std::optional<double> number = value ? TextRules::readNumber(*value) : 0.0;
    if (value && value->isEmpty())
        number.reset();
    // Example: an age of "45" with Greater and wanted "40" keeps the person. A value that does not
    // read as a number, such as "男", is compared with wanted as text, by UTF-16 code units.
    if (number)
        return compare(*number, TextRules::leadingNumber(wanted), comparison);
    return compare(*value, wanted, comparison);
}

Outcome narrow(const QString &path, const std::function<bool(const Fields &)> &keep)
{
    Outcome outcome;
    std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path);
    // A file that cannot be opened gives ok false and no counts.
    if (!file)
        return outcome;
    // The custom fields' names live in the one row of 副表, the same for everybody.
    Fields fields;
    {
        QSqlQuery custom(file->connection());
        QStringList columns;
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (FieldMap::isCustomName(i))
                columns << quotedName(FieldMap::field(i).name);
        }
        // When the query fails or 副表 has no row, the custom names stay empty for everybody.
        if (custom.exec(u"SELECT %1 FROM %2 ORDER BY rowid LIMIT 1"_s.arg(
                columns.join(u','), quotedName(FieldMap::CustomTable))) &&
            custom.next()) {
            int column = 0;
            for (int i = 0; i < FieldMap::EditorCount; ++i) {
                if (FieldMap::isCustomName(i))
                    fields[i] = custom.value(column++).toString();
            }
        }
    }

    std::array<QList<qint64>, 4> doomed;
    {
        PersonScan scan;
        if (!scan.open(path))
            return outcome;
        // The custom names read above are never overwritten in this loop, so every person is
        // judged with the same ones.
        for (int person = 0; scan.seek(person); ++person) {
            for (int i = 0; i < FieldMap::FormEditorCount; ++i) {
                if (!FieldMap::isCustomName(i))
                    fields[i] = scan.fieldText(i);
            }
            if (keep(fields)) {
                ++outcome.kept;
                continue;
            }
            ++outcome.deleted;
            for (int k = 0; k < 4; ++k) {
                const qint64 rowid = scan.rowid(k);
                // A negative rowid means the person has no row in that table.
                if (rowid >= 0)
                    doomed[k] << rowid;
            }
        }
    }

    // The person tables lose their rows together or not at all; the exchange
    // items follow 主表 by rowid.
    QSqlQuery step(file->connection());
    // Any failure from here on leaves ok false, though kept and deleted already count the persons
    // judged.
    if (!file->beginWrite() || !step.exec(u"SAVEPOINT narrow"_s))
        return outcome;
    bool deleted = true;
    for (int k = 0; k < 4 && deleted; ++k) {
        QSqlQuery remove(file->connection());
        deleted =
            remove.prepare(u"DELETE FROM %1 WHERE rowid = ?"_s.arg(quotedName(PersonTables[k])));
        // The one prepared statement is bound and run once per rowid, and the first failure stops
        // all further deletes.
        for (qsizetype n = 0; deleted && n < doomed[k].size(); ++n) {
            remove.addBindValue(doomed[k][n]);
            deleted = remove.exec();
        }
    }
    // Runs inside the same savepoint, so its failure undoes the deletes too.
    deleted = deleted && ExchangeItems::dropOrphans(*file);
    if (!deleted) {
        // Undoes every delete made since the savepoint, then releases it, and returns without
        // committing.
        step.exec(u"ROLLBACK TO narrow"_s);
        step.exec(u"RELEASE narrow"_s);
        return outcome;
    }
    // ok is true only when both releasing the savepoint and committing succeed.
    outcome.ok = step.exec(u"RELEASE narrow"_s) && file->commit();
    return outcome;
}

} // namespace Filters
