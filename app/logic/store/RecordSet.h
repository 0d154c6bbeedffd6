#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class DatabaseFile;

// A remembered row. It names a row of the record set it was read from; set on
// another record set it selects the row at that row's position there, which
// keeps the row-parallel person tables together.
struct RecordBookmark
{
    std::weak_ptr<const QVector<qint64>> rows;
    qint64 rowid = -1;
};

// The rows of one table in stable rowid order, with a current position and the
// field values of the current row (the buffers the bound fields read and
// write).
//
// Positions are 0-based; -1 means no current row. Every operation returns
// false when it fails and then leaves the record set as it was, so callers can
// skip a failed step and go on.
//
// Pending row: a row after AddNew, or the current row after a field was
// written, not yet stored. Moving away stores it when a field was written;
// an added row nobody wrote into is abandoned by a move. Update and the data
// source's Refresh store it in every case. Requery discards it.
class RecordSet
{
public:
    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;

    // Opens the table of file on its first row. Fails when the table or one of
    // the required fields is missing.
    bool open(const std::shared_ptr<DatabaseFile> &file, const QString &table,
              const QStringList &requiredFields);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    QString table() const { return m_table; }

    int recordCount() const { return int(m_rows->size()); }
    int absolutePosition() const;
    bool isAdding() const { return m_mode == Mode::Adding; }

    bool moveFirst();
    bool moveLast();
    bool moveNext() { return move(1); }
    bool movePrevious() { return move(-1); }
    // n rows on from the current row; move(0) stores a pending row and re-reads.
    bool move(int n);
    bool addNew();
    bool edit();
    // Removes the current row. Afterwards there is no current row until a
    // move: MoveNext goes to the row that followed the deleted one,
    // MovePrevious to the one before it.
    bool remove();
    // Re-reads the rows and goes to the first one; a pending row is discarded.
    bool requery();
    // Stores the pending row; the stored row stays current.
    bool update();
    // Stores the changed fields of an existing row, as Update does; a pending
    // added row is left pending.
    bool storeEdits();

    RecordBookmark bookmark() const;
    bool setBookmark(const RecordBookmark &bookmark);

    bool hasField(const QString &field) const { return m_columnIndex.contains(field); }
    QVariant value(const QString &field) const;
    // Writes a field of the current row; the row becomes pending.
    bool setValue(const QString &field, const QVariant &value);

    QString lastError() const { return m_lastError; }

private:
    enum class Mode { Idle, Editing, Adding };

    bool fail(const QString &why);
    bool loadRows();
    bool loadCurrent();
    void clearValues();
    // Stores the pending row. With onlyIfWritten an added row without
    // written fields is abandoned instead.
    bool storePending(bool onlyIfWritten);
    void discardPending();
    bool goTo(int position);
    // The prepared statement for sql, prepared on first use; null on failure.
    QSqlQuery *statement(const QString &sql);

    std::shared_ptr<DatabaseFile> m_file;
    QString m_table;
    QStringList m_columns;
    std::shared_ptr<QVector<qint64>> m_rows;
    int m_position = -1;
    // After Delete: m_position is where the next row now stands, no row is current.
    bool m_afterDelete = false;
    Mode m_mode = Mode::Idle;
    int m_positionBeforeAdd = -1;
    QHash<QString, int> m_columnIndex;
    // Values of the current row, in column order.
    QVector<QVariant> m_values;
    // Columns written since the row was loaded, in the order written.
    QList<int> m_dirty;
    QSqlQuery m_selectRow;
    QSqlQuery m_deleteRow;
    // Inserts and updates by the set of fields written.
    QHash<QString, QSqlQuery> m_statements;
    QString m_lastError;
};
