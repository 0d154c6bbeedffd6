#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

// One open SQLite document file, shared by every data source bound to it.
//
// All data sources on one file share a single connection, so their writes go
// into one transaction: SQLite allows one writer at a time, and a burst of
// writes (a filter deleting thousands of persons) must not cost one disk sync
// each. A write opens the transaction; it is committed when control returns
// to the event loop, when a caller asks for it (before the file is copied),
// and when the last data source lets go of the file.
class DatabaseFile
{
public:
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile &) = delete;
    DatabaseFile &operator=(const DatabaseFile &) = delete;

    // The open file at path, or a newly opened one. Fails (null, with a reason
    // in error) when the file does not exist or is not an SQLite database; the
    // file is never created or changed by opening it.
    static std::shared_ptr<DatabaseFile> open(const QString &path, QString *error = nullptr);

    // Commits the pending writes of every open file.
    static void commitAll();

    QSqlDatabase &connection() { return m_db; }
    QString path() const { return m_path; }

    // Starts the write transaction if none is open.
    bool beginWrite();
    bool commit();

    // Column names of a table, in table order; empty when there is no such table.
    QStringList columns(const QString &table);

private:
    explicit DatabaseFile(const QString &path);
    void scheduleCommit();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    bool m_commitScheduled = false;
};

// Quotes a table or column name for SQL text. Names come from the program's
// own schema, never from user input, but quoting keeps any name a name.
QString quotedName(const QString &name);
