/*
 * Two Filling::Walk implementations that each yield one Filling::Person per position. SourceWalk
 * moves the RecordSources themselves and reads each form editor's text from them. ScanWalk keeps
 * its own position and reads rows from the file at m_path with a forward-only PersonScan, taking
 * the custom-field names from the sources once. After a ScanWalk, settle puts the sources on the
 * position the walk reached.
 */
#include "logic/reports/PersonWalks.h"

#include "logic/records/RecordSources.h"

namespace PersonWalks {

int SourceWalk::position() const
{
    return m_sources.position();
}

void SourceWalk::moveFirst()
{
    m_sources.moveAll([](RecordSet &set) { set.moveFirst(); });
}

void SourceWalk::moveNext()
{
    m_sources.moveAll([](RecordSet &set) { set.moveNext(); });
}

Filling::Person SourceWalk::current() const
{
    Filling::Person person;
    for (int i = 0; i < FieldMap::FormEditorCount; ++i)
        person.editors[i] = m_sources.fieldText(i);
    person.position = position();
    return person;
}

ScanWalk::ScanWalk(RecordSources &sources, int last, const QString &path)
    : m_sources(sources), m_last(last), m_path(path), m_position(sources.position())
{
    // The custom fields' names are the same for everybody.
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (FieldMap::isCustomName(i))
            m_custom[i] = sources.fieldText(i);
    }
}

// m_scanned holds the last position read, so asking for an earlier one reopens the file. A failed
// open, position -1 (an empty walk after moveFirst) or a failed seek returns a Person carrying
// only its position.
Filling::Person ScanWalk::current() const
{
    Filling::Person person;
    person.position = m_position;
    // The scan reads only forwards: going back starts it again.
    if (!m_opened || m_position < m_scanned) {
        m_opened = m_scan.open(m_path);
        m_scanned = -1;
    }
    if (!m_opened || m_position < 0 || !m_scan.seek(m_position))
        return person;
    m_scanned = m_position;
    for (int i = 0; i < FieldMap::FormEditorCount; ++i)
        person.editors[i] = FieldMap::isCustomName(i) ? m_custom[i] : m_scan.fieldText(i);
    return person;
}

void ScanWalk::settle()
{
    m_sources.goTo(m_position);
}

} // namespace PersonWalks
