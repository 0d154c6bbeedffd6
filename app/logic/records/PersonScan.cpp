/*
 * Walks the persons of a file without touching the form's data sources. It keeps one forward-only
 * query per person table, each in rowid order, plus the exchange items query, and advances them
 * all together. open works out where each editor's field sits: its column in the main query and,
 * for long fields, in the auxiliary queries, with rowid appended as the last column. fieldText
 * joins a long field from its four pieces and the rest held in the items row. seek only goes
 * forward from the person read last.
 */
#include "logic/records/PersonScan.h"

#include "logic/records/LongText.h"
#include "logic/store/DatabaseFile.h"

using namespace Qt::StringLiterals;

bool PersonScan::open(const QString &path)
{
    // Drops any earlier file and queries, so open can be called again.
    close();
    m_file = DatabaseFile::open(path);
    if (!m_file)
        return false;
    QStringList mainColumns, auxColumns;
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        m_mainColumn[i] = m_auxColumn[i] = -1;
        // -1 marks a field these queries do not select; custom names are not person fields.
        if (FieldMap::isCustomName(i))
            continue;
        m_mainColumn[i] = int(mainColumns.size());
        mainColumns << quotedName(FieldMap::field(i).name);
        if (FieldMap::isLong(i)) {
            m_auxColumn[i] = int(auxColumns.size());
            auxColumns << quotedName(FieldMap::field(i).name);
        }
    }
    const QString tables[4] = {FieldMap::MainTable, FieldMap::AuxTables[0], FieldMap::AuxTables[1],
                               FieldMap::AuxTables[2]};
    for (int k = 0; k < 4; ++k) {
        QSqlQuery &query = m_tables[k];
        query = QSqlQuery(m_file->connection());
        query.setForwardOnly(true);
        const QStringList columns = (k == 0 ? mainColumns : auxColumns) + QStringList{u"rowid"_s};
        m_rowidColumn[k] = int(columns.size()) - 1;
        if (!query.exec(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(columns.join(u','),
                                                                  quotedName(tables[k])))) {
            close();
            return false;
        }
    }
    // The exchange items' table of a file bound before; a file without one
    // has its persons' items empty.
    m_hasItems = ExchangeItems::readAll(*m_file, m_items);
    // -1 is before the first person, so seek(0) steps once.
    m_person = -1;
    return true;
}

void PersonScan::close()
{
    for (QSqlQuery &query : m_tables)
        query = QSqlQuery();
    m_items = QSqlQuery();
    m_hasItems = false;
    m_file.reset();
    m_person = -1;
}

bool PersonScan::step()
{
    bool ok = true;
    // Every query is advanced even after one runs out, so they stay aligned. ok is false if any of
    // them has no row.
    for (QSqlQuery &query : m_tables)
        ok = query.next() && ok;
    if (m_hasItems)
        m_items.next();
    ++m_person;
    return ok;
}

bool PersonScan::seek(int person)
{
    // A forward-only query cannot go back, so an earlier person fails. From person 3, seek(5)
    // steps twice; seek(3) steps none.
    if (!m_file || person < m_person)
        return false;
    while (m_person < person) {
        if (!step())
            return false;
    }
    return true;
}

QString PersonScan::fieldText(int editor) const
{
    // An exchange item's editor reads from the items row, and is empty when there is none.
    if (const int item = FieldMap::itemOf(editor); item >= 0)
        return m_hasItems && m_items.isValid() ? m_items.value(item).toString() : QString();
    if (m_mainColumn[editor] < 0 || !m_tables[0].isValid())
        return QString();
    const QString first = m_tables[0].value(m_mainColumn[editor]).toString();
    if (m_auxColumn[editor] < 0)
        return first;
    LongText::Pieces pieces{first, QString(), QString(), QString()};
    // An auxiliary query without a current row leaves its piece empty.
    for (int k = 1; k < 4; ++k) {
        if (m_tables[k].isValid())
            pieces[k] = m_tables[k].value(m_auxColumn[editor]).toString();
    }
    const bool withRest = m_hasItems && m_items.isValid();
    return LongText::join(
        pieces, withRest ? m_items.value(ExchangeItems::restValue(editor)).toString() : QString());
}

qint64 PersonScan::rowid(int table) const
{
    // -1 for a table outside 0 to 3, or when that query has no current row.
    if (table < 0 || table > 3 || !m_tables[table].isValid())
        return -1;
    return m_tables[table].value(m_rowidColumn[table]).toLongLong();
}
