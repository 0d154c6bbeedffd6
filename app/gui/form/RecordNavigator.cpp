#include "gui/form/RecordNavigator.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/ProgramState.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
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
} // namespace

RecordNavigator::RecordNavigator(ProgramState &state, RecordForm &form, RecordSources &sources,
                                 Speaker &assistant, Hooks hooks, QObject *parent)
    : QObject(parent), m_state(state), m_form(form), m_sources(sources), m_assistant(assistant),
      m_hooks(std::move(hooks))
{
    Q_ASSERT(m_hooks.validateRecord && m_hooks.bindWorkingDatabase && m_hooks.newDocument &&
             m_hooks.personLoaded);
    for (int i = 0; i < 6; ++i)
        connect(m_form.SmartNetButtonDATA[i], &FlatButton::Click, this, [this, i] {
            m_form.SmartNetButtonDATA[i]->setFocus();
            runCommand(i);
        });
    connect(m_form.HScroll2, &ScrollBar::Change, this, &RecordNavigator::scrollerChanged);
}

int RecordNavigator::position() const
{
    return m_sources.Data[1]->Recordset().AbsolutePosition();
}

void RecordNavigator::forSets(std::initializer_list<DataSource *> order,
                              const std::function<void(DataSource *)> &action)
{
    // Each step is skipped on its own failure; the others still run.
    for (DataSource *source : order)
        action(source);
}

void RecordNavigator::setButtons(std::initializer_list<int> buttons, bool enabled)
{
    for (int i : buttons)
        m_form.SmartNetButtonDATA[i]->setEnabled(enabled);
}

void RecordNavigator::RefillEditors()
{
    const RaisedFlag refilling(m_state.RefillingEditors);
    // The editors show what the buffers hold: writing it back would only
    // turn stored line breaks into the editor's, so no change is handled.
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        const QSignalBlocker quiet(m_form.RichTextBox[i]);
        m_form.RichTextBox[i]->setFieldText(m_sources.fieldText(i));
    }
    m_form.showPhoto(QImage::fromData(m_sources.photo()));
}

void RecordNavigator::LoadCurrentRecord()
{
    const RaisedFlag loading(m_state.ProgrammaticEdit);
    RefillEditors();
    m_hooks.personLoaded();
    for (int i = 0; i < FieldMap::EditorCount; ++i)
        m_snapshot[i] = m_form.RichTextBox[i]->fieldText();
}

bool RecordNavigator::RecordHasContent()
{
    bool empty = !m_form.hasPhoto();
    for (int i = 0; empty && i < FieldMap::EditorCount; ++i) {
        if (!FieldMap::isCustomName(i) && m_form.RichTextBox[i]->fieldText() != m_snapshot[i])
            empty = false;
    }
    m_sources.setMarker(empty ? QString(u""_s) : u"P"_s);
    return !empty;
}

void RecordNavigator::keepNewPerson()
{
    const auto sets = m_sources.personSources();
    if (!m_state.NewRecordPending || !sets[0]->Recordset().IsAdding() || !RecordHasContent())
        return;
    bool stored = true;
    for (DataSource *source : sets)
        stored = source->Recordset().Update() && stored;
    m_newPersonStored = stored;
}

void RecordNavigator::forgetStoredNewPerson()
{
    if (!m_state.NewRecordPending || !m_newPersonStored)
        return;
    m_newPersonStored = false;
    for (DataSource *source : m_sources.personSources())
        source->Recordset().Delete();
}

void RecordNavigator::drop(const std::function<void()> &requery)
{
    forgetStoredNewPerson();
    m_assistant.say(DropMessage, Animation::惊叹);
    --m_state.LastRecordPosition;
    requery();
}

void RecordNavigator::runCommand(int command)
{
    // A refused person and a refused add leave both flags raised on purpose:
    // the user's next edit lowers them.
    m_state.ProgrammaticUpdate = true;
    if (!m_hooks.validateRecord())
        return;
    m_state.ProgrammaticEdit = true;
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
    if (m_state.LastRecordPosition == 0)
        setButtons({0, 1, 2, 3}, false);
    LoadCurrentRecord();
    m_state.ProgrammaticEdit = false;
    setScroller();
    m_state.ProgrammaticUpdate = false;
}

void RecordNavigator::setScroller()
{
    const int last = m_state.LastRecordPosition;
    const int p = m_state.NewRecordPending ? last : position();
    const RaisedFlag updating(m_state.ScrollerUpdating);
    m_form.HScroll2->setValue(99 * (p + 1) / (last + 1));
}

void RecordNavigator::previous()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    bool dropped = false;
    if (m_state.NewRecordPending) {
        if (RecordHasContent()) {
            // Leaving the written rows stores them; the step back and forth
            // ends on the new person.
            forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().MovePrevious(); });
            forSets({main, aux3, aux2, aux1}, [](DataSource *s) { s->Recordset().MoveNext(); });
        } else {
            drop([&] {
                forSets({main, aux1, aux2, aux3}, [](DataSource *s) {
                    s->Recordset().Requery();
                    s->Recordset().MoveLast();
                });
            });
            dropped = true;
        }
    } else {
        forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().MovePrevious(); });
    }
    m_state.NewRecordPending = false;
    setButtons({3, 1}, true);
    if (position() == 0)
        setButtons({2, 0}, false);
    if (dropped)
        setButtons({3, 1}, false);
}

void RecordNavigator::next()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    forSets({aux1, aux2, aux3, main}, [](DataSource *s) { s->Recordset().MoveNext(); });
    setButtons({2}, true);
    if (position() == m_state.LastRecordPosition)
        setButtons({3, 1}, false);
    if (position() != 0)
        setButtons({0, 2}, true);
}

void RecordNavigator::first()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    if (m_state.NewRecordPending && !RecordHasContent()) {
        drop([&] {
            forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().Requery(); });
        });
    }
    m_state.NewRecordPending = false;
    forSets({aux1, aux2, aux3, main}, [](DataSource *s) { s->Recordset().MoveFirst(); });
    setButtons({0, 2}, false);
    setButtons({3, 1}, true);
}

void RecordNavigator::last()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().MoveLast(); });
    setButtons({1, 3}, false);
    setButtons({2, 0}, true);
}

bool RecordNavigator::add()
{
    const bool hasContent = RecordHasContent();
    if (m_state.NewRecordPending && !hasContent) {
        m_assistant.say(AddRefusedMessage, Animation::惊叹);
        return false;
    }
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Refresh(); });
    forSets({aux1, aux2, aux3, main}, [](DataSource *s) { s->Recordset().AddNew(); });
    m_newPersonStored = false;
    ++m_state.LastRecordPosition;
    setButtons({0, 5, 2}, true);
    m_state.NewRecordPending = true;
    setButtons({1, 3}, false);
    m_sources.setMarker(u"p"_s);
    return true;
}

void RecordNavigator::deletePerson()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    if (m_state.NewRecordPending) {
        // The new person is given up in all four sets (deleted again when
        // they were stored early), and the person before them is shown.
        forgetStoredNewPerson();
        forSets({main, aux1, aux2, aux3}, [](DataSource *s) {
            s->Recordset().Requery();
            s->Recordset().MoveLast();
        });
        --m_state.LastRecordPosition;
        m_state.NewRecordPending = false;
        setButtons({0, 2}, true);
        setButtons({1, 3}, false);
        return;
    }
    m_state.DocumentModified = true;
    if (position() == 0) {
        forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().Delete(); });
        if (!m_hooks.bindWorkingDatabase())
            m_hooks.newDocument();
        return;
    }
    forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().MovePrevious(); });
    const RecordBookmark before = main->Recordset().Bookmark();
    forSets({aux1, aux2, aux3, main}, [](DataSource *s) { s->Recordset().MoveNext(); });
    forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().Delete(); });
    --m_state.LastRecordPosition;
    m_state.NewRecordPending = false;
    forSets({main, aux1, aux2, aux3},
            [&before](DataSource *s) { s->Recordset().SetBookmark(before); });
    if (position() == m_state.LastRecordPosition)
        setButtons({1, 3}, false);
}

void RecordNavigator::scrollerChanged(int value)
{
    const RaisedFlag update(m_state.ProgrammaticUpdate);
    if (m_state.ScrollerUpdating)
        return;
    // Left raised when the scroller names the person already shown: the
    // user's next edit lowers it.
    m_state.ProgrammaticEdit = true;
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    if (m_state.NewRecordPending) {
        if (!RecordHasContent()) {
            drop([&] {
                forSets({aux1, aux2, aux3, main}, [](DataSource *s) { s->Recordset().Requery(); });
            });
            m_state.NewRecordPending = false;
        }
        if (!m_hooks.bindWorkingDatabase()) {
            m_hooks.newDocument();
            return;
        }
        LoadCurrentRecord();
    } else {
        const int last = m_state.LastRecordPosition;
        const int target = (value + 1) * last / 100;
        if (target != position()) {
            forSets({main, aux2, aux1, aux3}, [](DataSource *s) { s->Recordset().MoveFirst(); });
            forSets({main, aux1, aux2, aux3},
                    [target](DataSource *s) { s->Recordset().Move(target); });
            setButtons({0, 1, 2, 3}, true);
            if (position() == last)
                setButtons({1, 3}, false);
            if (position() == 0)
                setButtons({0, 2}, false);
            LoadCurrentRecord();
            m_state.ProgrammaticEdit = false;
        }
    }
}

void RecordNavigator::buttonsAfterBinding()
{
    const int last = m_state.LastRecordPosition;
    setButtons({0, 1, 2, 3, 4, 5}, true);
    if (last == 0)
        setButtons({1, 3, 5, 2, 0}, false);
    if (last == position())
        setButtons({1, 3}, false);
    if (position() == 0)
        setButtons({0, 2}, false);
}

void RecordNavigator::setPositionCaption(const QString &caption)
{
    if (m_form.LabelDATA->text() == caption)
        return;
    m_form.LabelDATA->setText(caption);
    if (!m_state.SearchBusy)
        RefillEditors();
}

void RecordNavigator::goToPerson(int person)
{
    const int steps = person - position();
    forSets({m_sources.Data[1], m_sources.DataFZ[0], m_sources.DataFZ[1], m_sources.DataFZ[2]},
            [steps](DataSource *s) { s->Recordset().Move(steps); });
    setButtons({2}, true);
    if (position() == m_state.LastRecordPosition)
        setButtons({3, 1}, false);
    if (position() != 0)
        setButtons({0, 2}, true);
    LoadCurrentRecord();
    m_state.ProgrammaticEdit = false;
    setScroller();
}

void RecordNavigator::dropEmptyNewPerson()
{
    if (!m_state.NewRecordPending || RecordHasContent())
        return;
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    drop([&] {
        forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().Requery(); });
    });
    m_state.NewRecordPending = false;
}

void RecordNavigator::backToFirstPerson()
{
    const auto [main, aux1, aux2, aux3] = m_sources.personSources();
    if (m_state.NewRecordPending && !RecordHasContent()) {
        drop([&] {
            forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().Requery(); });
        });
    }
    m_state.NewRecordPending = false;
    forSets({main, aux1, aux2, aux3}, [](DataSource *s) { s->Recordset().MoveFirst(); });
    setButtons({0, 2}, false);
    setButtons({3, 1}, true);
    LoadCurrentRecord();
    m_state.ProgrammaticEdit = false;
    setScroller();
}
