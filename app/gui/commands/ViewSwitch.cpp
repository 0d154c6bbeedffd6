#include "gui/commands/ViewSwitch.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/DateTool.h"
#include "gui/form/DateToolPanel.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/frame/LeftPane.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "logic/check/CheckRules.h"
#include "logic/records/RecordSources.h"

#include <QFrame>
#include <QScrollArea>

using namespace Qt::StringLiterals;

ViewSwitch::ViewSwitch(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    Q_ASSERT(parts.arrange);
    for (int v = 0; v < 2; ++v) {
        m_parts.buttons[v]->setFaceColours(v == 0 ? FlatButton::shownFace()
                                                  : FlatButton::hiddenFace());
        connect(m_parts.buttons[v], &FlatButton::Click, this, [this, v] { switchTo(v); });
    }
}

bool ViewSwitch::editViewCurrent() const
{
    return m_current == 0;
}

void ViewSwitch::showPanels(int v)
{
    m_current = v;
    for (int w = 0; w < 2; ++w) {
        m_parts.buttons[w]->setFaceColours(w == v ? FlatButton::shownFace()
                                                  : FlatButton::hiddenFace());
        m_parts.views[w]->setVisible(w == v);
    }
}

void ViewSwitch::showEditViewForDocument()
{
    if (editViewCurrent())
        return;
    showPanels(0);
    m_parts.commands.editViewShown();
    m_parts.commands.editViewBound();
    setEditingSectionsEnabled(true);
    m_parts.arrange();
}

void ViewSwitch::switchTo(int v)
{
    RecordSources &sources = m_parts.sources;
    // A person that fails a check is not left, as the record form keeps
    // them: the view stays, and the reports never show counts without a
    // report behind them.
    if (editViewCurrent() && v != 0 && !m_parts.edit.editing()->ValidateRecord())
        return;
    if (editViewCurrent()) {
        // An empty new person goes before the rows are re-read: re-reading
        // would store the auxiliary rows of a person 主表 never gets.
        m_parts.edit.navigator()->dropEmptyNewPerson();
        const RecordNavigator *navigator = m_parts.edit.navigator();
        RememberedPosition =
            navigator->newPersonPending() ? navigator->lastPosition() : sources.position();
    }
    showPanels(v);
    sources.moveAll([](RecordSet &set) { set.move(0); });
    // A person that may not be left keeps the user where the data is: the
    // panels have switched, nothing else has.
    if (!m_parts.edit.editing()->ValidateRecord())
        return;
    {
        const EditorWrites::Raise update(m_parts.editorWrites, EditorWrites::ProgrammaticUpdate);
        const EditorWrites::Raise edit(m_parts.editorWrites, EditorWrites::ProgrammaticEdit);
        if (v == 1)
            enterApplicationView();
        else
            enterEditView();
        m_parts.arrange();
        if (ReportPane *pane = m_parts.reports.pane(); pane->hasLumeth())
            pane->lumeth()->setOrientation(pane->orientationCode());
    }
}

void ViewSwitch::enterApplicationView()
{
    // The person on show is written (an empty new one was dropped already).
    if (m_parts.edit.navigator()->RecordHasContent())
        m_parts.sources.updateAll();
    m_parts.commands.applicationViewShown();
    m_parts.edit.dateTool()->panel()->hide();
    setEditingSectionsEnabled(false);

    Documents &documents = m_parts.documents;
    documents.detachAll();
    // Without a fresh copy the reports would show an older state; the
    // documents controller says why in the balloon.
    if (!documents.makeTemporaryCopy() || !documents.BindTemporaryDatabase())
        return;
    // The reports start at the person the form showed.
    m_parts.reports.showFrom(RememberedPosition);
}

void ViewSwitch::enterEditView()
{
    m_parts.commands.editViewShown();
    Documents &documents = m_parts.documents;
    if (!documents.BindWorkingDatabase() || documents.noDocument()) {
        documents.newDocument();
        return;
    }
    m_parts.commands.editViewBound();
    setEditingSectionsEnabled(true);
    m_parts.sources.goTo(RememberedPosition);
    m_parts.edit.navigator()->RefillEditors();
    m_parts.edit.navigator()->buttonsAfterBinding();
}

void ViewSwitch::setEditingSectionsEnabled(bool enabled)
{
    for (const QString &name : {u"Picture左窗格查找和替换"_s, u"Picture左窗格多重剪切板"_s}) {
        if (auto *section = m_parts.leftPane.pane()->findChild<QFrame *>(name))
            section->setEnabled(enabled);
    }
}

bool ViewSwitch::showItem(int position, int editor)
{
    // The person is shown as 数据编辑 is entered, without a step through the
    // persons before.
    RememberedPosition = position;
    switchTo(0);
    const QWidget *view = m_parts.views[0];
    if (!view->isVisibleTo(view->window()) || position > m_parts.edit.navigator()->lastPosition())
        return false;
    RecordForm *form = m_parts.edit.form();
    if (editor == CheckRules::PhotoEditor) {
        // The box itself takes no focus; its browse button, which changes it, does.
        form->scrollArea->ensureWidgetVisible(form->photoBox);
        form->photoButtons[1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    form->ensureVisible(editor);
    form->editors[editor]->setFocus(Qt::OtherFocusReason);
    return true;
}
