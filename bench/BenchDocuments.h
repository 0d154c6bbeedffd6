#pragma once

// Large documents for the benchmarks.

#include "logic/records/RecordSources.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace BenchDocuments {

// A text for field editor of person n that passes the field's check.
inline QString sampleText(int n, int editor)
{
    switch (FieldMap::field(editor).check) {
    case FieldMap::Check::Sex:
        return n % 2 ? QStringLiteral("男") : QStringLiteral("女");
    case FieldMap::Check::Number:
        return QString::number(1000 + n % 900);
    case FieldMap::Check::None:
        break;
    default:
        return QStringLiteral("%1-%2-%3").arg(1940 + n % 60).arg(1 + n % 12).arg(1 + n % 28);
    }
    const QString text = QStringLiteral("人员%1字段%2").arg(n).arg(editor);
    return FieldMap::isLong(editor) ? text.repeated(20) : text;
}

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
                source->Recordset().addNew();
            sources.setMarker(QStringLiteral("p"));
        }
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (FieldMap::isCustomName(i))
                continue;
            sources.setFieldText(i, sampleText(n, i));
        }
        for (DataSource *source : sources.personSources())
            source->Recordset().update();
    }
    return sources.updateAll();
}

// The middle of a run of timings.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace BenchDocuments
