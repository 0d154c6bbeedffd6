/*
 * Runs the working copy's file steps through DocumentFiles and the RecordSources it is given. Each
 * copy is first prepared beside its target as a PendingCopy. install then detaches the sources and
 * renames the prepared copies into place. Each copying or binding step ends in fail or succeed, so
 * m_error describes the last such step. bound compares the sources' database name with the working
 * path.
 */
#include "logic/records/WorkingCopy.h"

#include "logic/base/AppDir.h"
#include "logic/records/RecordSources.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using DocumentFiles::CopyError;
using DocumentFiles::Flush;
using DocumentFiles::PendingCopy;

WorkingCopy::WorkingCopy(RecordSources &sources) : m_sources(sources) {}

QString WorkingCopy::workingPath()
{
    return AppDir::file(u"数据库.mdb"_s);
}

QString WorkingCopy::temporaryPath()
{
    return AppDir::file(u"数据库.tmp"_s);
}

QString WorkingCopy::unnamedPath()
{
    return AppDir::file(u"未命名.tvx"_s);
}

QString WorkingCopy::blankPath()
{
    return AppDir::file(u"数据库.sys"_s);
}

// Stores the failure and returns false, so a step can end with return fail(...).
bool WorkingCopy::fail(CopyError::Kind kind, const QString &why)
{
    m_error = {kind, why};
    return false;
}

bool WorkingCopy::succeed()
{
    m_error = {};
    return true;
}

bool WorkingCopy::detach()
{
    // Twice, as the program always has: a source whose pending row was
    // stored by the first round has nothing left for the second.
    const bool first = m_sources.detachAll();
    // Both rounds run even when the first fails; the result is false if either one did.
    const bool second = m_sources.detachAll();
    return first && second;
}

bool WorkingCopy::bound() const
{
    // Bound only when a source is open and its database is the working path.
    return m_sources.isOpen() && DocumentFiles::samePath(m_sources.databaseName(), workingPath());
}

bool WorkingCopy::leftOver()
{
    return QFileInfo::exists(workingPath());
}

bool WorkingCopy::install(std::initializer_list<PendingCopy *> copies)
{
    // No connection may stay on a file that is about to be replaced.
    detach();
    for (PendingCopy *copy : copies) {
        QString why;
        // Whatever the rename reports, it is kept as a TargetUnwritable failure with install's own
        // text.
        if (!copy->install(&why))
            return fail(CopyError::TargetUnwritable, why);
    }
    return succeed();
}

bool WorkingCopy::startFromBlank()
{
    CopyError error;
    // Both are made again from the blank whenever they are lost.
    PendingCopy unnamed =
        DocumentFiles::prepareCopy(blankPath(), unnamedPath(), &error, Flush::Not);
    if (!unnamed.isValid())
        return fail(error.kind, error.text);
    // The working copy is prepared only after the unnamed copy succeeded, and neither is renamed
    // until install runs.
    PendingCopy working =
        DocumentFiles::prepareCopy(blankPath(), workingPath(), &error, Flush::Not);
    if (!working.isValid())
        return fail(error.kind, error.text);
    return install({&unnamed, &working});
}

bool WorkingCopy::copyIn(const QString &document)
{
    CopyError error;
    // The document stays as it was on the disk.
    PendingCopy working = DocumentFiles::prepareCopy(document, workingPath(), &error, Flush::Not);
    if (!working.isValid())
        return fail(error.kind, error.text);
    return install({&working});
}

bool WorkingCopy::bind()
{
    // A failed binding is always reported as NotADatabase.
    if (!m_sources.bind(workingPath()))
        return fail(CopyError::NotADatabase, u"the working copy cannot be bound"_s);
    return succeed();
}

bool WorkingCopy::rescue()
{
    // Detached before reading the working copy, so rows the sources still hold are stored into it
    // first.
    detach();
    CopyError error;
    // Unlike the other copies, this one takes prepareCopy's default flush mode.
    PendingCopy unnamed = DocumentFiles::prepareCopy(workingPath(), unnamedPath(), &error);
    if (!unnamed.isValid())
        return fail(error.kind, error.text);
    return install({&unnamed});
}

bool WorkingCopy::saveTo(const QString &target)
{
    // Checked before any copying, so a save aimed at the working or temporary copy fails and
    // leaves both untouched.
    for (const QString &own : {workingPath(), temporaryPath()}) {
        if (DocumentFiles::samePath(target, own))
            return fail(CopyError::TargetUnwritable, u"%1 is the program's own file"_s.arg(target));
    }
    CopyError error;
    if (!DocumentFiles::replaceWithCopy(workingPath(), target, &error))
        return fail(error.kind, error.text);
    return succeed();
}

bool WorkingCopy::makeTemporaryCopy()
{
    CopyError error;
    PendingCopy temporary =
        DocumentFiles::prepareCopy(workingPath(), temporaryPath(), &error, Flush::Not);
    if (!temporary.isValid())
        return fail(error.kind, error.text);
    // The sources may be on the old temporary copy; they are bound again
    // after it was replaced.
    if (!DocumentFiles::samePath(m_sources.databaseName(), temporaryPath())) {
        QString why;
        return temporary.install(&why) ? succeed() : fail(CopyError::TargetUnwritable, why);
    }
    return install({&temporary});
}

bool WorkingCopy::bindTemporary()
{
    // The sources let go of their current file before they are bound to the temporary copy.
    detach();
    if (!m_sources.bind(temporaryPath()))
        return fail(CopyError::NotADatabase, u"the temporary copy cannot be bound"_s);
    return succeed();
}

bool WorkingCopy::clear()
{
    const bool detached = detach();
    bool removed = true;
    for (const QString &path : {workingPath(), temporaryPath()}) {
        DocumentFiles::clearAttributes(path);
        // The call comes before && removed, so both paths are tried even after one fails, and
        // removed ends false if either did.
        removed = DocumentFiles::removeDatabase(path) && removed;
    }
    // A file left behind is reported ahead of a failed detach, so lastFailure names the removal.
    if (!removed)
        return fail(CopyError::TargetUnwritable, u"a working file could not be deleted"_s);
    if (!detached)
        return fail(CopyError::SourceUnreadable, u"a pending row could not be stored"_s);
    return succeed();
}

int WorkingCopy::lastPosition() const
{
    return m_sources.lastPosition();
}
