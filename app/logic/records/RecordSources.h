#pragma once

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/LongText.h"
#include "logic/store/DataSource.h"

#include <QObject>
#include <array>
#include <functional>

// The five data sources of a document and the field buffers the field map
// binds to them: Text(i) for every editor, the three continuation pieces of
// the long fields and their rests beyond 508 characters, the marker 辅助
// and the photo.
//
// Data(0) shows 副表, Data(1) 主表, DataFZ(0) to DataFZ(2) the three
// auxiliary tables and DataItems the exchange items (the sources' object
// names). The five person record sets stay on one row: the current person,
// which every move changes through moveAll or goTo.
class RecordSources : public QObject
{
    Q_OBJECT
public:
    explicit RecordSources(QObject *parent = nullptr);

    // The current person, 0-based in 主表; -1 when there is none.
    int position() const;
    // The persons in 主表, with one being added.
    int count() const;
    // A person is being added and not yet stored.
    bool adding() const;
    // The current person's row in 主表, to come back to it.
    RecordBookmark bookmark() const;
    // The person tables are open.
    bool isOpen() const;
    // The document file the sources are bound to; empty when detached.
    QString databaseName() const;
    // Data(0): the single row of 副表 with the custom fields' names.
    DataSource &customRow() const { return *m_customRow; }

    // Data(1), DataFZ(0), DataFZ(1), DataFZ(2), DataItems: the person record sets.
    std::array<DataSource *, 5> personSources() const;
    // Runs step on every person record set, 主表 first, so that they stay on
    // one row. Each set's step is skipped on its own failure; the others
    // still run.
    void moveAll(const std::function<void(RecordSet &)> &step);
    // Puts every person record set on the 0-based person: first, then on.
    void goTo(int person);
    // Stores the pending person rows and reads the person tables again.
    void refreshPersons();

    // The text of field i of the current person, joined from its buffers;
    // for an exchange item's editor, the item.
    QString fieldText(int editor) const;
    // Writes text into the buffers of field i; long fields are split into
    // their four pieces and the rest.
    bool setFieldText(int editor, const QString &text);
    // The text of exchange item k of the current person.
    QString itemText(int item) const;
    bool setItemText(int item, const QString &text);
    // Sets 辅助 of the current auxiliary and exchange item rows.
    bool setMarker(const QString &value);
    QByteArray photo() const;
    bool setPhoto(const QByteArray &picture);

    // Binds all six sources to the document file at path and ends on the
    // first person; the exchange items' table is made complete first. Fails,
    // leaving every source detached, when the file is missing, is no
    // database, lacks a table or field, holds no person or no 副表 row, or
    // its exchange items cannot be written.
    bool bind(const QString &path);
    // Position of the last person after the last bind.
    int lastPosition() const { return m_lastPosition; }
    // Detaches every source, closing the file. False when a pending row could
    // not be stored (the data error event says so); every source is detached
    // all the same.
    bool detachAll();
    // Writes the current rows, 主表 first, and commits them to disk; false
    // when a row could not be written or the writes not committed (they
    // stay pending, to be tried again).
    bool updateAll();
    // Writes the changed fields of the current rows into the file, leaving a
    // person still being added alone; they reach the disk shortly after.
    void storeEdits();

signals:
    // A data source reported a failure (the data error event).
    void dataError(int sourceIndex, int dataError, const QString &description);

private:
    DataSource *sourceOf(int editor) const;

    DataSource *m_customRow;
    DataSource *m_mainRows;
    std::array<DataSource *, 3> m_auxRows;
    DataSource *m_itemRows;

    std::array<BoundField, FieldMap::EditorCount> m_text;
    // m_pieces[k][i]: piece k + 2 of long field i, in DataFZ(k).
    std::array<std::array<BoundField, FieldMap::EditorCount>, 3> m_pieces;
    // m_rests[i]: long field i beyond its four pieces, in DataItems.
    std::array<BoundField, FieldMap::EditorCount> m_rests;
    std::array<BoundField, ExchangeItems::ItemCount> m_items;
    std::array<BoundField, 4> m_markers;
    BoundField m_photo;
    int m_lastPosition = -1;
};
