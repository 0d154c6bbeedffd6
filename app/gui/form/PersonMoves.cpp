/*
 * Moves the person on show one place up or down in the stored order of persons. move() needs an
 * open document and the caller's validation to pass; it settles a pending new person and stores
 * edits before anything moves. It then rewrites the row order through PersonRows on the document's
 * DatabaseFile and has the navigator show the person at their new place, marking the document
 * modified only on success.
 */
#include "gui/form/PersonMoves.h"

#include "gui/form/RecordNavigator.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/records/PersonRows.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

using namespace Qt::StringLiterals;

PersonMoves::PersonMoves(OpenDocument &document, RecordSources &sources, RecordNavigator &navigator,
                         Speaker &speaker, std::function<bool()> validateRecord, QObject *parent)
    : QObject(parent), m_document(document), m_sources(sources), m_navigator(navigator),
      m_speaker(speaker), m_validateRecord(std::move(validateRecord))
{
}

bool PersonMoves::move(int step)
{
    if (m_sources.databaseName().isEmpty() || !m_validateRecord())
        return false;
    // A person being added is kept or dropped first: only stored rows move.
    m_navigator.settleNewPerson();
    m_sources.storeEdits();
    const int from = m_sources.position();
    const int to = from + step;
    // A negative from means no current row. With 5 persons, from 4 and step 1, to is 5 and the
    // move is refused; the message follows the sign of step.
    if (from < 0 || to < 0 || to >= m_sources.count()) {
        m_speaker.say(step < 0 ? u"当前人员已在最前面。"_s : u"当前人员已在最后面。"_s,
                      Animation::注意);
        return false;
    }
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::find(m_sources.databaseName());
    QString error;
    if (!file ||
        !PersonRows::reorder(*file, PersonRows::moved(m_sources.count(), from, to), &error)) {
        m_speaker.say(u"无法移动当前人员（%1），顺序没有改变。"_s.arg(error), Animation::惊叹);
        // After a failed reorder the form is shown again at the person's old place.
        m_navigator.showReorderedAt(from);
        return false;
    }
    m_navigator.showReorderedAt(to);
    m_document.markModified();
    return true;
}
