#include "logic/store/DataSource.h"

#include "logic/store/DatabaseFile.h"

namespace {
// Error numbers carried by the data error event.
enum DataError { OpenFailed = 1, UpdateFailed = 2 };
} // namespace

QString BoundField::text() const
{
    return m_source ? m_source->Recordset().value(m_field).toString() : QString();
}

bool BoundField::setText(const QString &text)
{
    // An empty text is stored as an empty text, never as NULL: every field
    // reads back exactly what was written.
    return m_source &&
           m_source->Recordset().setValue(m_field, text.isNull() ? QStringLiteral("") : text);
}

QByteArray BoundField::bytes() const
{
    return m_source ? m_source->Recordset().value(m_field).toByteArray() : QByteArray();
}

bool BoundField::setBytes(const QByteArray &bytes)
{
    // An empty picture is stored as NULL so a cleared photo reads as none.
    return m_source &&
           m_source->Recordset().setValue(m_field, bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

DataSource::DataSource(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

BoundField DataSource::bind(const QString &field)
{
    if (!m_boundFields.contains(field))
        m_boundFields << field;
    return BoundField(this, field);
}

bool DataSource::reportFailure(int dataError, const QString &description)
{
    emit Error(dataError, description);
    return false;
}

bool DataSource::Refresh()
{
    if (m_recordset.isOpen() && !m_recordset.update()) {
        const QString why = m_recordset.lastError();
        // Detaching lets go of the file whatever happened to the pending
        // row: a connection kept open would hold on to a file that is about
        // to be deleted or replaced.
        if (m_databaseName.isEmpty())
            m_recordset.close();
        return reportFailure(UpdateFailed, why);
    }
    m_recordset.close();
    if (m_databaseName.isEmpty())
        return true;
    QString why;
    const auto file = DatabaseFile::open(m_databaseName, &why);
    if (!file)
        return reportFailure(OpenFailed, why);
    if (!m_recordset.open(file, m_recordSource, m_boundFields))
        return reportFailure(OpenFailed, m_recordset.lastError());
    return true;
}

bool DataSource::UpdateRecord()
{
    return storeRecord() && commitWrites();
}

bool DataSource::storeRecord()
{
    if (!m_recordset.isOpen())
        return reportFailure(UpdateFailed, QStringLiteral("not bound"));
    if (!m_recordset.update())
        return reportFailure(UpdateFailed, m_recordset.lastError());
    return true;
}

bool DataSource::commitWrites()
{
    if (!DatabaseFile::commitAll())
        return reportFailure(UpdateFailed, QStringLiteral("the writes could not be committed"));
    return true;
}
