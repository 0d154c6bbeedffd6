#pragma once

#include <QString>
#include <QStringList>

// The tables of a document and their fields, and the blank document made
// from them: the five the program has always had and the exchange items.
namespace DocumentSchema {

// Ties each table's rowid to a column, so a VACUUM can never renumber rows
// and break the row order the person tables share.
inline const QString KeyColumn = QStringLiteral("编号");

// Fields of 主表: the person fields in editor order, then 照片.
const QStringList &mainFields();
// Fields of each auxiliary table: the long fields' continuations and 辅助.
const QStringList &auxFields();
// Fields of 副表: the three custom field names.
const QStringList &customFields();
// Fields a table must have; empty for a table that is not a document table.
QStringList fieldsOf(const QString &table);

// Writes a blank document at path: every table with one empty row.
// An existing file at path is replaced only when the new one is complete.
bool createBlank(const QString &path, QString *error = nullptr);

} // namespace DocumentSchema
