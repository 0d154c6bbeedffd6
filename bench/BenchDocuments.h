#pragma once

// Large documents for the benchmarks.

#include "records/RecordSources.h"

#include <QFile>
#include <QString>

namespace BenchDocuments {

// Copies the blank document to path and fills it with persons persons, every
// field holding a distinct text and the long fields several hundred
// characters. Returns false when the blank document cannot be used.
inline bool build(const QString &blank, const QString &path, int persons)
{
    QFile::remove(path);
    if (!QFile::copy(blank, path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    RecordSources sources;
    if (!sources.bind(path))
        return false;
    for (int n = 1; n <= persons; ++n) {
        if (n > 1) {
            for (DataSource *source : sources.personSources())
                source->Recordset().AddNew();
            sources.setMarker(QStringLiteral("p"));
        }
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (FieldMap::isCustomName(i))
                continue;
            QString text = QStringLiteral("人员%1字段%2").arg(n).arg(i);
            if (FieldMap::isLong(i))
                text = text.repeated(20);
            sources.setFieldText(i, text);
        }
        for (DataSource *source : sources.personSources())
            source->Recordset().Update();
    }
    return sources.updateAll();
}

} // namespace BenchDocuments
