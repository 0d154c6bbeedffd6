/*
 * Acts as a cursor over one table of a DatabaseFile. The rows are an ascending list of rowids
 * loaded at open, and the current row's values are cached in m_values. A mode of Idle, Editing or
 * Adding governs writes. setValue marks columns dirty, and storePending turns them into an UPDATE
 * or INSERT inside the file's shared write transaction before any move. A delete leaves a gap with
 * no current row until the next move. Bookmarks keep only a weak pointer to the rowid list and
 * stop resolving once close replaces it.
 */
#include "logic/store/RecordSet.h"

#include "logic/store/DatabaseFile.h"

#include <QSqlError>
#include <algorithm>

// m_rows is never null; close replaces it rather than resetting it.
RecordSet::RecordSet() : m_rows(std::make_shared<QVector<qint64>>()) {}

RecordSet::~RecordSet()
{
    close();
}

bool RecordSet::fail(const QString &why)
{
    m_lastError = why;
    return false;
}

bool RecordSet::open(const std::shared_ptr<DatabaseFile> &file, const QString &table,
                     const QStringList &requiredFields)
{
    // Closing first means every failing path below leaves the set closed.
    close();
    if (!file)
        return fail(QStringLiteral("no database"));
    const QStringList columns = file->columns(table);
    if (columns.isEmpty())
        return fail(QStringLiteral("no table %1").arg(table));
    for (const QString &field : requiredFields) {
        if (!columns.contains(field))
            return fail(QStringLiteral("no field %1 in table %2").arg(field, table));
    }
    m_file = file;
    m_table = table;
    m_columns = columns;
    QStringList quoted;
    for (int i = 0; i < columns.size(); ++i) {
        m_columnIndex.insert(columns.at(i), i);
        quoted << quotedName(columns.at(i));
    }
    m_selectRow = QSqlQuery(file->connection());
    m_selectRow.setForwardOnly(true);
    m_deleteRow = QSqlQuery(file->connection());
    if (!m_selectRow.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(quoted.join(QLatin1Char(',')), quotedName(table))) ||
        !m_deleteRow.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedName(table))) ||
        !loadRows()) {
        const QString why = m_selectRow.lastError().text();
        close();
        return fail(why);
    }
    // An empty table has no current row (-1).
    m_position = m_rows->isEmpty() ? -1 : 0;
    if (!loadCurrent()) {
        const QString why = m_lastError;
        close();
        return fail(why);
    }
    return true;
}

void RecordSet::close()
{
    m_selectRow = QSqlQuery();
    m_deleteRow = QSqlQuery();
    m_statements.clear();
    m_file.reset();
    m_table.clear();
    m_columns.clear();
    m_columnIndex.clear();
    // A fresh list: bookmarks read before stop resolving.
    m_rows = std::make_shared<QVector<qint64>>();
    m_position = -1;
    m_afterDelete = false;
    m_mode = Mode::Idle;
    m_values.clear();
    m_dirty.clear();
}

int RecordSet::absolutePosition() const
{
    // While adding, and in the gap after a delete, there is no current row, whatever m_position
    // holds.
    if (m_afterDelete || m_mode == Mode::Adding)
        return -1;
    return m_position;
}

bool RecordSet::loadRows()
{
    QSqlQuery query(m_file->connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quotedName(m_table))))
        return fail(query.lastError().text());
    // Filled in place so that bookmarks taken earlier still find their rows.
    m_rows->clear();
    while (query.next())
        m_rows->append(query.value(0).toLongLong());
    return true;
}

QVariant RecordSet::value(const QString &field) const
{
    const int index = m_columnIndex.value(field, -1);
    // An unknown field gives an invalid QVariant, and so does a column index past the cached
    // values.
    return index < 0 ? QVariant() : m_values.value(index);
}

void RecordSet::clearValues()
{
    m_values.fill(QVariant(), m_columns.size());
}

bool RecordSet::loadCurrent()
{
    m_dirty.clear();
    // No current row is not an error: the values all become null and the call succeeds.
    if (m_position < 0 || m_position >= m_rows->size() || m_afterDelete) {
        clearValues();
        return true;
    }
    m_selectRow.addBindValue(m_rows->at(m_position));
    if (!m_selectRow.exec() || !m_selectRow.next())
        return fail(m_selectRow.lastError().text());
    m_values.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_values[i] = m_selectRow.value(i);
    // Ends the result so the prepared statement can run again for the next row.
    m_selectRow.finish();
    return true;
}

bool RecordSet::storePending(bool onlyIfWritten)
{
    if (!isOpen())
        return fail(QStringLiteral("record set is closed"));
    if (m_mode == Mode::Idle)
        return true;
    // onlyIfWritten is true for moves, which drop an add nothing was written to. update() passes
    // false and inserts it as a row of default values.
    if (m_mode == Mode::Adding && m_dirty.isEmpty() && onlyIfWritten) {
        discardPending();
        return true;
    }
    // An edit that changed nothing returns to Idle without touching the file.
    if (m_mode == Mode::Editing && m_dirty.isEmpty()) {
        m_mode = Mode::Idle;
        return true;
    }
    // Opens the file's transaction or joins the one already open.
    if (!m_file->beginWrite())
        return fail(m_file->connection().lastError().text());

    QStringList quoted;
    // m_dirty keeps the order in which columns were first set. The values are bound in that same
    // order below.
    for (int column : std::as_const(m_dirty))
        quoted << quotedName(m_columns.at(column));
    if (m_mode == Mode::Adding) {
        const QString sql =
            m_dirty.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(m_table))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedName(m_table), quoted.join(QLatin1Char(',')),
                           QStringList(m_dirty.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        // Prepared statements are cached by their SQL text, so the same set of dirty columns
        // reuses one statement. On failure statement() has already set the error.
        QSqlQuery *query = statement(sql);
        if (!query)
            return false;
        for (int column : std::as_const(m_dirty))
            query->addBindValue(m_values.at(column));
        if (!query->exec())
            return fail(query->lastError().text());
        // A new rowid is one more than the largest, so the new row is the last one.
        m_rows->append(query->lastInsertId().toLongLong());
        m_position = int(m_rows->size()) - 1;
    } else {
        QStringList assignments;
        for (const QString &name : std::as_const(quoted))
            assignments << name + QStringLiteral(" = ?");
        QSqlQuery *query = statement(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                         .arg(quotedName(m_table), assignments.join(u',')));
        if (!query)
            return false;
        for (int column : std::as_const(m_dirty))
            query->addBindValue(m_values.at(column));
        // The rowid is bound last to match the WHERE clause placeholder.
        query->addBindValue(m_rows->at(m_position));
        if (!query->exec())
            return fail(query->lastError().text());
    }
    // The failing returns above leave the mode and dirty columns as they were, so a later update
    // can try the same write again.
    m_mode = Mode::Idle;
    m_dirty.clear();
    return true;
}

QSqlQuery *RecordSet::statement(const QString &sql)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery query(m_file->connection());
        if (!query.prepare(sql)) {
            fail(query.lastError().text());
            return nullptr;
        }
        found = m_statements.insert(sql, query);
    }
    return &found.value();
}

void RecordSet::discardPending()
{
    if (m_mode == Mode::Adding) {
        // Back on the row that was current before the add.
        m_position = m_positionBeforeAdd;
        m_afterDelete = false;
    }
    m_mode = Mode::Idle;
    m_dirty.clear();
}

bool RecordSet::goTo(int position)
{
    // Fails without moving: position and values stay as they were.
    if (position < 0 || position >= m_rows->size())
        return fail(QStringLiteral("no row at position %1").arg(position));
    const int oldPosition = m_position;
    const bool oldAfterDelete = m_afterDelete;
    m_position = position;
    m_afterDelete = false;
    // On a failed read it goes back to the old row and reloads its values, but returns the first
    // error.
    if (!loadCurrent()) {
        m_position = oldPosition;
        m_afterDelete = oldAfterDelete;
        const QString why = m_lastError;
        loadCurrent();
        return fail(why);
    }
    return true;
}

bool RecordSet::moveFirst()
{
    if (!storePending(true))
        return false;
    return goTo(0);
}

bool RecordSet::moveLast()
{
    if (!storePending(true))
        return false;
    // On an empty table this asks for position -1 and fails.
    return goTo(int(m_rows->size()) - 1);
}

bool RecordSet::move(int n)
{
    if (!isOpen())
        return fail(QStringLiteral("record set is closed"));
    const bool wasAdding = m_mode == Mode::Adding;
    // Comparing the count before and after storing tells a discarded add (count unchanged) from an
    // inserted one.
    const int countBefore = recordCount();
    if (!storePending(true))
        return false;
    // A move starts from the gap a deleted row left, or, after an abandoned
    // add, from the place after the last row where the added row stood.
    int from = m_position;
    bool inGap = m_afterDelete;
    // Example: with 5 rows and an empty add discarded, from = 5 in the gap. move(-1) then goes to
    // 4, the last row, and move(1) asks for 5 and fails.
    if (wasAdding && recordCount() == countBefore) {
        from = countBefore;
        inGap = true;
    }
    // move(0) rereads the current row from the file.
    if (n == 0) {
        if (inGap || from < 0)
            return fail(QStringLiteral("no current row"));
        return loadCurrent();
    }
    if (!inGap && from < 0)
        return fail(QStringLiteral("no current row"));
    // In the gap, m_position already names the row after the deleted one. Example: after deleting
    // position 2, move(1) goes to 2 and move(-1) goes to 1.
    return goTo(inGap && n > 0 ? from + n - 1 : from + n);
}

bool RecordSet::addNew()
{
    // Passes false, so a pending add with nothing written is inserted as a default row before the
    // new add starts.
    if (!storePending(false))
        return false;
    // Taken from the gap this is -1, so a discarded add returns to having no current row.
    m_positionBeforeAdd = m_afterDelete ? -1 : m_position;
    m_mode = Mode::Adding;
    m_afterDelete = false;
    // One past the last row, where move looks for an abandoned add.
    m_position = int(m_rows->size());
    clearValues();
    m_dirty.clear();
    return true;
}

bool RecordSet::edit()
{
    if (!isOpen())
        return fail(QStringLiteral("record set is closed"));
    // Writing to a pending add keeps it an add.
    if (m_mode == Mode::Adding)
        return true;
    if (absolutePosition() < 0)
        return fail(QStringLiteral("no current row"));
    m_mode = Mode::Editing;
    return true;
}

bool RecordSet::setValue(const QString &field, const QVariant &value)
{
    const int column = m_columnIndex.value(field, -1);
    if (column < 0)
        return fail(QStringLiteral("no field %1 in table %2").arg(field, m_table));
    // A write starts an edit implicitly, and it fails when there is no current row.
    if (!edit())
        return false;
    m_values[column] = value;
    if (!m_dirty.contains(column))
        m_dirty << column;
    return true;
}

bool RecordSet::remove()
{
    if (!isOpen())
        return fail(QStringLiteral("record set is closed"));
    // The mode is checked first because absolutePosition is -1 while adding.
    if (m_mode == Mode::Adding) {
        // The pending row was never stored: removing it is abandoning it.
        m_mode = Mode::Idle;
        m_dirty.clear();
        m_position = int(m_rows->size());
        m_afterDelete = true;
        clearValues();
        return true;
    }
    if (absolutePosition() < 0)
        return fail(QStringLiteral("no current row"));
    if (!m_file->beginWrite())
        return fail(m_file->connection().lastError().text());
    m_deleteRow.addBindValue(m_rows->at(m_position));
    if (!m_deleteRow.exec())
        return fail(m_deleteRow.lastError().text());
    // The following rows shift down, so m_position now names the row after the deleted one. This
    // is the gap that move steps from.
    m_rows->removeAt(m_position);
    m_afterDelete = true;
    m_mode = Mode::Idle;
    m_dirty.clear();
    clearValues();
    return true;
}

bool RecordSet::requery()
{
    if (!isOpen())
        return fail(QStringLiteral("record set is closed"));
    discardPending();
    // Kept so a failed reload restores the same list object, which the bookmarks still point to.
    const QVector<qint64> oldRows = *m_rows;
    if (!loadRows()) {
        *m_rows = oldRows;
        return false;
    }
    m_afterDelete = false;
    // Requery always lands on the first row, or on none when the table is empty.
    m_position = m_rows->isEmpty() ? -1 : 0;
    return loadCurrent();
}

bool RecordSet::update()
{
    return storePending(false);
}

bool RecordSet::storeEdits()
{
    // Stores only a pending edit; a pending add stays pending.
    return m_mode != Mode::Editing || storePending(false);
}

RecordBookmark RecordSet::bookmark() const
{
    RecordBookmark bookmark;
    const int position = absolutePosition();
    // With no current row the bookmark keeps an empty weak pointer, which setBookmark rejects.
    if (position >= 0) {
        bookmark.rows = m_rows;
        bookmark.rowid = m_rows->at(position);
    }
    return bookmark;
}

bool RecordSet::setBookmark(const RecordBookmark &bookmark)
{
    // Fails once close has replaced the list the bookmark was taken from.
    const auto rows = bookmark.rows.lock();
    if (!rows)
        return fail(QStringLiteral("invalid bookmark"));
    // Rowids are kept in ascending order.
    const auto found = std::lower_bound(rows->cbegin(), rows->cend(), bookmark.rowid);
    // The rowid was removed from the list after the bookmark was taken, for example by a delete or
    // by a requery after another change.
    if (found == rows->cend() || *found != bookmark.rowid)
        return fail(QStringLiteral("bookmarked row no longer exists"));
    if (!storePending(true))
        return false;
    return goTo(int(found - rows->cbegin()));
}
