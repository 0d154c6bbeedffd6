#pragma once

#include "logic/records/FieldMap.h"

#include <QSqlQuery>
#include <QString>
#include <array>
#include <memory>

class DatabaseFile;

// Reads the persons of a document file one after the other, from a given
// person onwards, without moving any data source: find and replace look
// ahead through the persons this way and bring the form only to a match.
class PersonScan
{
public:
    // Opens the four person tables of the file; false when it cannot.
    bool open(const QString &path);
    void close();
    // Goes to person (0-based); only forward from the person read last.
    bool seek(int person);
    // The text of editor i of that person (not the custom field names), an
    // exchange item's editor too.
    QString fieldText(int editor) const;
    // The rowid of that person's row in table k: 0 主表, 1 to 3 the auxiliary tables.
    qint64 rowid(int table) const;

private:
    bool step();

    std::shared_ptr<DatabaseFile> m_file;
    std::array<QSqlQuery, 4> m_tables;
    QSqlQuery m_items;
    bool m_hasItems = false;
    // Column of each editor's field in the main and the auxiliary queries.
    std::array<int, FieldMap::EditorCount> m_mainColumn{};
    std::array<int, FieldMap::EditorCount> m_auxColumn{};
    // Column of the rowid in each query.
    std::array<int, 4> m_rowidColumn{};
    int m_person = -1;
};
