#pragma once

#include "logic/records/FieldMap.h"
#include "logic/records/PersonScan.h"
#include "logic/reports/Filling.h"

#include <QString>
#include <array>

class RecordSources;

// The two ways a report walks through its persons.
namespace PersonWalks {

// Through the data sources, which move with the walk: for a page of few
// persons, and for the person on show.
class SourceWalk : public Filling::Walk
{
public:
    SourceWalk(RecordSources &sources, int last) : m_sources(sources), m_last(last) {}
    int position() const override;
    int last() const override { return m_last; }
    void moveFirst() override;
    void moveNext() override;
    Filling::Person current() const override;

private:
    RecordSources &m_sources;
    int m_last;
};

// Straight from the file in one forward pass: a page of thousands of rows is
// made without moving the data sources person by person. They are put on
// the walk's end position afterwards (settle).
class ScanWalk : public Filling::Walk
{
public:
    ScanWalk(RecordSources &sources, int last, const QString &path);
    int position() const override { return m_position; }
    int last() const override { return m_last; }
    void moveFirst() override { m_position = m_last < 0 ? -1 : 0; }
    void moveNext() override { ++m_position; }
    Filling::Person current() const override;
    // Puts the data sources where the walk ended.
    void settle();

private:
    RecordSources &m_sources;
    int m_last;
    QString m_path;
    int m_position;
    std::array<QString, FieldMap::EditorCount> m_custom;
    mutable PersonScan m_scan;
    mutable bool m_opened = false;
    mutable int m_scanned = -1;
};

} // namespace PersonWalks
