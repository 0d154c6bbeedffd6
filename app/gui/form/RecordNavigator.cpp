/*
 * Moves every record set in RecordSources in step from person to person. It responds to the six
 * control-bar buttons, the record scroller and calls from its owner, and keeps the editors, the
 * enabled buttons and the scroller in line. While it loads a person it raises EditorWrites flags,
 * so refilled text is not taken as a user edit. After loading it snapshots the editors, which is
 * what RecordHasContent compares against. m_newPersonPending marks a person just added by add. On
 * leaving, that person is dropped if still empty, with a message and a requery, or stored if it
 * has content. m_lastPosition, the last person's index, is counted by hand on add and delete and
 * reset by personsBound.
 */
#include "gui/form/RecordNavigator.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TextRules.h"
#include "logic/records/RecordSources.h"

#include <QImage>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {
const QString DropMessage = u"由于您未对刚刚添加的记录填写任何新内容，因此新记录被自动删除。"
                            u"(反正留着也没用，嘻嘻……)若有需要，您可以随时添加新记录。"_s;
const QString AddRefusedMessage = u"别着急，您现在的记录还什么也没有填呢！要继续添加记录，"
                                  u"你必须先填写这个记录的某个字段。"_s;
// The editor of the person's name (姓名).
constexpr int NameEditor = 0;
} // namespace

RecordNavigator::RecordNavigator(EditorWrites &writes, OpenDocument &document, RecordForm &form,
                                 RecordSources &sources, Speaker &assistant, Hooks hooks,
                                 QObject *parent)
    : QObject(parent), m_writes(writes), m_document(document), m_form(form), m_sources(sources),
      m_assistant(assistant), m_hooks(std::move(hooks))
{
    // These five hooks must be set; the others are called unchecked.
    Q_ASSERT(m_hooks.validateRecord && m_hooks.bindWorkingDatabase && m_hooks.newDocument &&
             m_hooks.personLoaded && m_hooks.ask);
    for (int i = 0; i < 6; ++i)
        connect(m_form.barButtons[i], &FlatButton::Click, this, [this, i] {
            // The button takes the focus before its command runs.
            m_form.barButtons[i]->setFocus();
            buttonPressed(i);
        });
    connect(m_form.personScroll, &ScrollBar::Change, this, &RecordNavigator::scrollerChanged);
}

int RecordNavigator::position() const
{
    return m_sources.position();
}

void RecordNavigator::setButtons(std::initializer_list<int> buttons, bool enabled)
{
    for (int i : buttons)
        m_form.barButtons[i]->setEnabled(enabled);
}

void RecordNavigator::RefillEditors()
{
    // The RefillingEditors flag is held for the whole refill, photo included.
    const EditorWrites::Raise refilling(m_writes, EditorWrites::RefillingEditors);
    // The editors show what the buffers hold: writing it back would only
    // turn stored line breaks into the editor's, so no change is handled.
    for (int i = 0; i < FieldMap::FormEditorCount; ++i) {
        // The blocker silences only this editor, and only for this one setFieldText.
        const QSignalBlocker quiet(m_form.editors[i]);
        m_form.editors[i]->setFieldText(m_sources.fieldText(i));
    }
    // Empty or unreadable photo bytes give a null image, which empties the photo box.
    m_form.showPhoto(QImage::fromData(m_sources.photo()));
}

void RecordNavigator::LoadCurrentRecord()
{
    const EditorWrites::Raise loading(m_writes, EditorWrites::ProgrammaticEdit);
    RefillEditors();
    // personLoaded runs before the snapshot, so anything it writes into the editors counts as the
    // loaded state, not as new content.
    m_hooks.personLoaded();
    for (int i = 0; i < FieldMap::FormEditorCount; ++i)
        m_snapshot[i] = m_form.editors[i]->fieldText();
}

bool RecordNavigator::RecordHasContent()
{
    // Content means a photo, or any editor other than a custom field's name whose text differs
    // from the snapshot. The loop stops at the first difference. The marker is set on every call:
    // "" when empty, "P" otherwise.
    bool empty = !m_form.hasPhoto();
    for (int i = 0; empty && i < FieldMap::FormEditorCount; ++i) {
        if (!FieldMap::isCustomName(i) && m_form.editors[i]->fieldText() != m_snapshot[i])
            empty = false;
    }
    m_sources.setMarker(empty ? QString(u""_s) : u"P"_s);
    return !empty;
}

void RecordNavigator::keepNewPerson()
{
    // This runs only while a new person is pending, the sources are still adding and the person
    // has content.
    if (!m_newPersonPending || !m_sources.adding() || !RecordHasContent())
        return;
    bool stored = true;
    // update() is on the left, so every set is updated even after one fails; stored ends false if
    // any failed.
    m_sources.moveAll([&stored](RecordSet &s) { stored = s.update() && stored; });
    m_newPersonStored = stored;
}

void RecordNavigator::forgetStoredNewPerson()
{
    // Only a new person that keepNewPerson stored early needs removing again.
    if (!m_newPersonPending || !m_newPersonStored)
        return;
    m_newPersonStored = false;
    m_sources.moveAll([](RecordSet &s) { s.remove(); });
}

void RecordNavigator::drop(const std::function<void()> &requery)
{
    forgetStoredNewPerson();
    m_assistant.say(DropMessage, Animation::惊叹);
    // This undoes add's increment before the sets are requeried.
    --m_lastPosition;
    requery();
}

void RecordNavigator::runCommand(int command)
{
    // A refused person and a refused add leave both flags raised on purpose:
    // the user's next edit lowers them.
    m_writes.raise(EditorWrites::ProgrammaticUpdate);
    if (!m_hooks.validateRecord())
        return;
    m_writes.raise(EditorWrites::ProgrammaticEdit);
    switch (command) {
    case Previous:
        previous();
        break;
    case Next:
        next();
        break;
    case First:
        first();
        break;
    case Last:
        last();
        break;
    case Add:
        if (!add())
            return;
        break;
    case Delete:
        deletePerson();
        break;
    default:
        break;
    }
    // m_lastPosition 0 means a single person, so all four moving buttons go off.
    if (m_lastPosition == 0)
        setButtons({0, 1, 2, 3}, false);
    // The editors are loaded while both flags are up. Edit is lowered first, and Update stays up
    // until the scroller has been moved.
    LoadCurrentRecord();
    m_writes.lower(EditorWrites::ProgrammaticEdit);
    setScroller();
    m_writes.lower(EditorWrites::ProgrammaticUpdate);
}

void RecordNavigator::buttonPressed(int command)
{
    // Deletion goes through the ask hook; deletionAnswered runs the command once the answer is
    // yes.
    if (command != Delete) {
        runCommand(command);
        return;
    }
    // Nothing is deleted before the answer; the deletion reaches the
    // document's file only when it is saved.
    m_hooks.ask(Question::删除当前记录,
                deleteQuestion(m_form.editors[NameEditor]->fieldText().trimmed()));
}

void RecordNavigator::deletionAnswered(bool yes)
{
    if (yes)
        runCommand(Delete);
}

QString RecordNavigator::deleteQuestion(const QString &name)
{
    if (name.isEmpty())
        return u"确实要删除当前记录的全部信息吗？"_s;
    return u"确实要删除“%1”的全部信息吗？"_s.arg(name);
}

void RecordNavigator::setScroller()
{
    const int last = m_lastPosition;
    // A pending new person is always shown at the last position.
    const int p = m_newPersonPending ? last : position();
    const RaisedFlag updating(m_scrollerUpdating);
    // For example, with last 9, person 0 gives 99 * 1 / 10 = 9 and person 9 gives 99. The raised
    // flag makes scrollerChanged ignore this change.
    m_form.personScroll->setValue(99 * (p + 1) / (last + 1));
}

void RecordNavigator::previous()
{
    bool dropped = false;
    if (m_newPersonPending) {
        if (RecordHasContent()) {
            // Leaving the written rows stores them; the step back and forth
            // ends on the new person.
            m_sources.moveAll([](RecordSet &s) { s.movePrevious(); });
            m_sources.moveAll([](RecordSet &s) { s.moveNext(); });
        } else {
            // After the empty person is dropped, the sets are requeried and shown from their last
            // person.
            drop([&] {
                m_sources.moveAll([](RecordSet &s) {
                    s.requery();
                    s.moveLast();
                });
            });
            dropped = true;
        }
    } else {
        m_sources.moveAll([](RecordSet &s) { s.movePrevious(); });
    }
    m_newPersonPending = false;
    setButtons({3, 1}, true);
    // Previous and First (0 and 2) go off at person 0. After a drop, Last and Next go off as well,
    // since the view sits on the last person.
    if (position() == 0)
        setButtons({2, 0}, false);
    if (dropped)
        setButtons({3, 1}, false);
}

void RecordNavigator::next()
{
    m_sources.moveAll([](RecordSet &s) { s.moveNext(); });
    setButtons({2}, true);
    // Next and Last go off on reaching the last person; Previous and First come on away from
    // person 0.
    if (position() == m_lastPosition)
        setButtons({3, 1}, false);
    if (position() != 0)
        setButtons({0, 2}, true);
}

void RecordNavigator::first()
{
    if (m_newPersonPending && !RecordHasContent()) {
        drop([&] { m_sources.moveAll([](RecordSet &s) { s.requery(); }); });
    }
    m_newPersonPending = false;
    m_sources.moveAll([](RecordSet &s) { s.moveFirst(); });
    // At the first person only Next and Last stay on.
    setButtons({0, 2}, false);
    setButtons({3, 1}, true);
}

void RecordNavigator::last()
{
    m_sources.moveAll([](RecordSet &s) { s.moveLast(); });
    setButtons({1, 3}, false);
    setButtons({2, 0}, true);
}

bool RecordNavigator::add()
{
    // Content is measured even when no person is pending, so the marker is refreshed either way. A
    // second add is refused only while the pending person is still empty.
    const bool hasContent = RecordHasContent();
    if (m_newPersonPending && !hasContent) {
        m_assistant.say(AddRefusedMessage, Animation::惊叹);
        return false;
    }
    m_sources.refreshPersons();
    // Every set starts a new row, and m_lastPosition grows to cover it. The "p" marker, in lower
    // case, marks the unsaved addition.
    m_sources.moveAll([](RecordSet &s) { s.addNew(); });
    m_newPersonStored = false;
    ++m_lastPosition;
    setButtons({0, 5, 2}, true);
    m_newPersonPending = true;
    setButtons({1, 3}, false);
    m_sources.setMarker(u"p"_s);
    return true;
}

void RecordNavigator::deletePerson()
{
    // A pending person's removal does not mark the document modified.
    if (m_newPersonPending) {
        // The new person is given up in all the person sets (deleted again when
        // they were stored early), and the person before them is shown.
        forgetStoredNewPerson();
        m_sources.moveAll([](RecordSet &s) {
            s.requery();
            s.moveLast();
        });
        --m_lastPosition;
        m_newPersonPending = false;
        setButtons({0, 2}, true);
        setButtons({1, 3}, false);
        return;
    }
    // A real deletion marks the document modified before any row is removed.
    m_document.markModified();
    // After removing person 0, the person sets are bound again; if binding fails, the newDocument
    // hook runs.
    if (position() == 0) {
        m_sources.moveAll([](RecordSet &s) { s.remove(); });
        if (!m_hooks.bindWorkingDatabase())
            m_hooks.newDocument();
        return;
    }
    m_sources.moveAll([](RecordSet &s) { s.movePrevious(); });
    // The person before the deleted one is bookmarked, so after the removal every set lands there.
    // For example, deleting person 5 leaves person 4 shown.
    const RecordBookmark before = m_sources.bookmark();
    m_sources.moveAll([](RecordSet &s) { s.moveNext(); });
    m_sources.moveAll([](RecordSet &s) { s.remove(); });
    --m_lastPosition;
    m_newPersonPending = false;
    m_sources.moveAll([&before](RecordSet &s) { s.setBookmark(before); });
    if (position() == m_lastPosition)
        setButtons({1, 3}, false);
}

void RecordNavigator::scrollerChanged(int value)
{
    // The Update flag is held for the whole handler, early returns included.
    const EditorWrites::Raise update(m_writes, EditorWrites::ProgrammaticUpdate);
    // Changes made by setScroller are ignored.
    if (m_scrollerUpdating)
        return;
    // Left raised when the scroller names the person already shown: the
    // user's next edit lowers it.
    m_writes.raise(EditorWrites::ProgrammaticEdit);
    if (m_newPersonPending) {
        if (!RecordHasContent()) {
            drop([&] { m_sources.moveAll([](RecordSet &s) { s.requery(); }); });
            m_newPersonPending = false;
        }
        // Once the pending person is settled, the sets are bound again and the current person is
        // loaded. If binding fails, a new document is made instead.
        if (!m_hooks.bindWorkingDatabase()) {
            m_hooks.newDocument();
            return;
        }
        LoadCurrentRecord();
    } else {
        const int last = m_lastPosition;
        // This inverts setScroller's mapping. With last 9, value 9 gives 10 * 9 / 100 = 0 and
        // value 99 gives 9.
        const int target = (value + 1) * last / 100;
        if (target != position()) {
            m_sources.goTo(target);
            setButtons({0, 1, 2, 3}, true);
            if (position() == last)
                setButtons({1, 3}, false);
            if (position() == 0)
                setButtons({0, 2}, false);
            LoadCurrentRecord();
            m_writes.lower(EditorWrites::ProgrammaticEdit);
        }
    }
}

void RecordNavigator::buttonsAfterBinding()
{
    const int last = m_lastPosition;
    setButtons({0, 1, 2, 3, 4, 5}, true);
    if (last == 0)
        setButtons({1, 3, 5, 2, 0}, false);
    if (last == position())
        setButtons({1, 3}, false);
    if (position() == 0)
        setButtons({0, 2}, false);
}

void RecordNavigator::personsBound(int lastPosition)
{
    m_lastPosition = lastPosition;
    m_newPersonPending = false;
    buttonsAfterBinding();
}

void RecordNavigator::showAppendedPersons()
{
    m_sources.moveAll([](RecordSet &set) { set.moveLast(); });
    // The last position is taken from the real count, replacing the hand-kept one.
    m_lastPosition = m_sources.count() - 1;
    // The sets are already on the last person, so goToPerson moves zero steps and only reloads and
    // resets the view.
    goToPerson(m_lastPosition);
    buttonsAfterBinding();
}

void RecordNavigator::settleNewPerson()
{
    if (!m_newPersonPending)
        return;
    if (RecordHasContent())
        keepNewPerson();
    else
        dropEmptyNewPerson();
    // The person is no longer pending, whether it was kept or dropped.
    m_newPersonPending = false;
}

QString RecordNavigator::counterText() const
{
    // For example, person 2 of ten reads 3/10, and a pending new person reads as the last plus
    // one.
    const int shown = m_newPersonPending ? m_lastPosition + 1 : position() + 1;
    return TextRules::numberText(shown) + u'/' + TextRules::numberText(m_lastPosition + 1);
}

void RecordNavigator::setPositionCaption(const QString &caption)
{
    // An unchanged caption does nothing. A changed one refills the editors, except while a search
    // is running.
    if (m_form.positionLabel->text() == caption)
        return;
    m_form.positionLabel->setText(caption);
    if (!m_hooks.searchRunning())
        RefillEditors();
}

void RecordNavigator::goToPerson(int person)
{
    // The sets move by a relative step count from the current position.
    const int steps = person - position();
    m_sources.moveAll([steps](RecordSet &s) { s.move(steps); });
    setButtons({2}, true);
    if (position() == m_lastPosition)
        setButtons({3, 1}, false);
    if (position() != 0)
        setButtons({0, 2}, true);
    LoadCurrentRecord();
    m_writes.lower(EditorWrites::ProgrammaticEdit);
    setScroller();
}

void RecordNavigator::showReorderedAt(int person)
{
    m_sources.moveAll([person](RecordSet &s) {
        s.requery();
        s.move(person);
    });
    // Both button pairs are set straight from the target person, either on or off.
    setButtons({0, 2}, person > 0);
    setButtons({3, 1}, person < m_lastPosition);
    LoadCurrentRecord();
    m_writes.lower(EditorWrites::ProgrammaticEdit);
    setScroller();
}

void RecordNavigator::dropEmptyNewPerson()
{
    // Nothing happens unless a pending new person is still empty.
    if (!m_newPersonPending || RecordHasContent())
        return;
    drop([&] { m_sources.moveAll([](RecordSet &s) { s.requery(); }); });
    m_newPersonPending = false;
}

void RecordNavigator::backToFirstPerson()
{
    if (m_newPersonPending && !RecordHasContent()) {
        // Like first, plus the reload and the scroller update that a button command would
        // otherwise do.
        drop([&] { m_sources.moveAll([](RecordSet &s) { s.requery(); }); });
    }
    m_newPersonPending = false;
    m_sources.moveAll([](RecordSet &s) { s.moveFirst(); });
    setButtons({0, 2}, false);
    setButtons({3, 1}, true);
    LoadCurrentRecord();
    m_writes.lower(EditorWrites::ProgrammaticEdit);
    setScroller();
}
