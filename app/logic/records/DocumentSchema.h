#pragma once

#include <QString>
#include <QStringList>

// The five tables of a document and their fields, and the blank document
// made from them.
namespace DocumentSchema {

// Fields of 主表: the person fields in editor order, then 照片.
const QStringList &mainFields();
// Fields of each auxiliary table: the long fields' continuations and 辅助.
const QStringList &auxFields();
// Fields of 副表: the three custom field names.
const QStringList &customFields();
// Fields a table must have; empty for a table that is not a document table.
QStringList fieldsOf(const QString &table);

// Writes a blank document at path: the five tables with one empty row each.
// An existing file at path is replaced only when the new one is complete.
bool createBlank(const QString &path, QString *error = nullptr);

} // namespace DocumentSchema
