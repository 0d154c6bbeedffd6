/*
 * Holds the six data sources and the field buffers bound to them in the constructor. fieldText and
 * setFieldText route each editor to its buffers: one Text buffer, or for long fields four pieces
 * plus a rest in the items row. The five person sets are moved together so they stay on one row.
 * bind attaches every source to a file and ends on the first person. updateAll, storeEdits and
 * detachAll write the rows or release the file. Each source's errors are re-emitted with its
 * index.
 */
#include "logic/records/RecordSources.h"

#include "logic/store/DatabaseFile.h"

using namespace Qt::StringLiterals;

RecordSources::RecordSources(QObject *parent) : QObject(parent)
{
    m_customRow = new DataSource(u"Data(0)"_s, this);
    m_mainRows = new DataSource(u"Data(1)"_s, this);
    for (int k = 0; k < 3; ++k)
        m_auxRows[k] = new DataSource(u"DataFZ(%1)"_s.arg(k), this);
    m_itemRows = new DataSource(u"DataItems"_s, this);

    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        const FieldMap::Field &f = FieldMap::field(i);
        // An editor's own buffer is in Data(0) for custom names and in Data(1) otherwise. A long
        // field also gets a piece in each auxiliary source and a rest column in DataItems.
        m_text[i] = sourceOf(i)->bind(f.name);
        if (f.isLong) {
            for (int k = 0; k < 3; ++k)
                m_pieces[k][i] = m_auxRows[k]->bind(f.name);
            m_rests[i] = m_itemRows->bind(ExchangeItems::restColumn(i));
        }
    }
    for (int k = 0; k < 3; ++k)
        m_markers[k] = m_auxRows[k]->bind(FieldMap::MarkerField);
    for (int k = 0; k < ExchangeItems::ItemCount; ++k)
        m_items[k] = m_itemRows->bind(ExchangeItems::name(k));
    // Markers 0 to 2 are in the auxiliary sources and marker 3 in DataItems, so setMarker covers
    // all four.
    m_markers[3] = m_itemRows->bind(FieldMap::MarkerField);
    m_photo = m_mainRows->bind(FieldMap::PhotoField);

    const auto sources = {m_customRow,  m_mainRows,   m_auxRows[0],
                          m_auxRows[1], m_auxRows[2], m_itemRows};
    // The index follows the list: 0 Data(0), 1 Data(1), 2 to 4 DataFZ(0) to DataFZ(2), 5
    // DataItems. Each connection captures its own index by value.
    int index = 0;
    for (DataSource *source : sources) {
        connect(source, &DataSource::Error, this,
                [this, index](int error, const QString &description) {
                    emit dataError(index, error, description);
                });
        ++index;
    }
}

std::array<DataSource *, 5> RecordSources::personSources() const
{
    return {m_mainRows, m_auxRows[0], m_auxRows[1], m_auxRows[2], m_itemRows};
}

int RecordSources::position() const
{
    return m_mainRows->Recordset().absolutePosition();
}

int RecordSources::count() const
{
    return m_mainRows->Recordset().recordCount();
}

bool RecordSources::adding() const
{
    return m_mainRows->Recordset().isAdding();
}

RecordBookmark RecordSources::bookmark() const
{
    return m_mainRows->Recordset().bookmark();
}

bool RecordSources::isOpen() const
{
    return m_mainRows->Recordset().isOpen();
}

QString RecordSources::databaseName() const
{
    return m_mainRows->DatabaseName();
}

void RecordSources::moveAll(const std::function<void(RecordSet &)> &step)
{
    for (DataSource *source : personSources())
        step(source->Recordset());
}

void RecordSources::goTo(int person)
{
    moveAll([person](RecordSet &set) {
        // move is relative to the first row, so person 0 stays on the first row and person 4 is
        // four rows past it.
        set.moveFirst();
        set.move(person);
    });
}

void RecordSources::refreshPersons()
{
    for (DataSource *source : personSources())
        source->Refresh();
}

DataSource *RecordSources::sourceOf(int editor) const
{
    return FieldMap::isCustomName(editor) ? m_customRow : m_mainRows;
}

QString RecordSources::fieldText(int editor) const
{
    if (const int item = FieldMap::itemOf(editor); item >= 0)
        return itemText(item);
    // m_text is a std::array, so at() throws std::out_of_range for an editor number beyond
    // EditorCount.
    if (!FieldMap::isLong(editor))
        return m_text.at(editor).text();
    return LongText::join({m_text[editor].text(), m_pieces[0][editor].text(),
                           m_pieces[1][editor].text(), m_pieces[2][editor].text()},
                          m_rests[editor].text());
}

bool RecordSources::setFieldText(int editor, const QString &text)
{
    if (const int item = FieldMap::itemOf(editor); item >= 0)
        return setItemText(item, text);
    if (!FieldMap::isLong(editor))
        return m_text.at(editor).setText(text);
    // A text of 600 characters gives four full pieces of 127 and a rest of characters 509 to 600.
    const LongText::Pieces pieces = LongText::split(text);
    // Every piece is written even if an earlier one fails: skip on error.
    bool ok = m_text[editor].setText(pieces[0]);
    for (int k = 0; k < 3; ++k)
        ok = m_pieces[k][editor].setText(pieces[k + 1]) && ok;
    // The rest is written last. The result is false if any of the five writes failed.
    return m_rests[editor].setText(LongText::rest(text)) && ok;
}

QString RecordSources::itemText(int item) const
{
    return m_items.at(item).text();
}

bool RecordSources::setItemText(int item, const QString &text)
{
    return m_items.at(item).setText(text);
}

bool RecordSources::setMarker(const QString &value)
{
    bool ok = true;
    // Every marker is set even after a failure, and ok reports whether all four succeeded.
    for (BoundField &marker : m_markers)
        ok = marker.setText(value) && ok;
    return ok;
}

QByteArray RecordSources::photo() const
{
    return m_photo.bytes();
}

bool RecordSources::setPhoto(const QByteArray &picture)
{
    return m_photo.setBytes(picture);
}

bool RecordSources::bind(const QString &path)
{
    // Reset first, so a failed bind leaves lastPosition at -1.
    m_lastPosition = -1;
    auto failed = [this] {
        detachAll();
        return false;
    };

    RecordSet &custom = m_customRow->Recordset();
    m_customRow->setDatabaseName(path);
    m_customRow->setRecordSource(FieldMap::CustomTable);
    // A failure at any of these steps detaches every source, including those already bound.
    if (!m_customRow->Refresh() || !custom.moveFirst() || !m_customRow->Refresh())
        return failed();

    const auto persons = personSources();
    const QString tables[5] = {FieldMap::MainTable, FieldMap::AuxTables[0], FieldMap::AuxTables[1],
                               FieldMap::AuxTables[2], ExchangeItems::Table};
    // tables[k] lines up with personSources(): 主表, the three auxiliary tables, then the exchange
    // items.
    for (int k = 0; k < 5; ++k) {
        // The exchange items are made complete only in a sound document, so
        // a file that cannot be bound stays as it was.
        if (persons[k] == m_itemRows) {
            const std::shared_ptr<DatabaseFile> file = DatabaseFile::find(path);
            // The file is looked up by path before DataItems is bound. A missing file or a failed
            // prepare detaches everything.
            if (!file || !ExchangeItems::prepare(*file))
                return failed();
        }
        persons[k]->setDatabaseName(path);
        persons[k]->setRecordSource(tables[k]);
        // An add abandoned by the move to the last row: writes nothing, and
        // fails on a table without rows.
        if (!persons[k]->Refresh() || !persons[k]->Recordset().addNew() ||
            !persons[k]->Recordset().moveLast())
            return failed();
    }
    // Read while 主表 is still on its last row, after the moveLast above.
    m_lastPosition = m_mainRows->Recordset().absolutePosition();
    // Every person set goes back to its first row, so all five stand on person 0.
    for (DataSource *source : persons) {
        if (!source->Recordset().moveFirst())
            return failed();
    }
    return true;
}

bool RecordSources::detachAll()
{
    bool ok = true;
    for (DataSource *source :
         {m_customRow, m_mainRows, m_auxRows[0], m_auxRows[1], m_auxRows[2], m_itemRows}) {
        source->setDatabaseName(QString());
        source->setRecordSource(QString());
        ok = source->Refresh() && ok;
    }
    return ok;
}

void RecordSources::storeEdits()
{
    for (DataSource *source :
         {m_mainRows, m_customRow, m_auxRows[0], m_auxRows[1], m_auxRows[2], m_itemRows})
        source->Recordset().storeEdits();
}

bool RecordSources::updateAll()
{
    // Every row is stored even if an earlier one fails (skip on error), and
    // the file is committed once: a file another program holds is waited
    // for once, not five times.
    bool ok = true;
    // 主表 is stored first. Each store runs even if an earlier one fails, and ok records any
    // failure.
    for (DataSource *source :
         {m_mainRows, m_customRow, m_auxRows[0], m_auxRows[1], m_auxRows[2], m_itemRows})
        ok = source->storeRecord() && ok;
    // The commit is called before ok is tested, so it runs even when a store failed.
    return m_mainRows->commitWrites() && ok;
}
