#pragma once

#include "logic/exchange/ExchangeMap.h"

#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class DatabaseFile;
class RecordSources;

// Persons of an open document going to and coming from exchange files.
namespace ExchangeStore {

// The custom-field names of the document the sources are bound to.
std::array<QString, 3> customNames(const RecordSources &sources);

// Puts a person's extras into their custom fields: one already named after
// the extra, else one with no name yet, which the extra names (for the whole
// document). names is updated; what found no place, or did not fit into
// the custom field's 5,000 characters, is returned as notes.
QStringList placeExtras(ExchangeMap::Imported &imported, std::array<QString, 3> &names);

// The current person of bound sources is a document's only person and holds
// nothing at all: a new document, which an import fills rather than
// leaving an empty person before the imported ones.
bool onlyPersonEmpty(const RecordSources &sources);

// Writes person as the new last person of bound sources (or into the current
// person, when fillCurrent), with the custom field names, in one step: the
// rows of all the person tables and 副表 are written together or not at
// all, exchange items included. On success the written person is current; on failure the sources
// are back on the first person with the document as it was, and error says
// what failed.
bool appendPerson(RecordSources &sources, const ExchangeMap::Person &person,
                  const std::array<QString, 3> &names, bool fillCurrent, QString *error);

// The persons of a document file read one after another, with their photos,
// without moving any data source. Changes the program has not yet
// committed to the file are seen (one connection per file).
class PersonReader
{
public:
    bool open(const QString &path);
    int count() const { return m_count; }
    // The next person in the document's order; false after the last.
    bool next(ExchangeMap::Person &person);
    std::array<QString, 3> customNames() const { return m_customNames; }

private:
    std::shared_ptr<DatabaseFile> m_file;
    std::array<QSqlQuery, 4> m_tables;
    QSqlQuery m_items;
    bool m_hasItems = false;
    std::array<QString, 3> m_customNames;
    int m_count = 0;
};

// File names of an export folder: a person's 姓名 with the characters a file
// name cannot hold replaced by "_", "未命名" for no name, and "(2)", "(3)"
// ... added where a name repeats or anything of that name (a link too) is
// there already.
class ExportNames
{
public:
    explicit ExportNames(const QString &folder);
    // The full path of the next file for a person called name.
    QString take(const QString &name);
    static QString baseName(const QString &name);

private:
    QString m_folder;
    QSet<QString> m_taken;
};

// Writes bytes as the new file path, beside it first and then renamed: no half
// file is left at path, nothing at all when writing fails, and nothing that
// is at path already (a link too) is replaced or written through.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace ExchangeStore
