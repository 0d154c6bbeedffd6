#pragma once

#include "logic/store/RecordSet.h"

#include <QObject>
#include <QString>
#include <QStringList>

class DataSource;

// A field of the current row of a data source, read and written as the
// program's hidden buffers are: text for every field, bytes for the photo.
class BoundField
{
public:
    BoundField() = default;
    BoundField(DataSource *source, const QString &field) : m_source(source), m_field(field) {}

    QString text() const;
    bool setText(const QString &text);
    QByteArray bytes() const;
    bool setBytes(const QByteArray &bytes);

private:
    DataSource *m_source = nullptr;
    QString m_field;
};

// A data source: which file (DatabaseName) and which table (RecordSource) its
// one record set shows. Both settings take effect at the next Refresh.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(const QString &name, QObject *parent = nullptr);

    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &path) { m_databaseName = path; }
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString &table) { m_recordSource = table; }

    // Stores a pending row, then reopens the record set on its first row.
    // With an empty DatabaseName it closes the file, also when the pending row
    // cannot be stored (the refresh then fails). A file that is not a
    // database, or lacks the table or a bound field, fails the refresh and
    // leaves the record set closed; the file itself is never changed.
    bool Refresh();
    // Writes the bound fields into the current row and commits them to disk.
    // Fails when either step fails; uncommitted writes stay pending.
    bool UpdateRecord();
    // The two steps of UpdateRecord, for callers that store several rows
    // and commit them once; each reports its failure as UpdateRecord does.
    bool storeRecord();
    bool commitWrites();

    RecordSet &Recordset() { return m_recordset; }
    const RecordSet &Recordset() const { return m_recordset; }

    // Binds a field; a bound field must exist for Refresh to succeed.
    BoundField bind(const QString &field);

signals:
    // Raised by a failing Refresh or UpdateRecord with an error number and its description.
    void Error(int dataError, const QString &description);

private:
    bool reportFailure(int dataError, const QString &description);

    QString m_databaseName;
    QString m_recordSource;
    QStringList m_boundFields;
    RecordSet m_recordset;
};
