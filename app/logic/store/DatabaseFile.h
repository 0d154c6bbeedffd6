#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;

// One open SQLite document file, shared by every data source bound to it.
//
// All data sources on one file share a single connection, so their writes go
// into one transaction: SQLite allows one writer at a time, and a burst of
// writes (a filter deleting thousands of persons) must not cost one disk sync
// each. A write opens the transaction; it is committed when control returns
// to the event loop, when a caller asks for it (before the file is copied),
// and when the last data source lets go of the file.
//
// A commit that fails (another program holds the file) keeps the transaction
// and its writes; the next write or the next explicit commit tries again.
class DatabaseFile : public std::enable_shared_from_this<DatabaseFile>
{
public:
    // How long a statement waits for a file another connection has locked
    // before it fails: short, so a locked file is reported instead of
    // freezing the program.
    static constexpr int BusyTimeoutMs = 1000;

    ~DatabaseFile();
    DatabaseFile(const DatabaseFile &) = delete;
    DatabaseFile &operator=(const DatabaseFile &) = delete;

    // The open file at path, or a newly opened one. Fails (null, with a reason
    // in error) when the file does not exist or is not an SQLite database; the
    // file is never created or changed by opening it. A connection to a file
    // that was deleted or replaced since is never handed out again.
    static std::shared_ptr<DatabaseFile> open(const QString &path, QString *error = nullptr);
    // The file at path when this program has it open, else null.
    static std::shared_ptr<DatabaseFile> find(const QString &path);

    // Commits the pending writes of every open file; false when one of them
    // could not be committed (its writes stay pending).
    static bool commitAll();

    QSqlDatabase &connection() { return m_db; }
    QString path() const { return m_path; }
    // The connection's SQLite handle, for the backup of the file.
    sqlite3 *handle() const;

    // Starts the write transaction if none is open.
    bool beginWrite();
    bool commit();
    // Takes back every write of the open transaction. Only for a step that
    // opened the transaction itself: a commit of a transaction whose writes
    // were undone to a savepoint still marks the file as changed.
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    QString lastError() const { return m_lastError; }

    // Column names of a table, in table order; empty when there is no such table.
    QStringList columns(const QString &table);

private:
    explicit DatabaseFile(const QString &path);
    void scheduleCommit();
    // The file at m_path is still the one this connection opened.
    bool stillOnDisk() const;

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    // Which file the connection opened: a file put in its place later is another file.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_inTransaction = false;
    bool m_commitScheduled = false;
    QString m_lastError;
};

// Quotes a table or column name for SQL text. Names come from the program's
// own schema, never from user input, but quoting keeps any name a name.
QString quotedName(const QString &name);
