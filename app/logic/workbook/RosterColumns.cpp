/*
 * Derives the columns an Excel roster can have from the vocabulary's placeholders and turns a
 * person into one row of cells. Columns are identified by name alone. known filters every list of
 * names, whether read from settings or about to be written, down to existing columns without
 * repeats, so a stored choice loses names the vocabulary no longer has. One remembered choice is
 * stored as names joined by a separator, and named sets are stored as a JSON object of name
 * arrays.
 */
#include "logic/workbook/RosterColumns.h"

#include "logic/base/Settings.h"
#include "logic/records/DatesAges.h"
#include "logic/records/DegreeTitle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace RosterColumns {

namespace {

const QString ChoiceKey = u"Excel花名册栏目"_s;
const QString SetsKey = u"Excel花名册栏目组"_s;
// Names are kept one after another; no item's name holds this character.
constexpr QChar NameSeparator = u'|';
// Index into person.editors whose text, together with the column's own value, yields the degree
// and title cells.
constexpr int DegreeFieldEditor = 10;

QList<Column> build()
{
    QList<Column> list;
    for (const Vocabulary::Placeholder &placeholder : Vocabulary::placeholders()) {
        // The photo and the family's table rows are no single value.
        if (placeholder.kind == Vocabulary::Kind::Photo ||
            placeholder.kind == Vocabulary::Kind::FamilyRows)
            continue;
        // The column name is the placeholder without its first and last characters: "[姓名]" gives
        // "姓名".
        list.append({placeholder.text.sliced(1).chopped(1), placeholder.editor, placeholder.kind});
    }
    return list;
}

// Keeps the first occurrence of each known name in the given order: {"姓名", "x", "姓名"} gives
// {"姓名"}.
QStringList known(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (find(name) && !kept.contains(name))
            kept << name;
    }
    return kept;
}

} // namespace

const QList<Column> &all()
{
    // Built once, on the first call.
    static const QList<Column> list = build();
    return list;
}

std::optional<Column> find(const QString &name)
{
    for (const Column &column : all()) {
        if (column.name == name)
            return column;
    }
    return std::nullopt;
}

QList<Column> columns(const QStringList &names)
{
    QList<Column> list;
    // find cannot fail here, since known kept only names it finds.
    for (const QString &name : known(names))
        list << *find(name);
    return list;
}

QStringList standardSet()
{
    // Passed through known, so a name the vocabulary lacks drops out instead of producing a
    // column.
    return known({u"序号"_s, u"姓名"_s, u"性别"_s, u"民族"_s, u"出生日期"_s, u"年龄"_s, u"籍贯"_s,
                  u"入党时间"_s, u"参加工作时间"_s, u"学历"_s, u"全日制教育学位"_s, u"现任职务"_s,
                  u"任现职时间"_s});
}

QStringList header(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return names;
}

QList<Workbook::Cell> row(const QList<Column> &columns, const Filling::Person &person,
                          const Filling::Context &context)
{
    using Vocabulary::Kind;
    QList<Workbook::Cell> cells;
    cells.reserve(columns.size());
    for (const Column &column : columns) {
        // A negative editor means the column takes no typed value, and value is then empty.
        const QString &value = column.editor >= 0 ? person.editors[column.editor] : QString();
        switch (column.kind) {
        case Kind::Ordinal:
            // position counts from zero, so the first person's cell holds 1.
            cells << double(person.position + 1);
            break;
        case Kind::Age:
            // Whole years from the typed date to the counting date; the cell is empty when no age
            // can be worked out.
            if (const auto years =
                    DatesAges::fullYears(value, Filling::countingDate(person, context)))
                cells << double(*years);
            else
                cells << QString();
            break;
        case Kind::Date:
            // A negative datePattern leaves the date as typed.
            cells << (context.datePattern < 0 ? value
                                              : DatesAges::renderDate(value, context.datePattern));
            break;
        case Kind::Degree:
            cells << DegreeTitle::degree(person.editors[DegreeFieldEditor], value);
            break;
        case Kind::Title:
            cells << DegreeTitle::professionalTitle(person.editors[DegreeFieldEditor], value);
            break;
        default:
            cells << value;
            break;
        }
    }
    return cells;
}

QStringList lastChoice()
{
    const QString stored = Settings::read(ChoiceKey);
    // With SkipEmptyParts an empty stored string gives no names, so the standard set is used.
    const QStringList names = known(stored.split(NameSeparator, Qt::SkipEmptyParts));
    return names.isEmpty() ? standardSet() : names;
}

void rememberChoice(const QStringList &names)
{
    Settings::write(ChoiceKey, known(names).join(NameSeparator));
}

QMap<QString, QStringList> savedSets()
{
    QMap<QString, QStringList> sets;
    // Unreadable JSON, or JSON that is not an object, gives an empty object and so no sets.
    const QJsonObject stored = QJsonDocument::fromJson(Settings::read(SetsKey).toUtf8()).object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        QStringList names;
        for (const QJsonValue &name : it.value().toArray())
            names << name.toString();
        // A set whose name is empty, or that has no known columns left, is skipped.
        if (const QStringList kept = known(names); !kept.isEmpty() && !it.key().isEmpty())
            sets.insert(it.key(), kept);
    }
    return sets;
}

void saveSet(const QString &name, const QStringList &names)
{
    QJsonObject stored = QJsonDocument::fromJson(Settings::read(SetsKey).toUtf8()).object();
    // A list with no known names removes the set of that name instead of storing it empty.
    if (const QStringList kept = known(names); kept.isEmpty())
        stored.remove(name);
    else
        stored.insert(name, QJsonArray::fromStringList(kept));
    Settings::write(SetsKey,
                    QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

} // namespace RosterColumns
