/*
 * Moves persons between an open document and exchange data. On import, placeExtras first settles
 * which custom fields a person's extras take, renaming entries of the shared names array in place;
 * appendPerson then writes the person and those names inside one savepoint, undoing everything if
 * any record set fails. On export, PersonReader walks the main table, the three auxiliary tables
 * and the exchange items in rowid order, so row n of each belongs to the same person. ExportNames
 * picks each person's file path, and writeFile stores the bytes.
 */
#include "logic/exchange/ExchangeStore.h"

#include "logic/base/WholeFile.h"
#include "logic/records/LongText.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace ExchangeStore {

namespace {

// Editor indexes of the three custom fields, paired by position: the name at CustomName[k] labels
// the value at CustomValue[k].
constexpr int CustomName[3] = {61, 63, 65};
constexpr int CustomValue[3] = {60, 62, 64};
// Names stay well below the 255 bytes a file name may have.
constexpr int LongestBaseName = 60;
// One savepoint per person, nested in the write beginWrite opens, so a failed person can be undone
// without touching earlier ones.
const QString Savepoint = u"exchange_person"_s;

// Marks that turn the direction of the text: in a file name they make
// "名\u202Eexe.txt.lrmx" look like a name ending in ".txt.exe".
bool isDirectionControl(char32_t c)
{
    // U+061C, LRM, RLM, the embeddings and overrides U+202A–U+202E and the isolates U+2066–U+2069.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Only success is reported; the query and its error text are dropped, so callers read errors from
// the connection.
bool exec(DatabaseFile &file, const QString &sql)
{
    QSqlQuery query(file.connection());
    return query.exec(sql);
}

} // namespace

std::array<QString, 3> customNames(const RecordSources &sources)
{
    return {sources.fieldText(CustomName[0]), sources.fieldText(CustomName[1]),
            sources.fieldText(CustomName[2])};
}

// Two passes per extra: first a field already named after the label whose value is still empty,
// then any field whose name is blank. With names {"A","",""} and extras A, B, B: A takes field 1,
// B names field 2, and the second B finds field 2 filled and names field 3.
QStringList placeExtras(ExchangeMap::Imported &imported, std::array<QString, 3> &names)
{
    QStringList notes;
    for (const ExchangeMap::Extra &extra : imported.extras) {
        int slot = -1;
        for (int k = 0; k < 3 && slot < 0; ++k) {
            if (names[k].trimmed() == extra.label &&
                imported.person.texts[CustomValue[k]].isEmpty())
                slot = k;
        }
        for (int k = 0; k < 3 && slot < 0; ++k) {
            if (names[k].trimmed().isEmpty())
                slot = k;
        }
        // Nothing is written for an extra with no slot; only the note keeps it.
        if (slot < 0) {
            notes << u"%1“%2”没有空闲的自定义字段可放，未导入"_s.arg(
                extra.label, ExchangeMap::quoted(extra.text));
            continue;
        }
        // Named at once, so a later extra with the same label sees this field and passes it by
        // once its value is filled.
        names[slot] = extra.label;
        const QString kept = LongText::fitting(extra.text);
        imported.person.texts[CustomValue[slot]] = kept;
        // The note quotes only the part cut off, starting where kept ends.
        if (kept.size() < extra.text.size())
            notes << u"%1超出自定义字段%2字容量的部分“%3”未导入"_s.arg(extra.label)
                         .arg(FieldMap::LongTextLimit)
                         .arg(ExchangeMap::quoted(extra.text.mid(kept.size())));
        notes << u"%1放在了自定义字段%2"_s.arg(extra.label).arg(slot + 1);
    }
    return notes;
}

// Custom field names are skipped because they belong to the document, not the person; a second
// person, an unsaved new row or a photo all make it false.
bool onlyPersonEmpty(const RecordSources &sources)
{
    if (sources.count() != 1 || sources.adding() || !sources.photo().isEmpty())
        return false;
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (!FieldMap::isCustomName(i) && !sources.fieldText(i).isEmpty())
            return false;
    }
    for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
        if (!sources.itemText(k).isEmpty())
            return false;
    }
    return true;
}

bool appendPerson(RecordSources &sources, const ExchangeMap::Person &person,
                  const std::array<QString, 3> &names, bool fillCurrent, QString *error)
{
    // On failure before the savepoint exists, nothing has been written, so returning at once needs
    // no rollback.
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::find(sources.databaseName());
    if (!file || !file->beginWrite() || !exec(*file, u"SAVEPOINT "_s + Savepoint)) {
        if (error)
            *error = file ? file->connection().lastError().text() : u"文档没有打开"_s;
        return false;
    }
    // These sets serve only to name which table failed; the writes themselves go through sources.
    const auto persons = sources.personSources();
    const RecordSet &main = persons[0]->Recordset();
    const RecordSet &firstAux = persons[1]->Recordset();
    const RecordSet &items = persons[4]->Recordset();
    RecordSet &custom = sources.customRow().Recordset();
    QString failure;
    // Keeps only the first failure, as later steps are skipped once ok is false; a set with no
    // error text is named by its table.
    const auto step = [&failure](bool ok, const RecordSet &set) {
        if (!ok && failure.isEmpty())
            failure = set.lastError().isEmpty() ? set.table() : set.lastError();
        return ok;
    };
    bool ok = true;
    if (!fillCurrent) {
        // ok && short-circuits, so once one set fails to add a row, no further sets add one.
        sources.moveAll([&](RecordSet &set) { ok = ok && step(set.addNew(), set); });
    }
    for (int i = 0; ok && i < FieldMap::EditorCount; ++i) {
        // The name editors are left to the loop below, which writes only those that changed.
        if (!FieldMap::isCustomName(i))
            ok = step(sources.setFieldText(i, person.texts[i]), main);
    }
    for (int k = 0; ok && k < ExchangeItems::ItemCount; ++k)
        ok = step(sources.setItemText(k, person.items[k]), items);
    ok = ok && step(sources.setPhoto(person.photo), main);
    ok = ok && step(sources.setMarker(u"P"_s), firstAux);
    bool namesChanged = false;
    for (int k = 0; ok && k < 3; ++k) {
        // Unchanged names are not written, so the custom row is updated only when an extra named a
        // field.
        if (sources.fieldText(CustomName[k]) != names[k]) {
            namesChanged = true;
            ok = step(sources.setFieldText(CustomName[k], names[k]), custom);
        }
    }
    // Every set is updated in turn; after the first failure the rest are skipped.
    sources.moveAll([&](RecordSet &set) { ok = ok && step(set.update(), set); });
    if (namesChanged)
        ok = ok && step(custom.update(), custom);

    // RELEASE folds the person into the enclosing write; a failing RELEASE counts as failure too.
    if (ok && exec(*file, u"RELEASE "_s + Savepoint))
        return true;
    // Back to the document as it was: the rows written go, and the record
    // sets read the tables again.
    exec(*file, u"ROLLBACK TO "_s + Savepoint);
    // ROLLBACK TO leaves the savepoint open in SQLite, so it must still be released.
    exec(*file, u"RELEASE "_s + Savepoint);
    // The record sets still hold the rows written, so they read the tables again.
    custom.requery();
    sources.moveAll([](RecordSet &set) { set.requery(); });
    if (error)
        *error = failure.isEmpty() ? file->connection().lastError().text() : failure;
    return false;
}

// Builds one forward-only query per table, all ordered by rowid. The main query holds every field
// except custom names, plus the photo last. The three auxiliary queries hold only the long fields,
// in the same editor order.
bool PersonReader::open(const QString &path)
{
    m_file = DatabaseFile::open(path);
    if (!m_file)
        return false;
    QStringList mainColumns, auxColumns;
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (FieldMap::isCustomName(i))
            continue;
        mainColumns << quotedName(FieldMap::field(i).name);
        if (FieldMap::isLong(i))
            auxColumns << quotedName(FieldMap::field(i).name);
    }
    mainColumns << quotedName(FieldMap::PhotoField);
    const QString tables[4] = {FieldMap::MainTable, FieldMap::AuxTables[0], FieldMap::AuxTables[1],
                               FieldMap::AuxTables[2]};
    // A document bound before has the exchange items; one that never was
    // has none, and its persons are read without them.
    m_hasItems = ExchangeItems::readAll(*m_file, m_items);
    for (int k = 0; k < 4; ++k) {
        m_tables[k] = QSqlQuery(m_file->connection());
        m_tables[k].setForwardOnly(true);
        if (!m_tables[k].exec(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(
                (k == 0 ? mainColumns : auxColumns).join(u','), quotedName(tables[k]))))
            return false;
    }
    QSqlQuery names(m_file->connection());
    if (!names.exec(u"SELECT %1, %2, %3 FROM %4 ORDER BY rowid LIMIT 1"_s.arg(
            quotedName(FieldMap::field(CustomName[0]).name),
            quotedName(FieldMap::field(CustomName[1]).name),
            quotedName(FieldMap::field(CustomName[2]).name), quotedName(FieldMap::CustomTable))))
        return false;
    // A document with no custom row keeps all three names empty.
    if (names.next()) {
        for (int k = 0; k < 3; ++k)
            m_customNames[k] = names.value(k).toString();
    }
    QSqlQuery count(m_file->connection());
    if (!count.exec(u"SELECT COUNT(*) FROM %1"_s.arg(quotedName(FieldMap::MainTable))) ||
        !count.next())
        return false;
    m_count = count.value(0).toInt();
    return true;
}

bool PersonReader::next(ExchangeMap::Person &person)
{
    bool ok = true;
    // query.next() comes first so that every query still advances after one has ended.
    for (QSqlQuery &query : m_tables)
        ok = query.next() && ok;
    if (!ok)
        return false;
    // The items are read in step with the persons; once the items run out, the remaining persons
    // get empty items.
    const bool withItems = m_hasItems && m_items.next();
    int mainColumn = 0;
    int auxColumn = 0;
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (FieldMap::isCustomName(i))
            continue;
        // mainColumn follows the order open listed the columns; auxColumn counts long fields only.
        const QString first = m_tables[0].value(mainColumn++).toString();
        if (!FieldMap::isLong(i)) {
            person.texts[i] = first;
            continue;
        }
        // A long text is rebuilt from its main part, its three auxiliary parts and a rest kept
        // among the exchange items.
        person.texts[i] = LongText::join(
            {first, m_tables[1].value(auxColumn).toString(),
             m_tables[2].value(auxColumn).toString(), m_tables[3].value(auxColumn).toString()},
            withItems ? m_items.value(ExchangeItems::restValue(i)).toString() : QString());
        ++auxColumn;
    }
    // The photo is the column open appended after all the fields.
    person.photo = m_tables[0].value(mainColumn).toByteArray();
    for (int k = 0; k < ExchangeItems::ItemCount; ++k)
        person.items[k] = withItems ? m_items.value(k).toString() : QString();
    return true;
}

ExportNames::ExportNames(const QString &folder) : m_folder(folder) {}

QString ExportNames::baseName(const QString &name)
{
    QString base;
    for (const char32_t c : name.trimmed().toUcs4()) {
        // C0 controls, DEL, C1 controls, the characters Windows refuses in names, and direction
        // marks all become "_".
        const bool forbidden = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) ||
                               QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c))) ||
                               isDirectionControl(c);
        base += forbidden ? QString(u'_') : QString::fromUcs4(&c, 1);
    }
    // A name of dots only would name the folder or its parent, or hide the file.
    if (base.isEmpty() || base.startsWith(u'.'))
        base.prepend(u"未命名"_s);
    // Truncation counts UTF-16 units; a high surrogate left at the end is dropped so no half pair
    // remains.
    if (base.size() > LongestBaseName) {
        base.truncate(LongestBaseName);
        if (base.back().isHighSurrogate())
            base.chop(1);
    }
    return base;
}

QString ExportNames::take(const QString &name)
{
    const QString base = baseName(name);
    const QDir folder(m_folder);
    // For "张三" twice in an empty folder: 张三.lrmx, then 张三(2).lrmx. The loop ends only on a name
    // unused both in this run and on disk.
    for (int n = 1;; ++n) {
        const QString fileName = (n == 1 ? base : u"%1(%2)"_s.arg(base).arg(n)) + u".lrmx"_s;
        if (m_taken.contains(fileName) || WholeFile::taken(folder.filePath(fileName)))
            continue;
        m_taken.insert(fileName);
        return folder.filePath(fileName);
    }
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return WholeFile::create(path, bytes, error);
}

} // namespace ExchangeStore
