#pragma once

// Helpers that make real document files for tests.

#include "logic/records/FieldMap.h"
#include "logic/records/RecordSources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTest>

namespace TestDocuments {

// The blank document the build made.
inline QString blankDocument()
{
    return qEnvironmentVariable("ZANTHE_DATADIR") + QStringLiteral("/数据库.sys");
}

// A copy of the blank document at path.
inline bool copyBlank(const QString &path)
{
    QFile::remove(path);
    return QFile::copy(blankDocument(), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs SQL statements on a file through a connection of its own, the way a
// second program would see it.
class RawFile
{
public:
    explicit RawFile(const QString &path) : m_name(QStringLiteral("raw-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawFile()
    {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(sql);
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql) || !query.next())
            return {};
        return query.value(0);
    }

private:
    QString m_name;
};

// The name of the first person of a document file; "" when there is no such
// file (opening a missing one would make an empty database of it).
inline QString firstName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QString();
    return RawFile(path)
        .value(QStringLiteral("SELECT \"姓名\" FROM \"主表\" ORDER BY rowid"))
        .toString();
}

// Everything in a folder, hidden files included: a failed copy leaves nothing.
inline QStringList entries(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Person n's text for editor i, distinct for every person and field.
inline QString sampleText(int person, int editor)
{
    return QStringLiteral("P%1-F%2").arg(person).arg(editor);
}

// Appends a person to bound sources: rows in all four person tables, editor
// texts from text(editor), stored by a move back to the first person.
template <typename TextOf> bool addPerson(RecordSources &sources, TextOf text)
{
    for (DataSource *source : sources.personSources()) {
        if (!source->Recordset().addNew())
            return false;
    }
    sources.setMarker(QStringLiteral("p"));
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (!FieldMap::isCustomName(i))
            sources.setFieldText(i, text(i));
    }
    for (DataSource *source : sources.personSources()) {
        if (!source->Recordset().moveFirst())
            return false;
    }
    return true;
}

// Makes path a document of count persons whose editor texts come from
// text(person, editor); returns path, or "" when it cannot be made.
template <typename TextOf> QString makePeople(const QString &path, int count, TextOf text)
{
    if (!copyBlank(path))
        return QString();
    RecordSources sources;
    if (!sources.bind(path))
        return QString();
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (const QString first = text(0, i); !first.isEmpty())
            sources.setFieldText(i, first);
    }
    sources.updateAll();
    for (int n = 1; n < count; ++n) {
        if (!addPerson(sources, [&text, n](int editor) { return text(n, editor); }))
            return QString();
    }
    sources.updateAll();
    sources.detachAll();
    return path;
}

} // namespace TestDocuments
