/*
 * Builds the data-edit view by laying the record form into the given frame with no margins. It
 * then creates the field editing, navigator, date tool, photo, edit-command and find/replace
 * controllers over the shared writes, document and sources, and wires them together. The
 * controllers reach each other through lambdas that capture this and read the member pointers only
 * when called. Order therefore matters only where a pointer is dereferenced during construction.
 */
#include "gui/form/DataEditView.h"

#include "gui/form/DateTool.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FindReplace.h"
#include "gui/form/PhotoController.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/UiNames.h"
#include "logic/records/RecordSources.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DataEditView::DataEditView(QFrame *view, const Surroundings &around, Hooks hooks, QObject *parent)
    : QObject(parent)
{
    // Each hook is passed on below, to the navigator or to the edit commands, which call it later.
    Q_ASSERT(hooks.bindWorkingDatabase && hooks.newDocument && hooks.startupPending && hooks.ask);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new RecordForm(view);
    layout->addWidget(m_form);

    EditorWrites &writes = around.editorWrites;
    OpenDocument &document = around.document;
    // The editing, the navigator and the edit commands call each other; the
    // lambdas reach the ones made later.
    m_editing = new FieldEditing(
        writes, document, *m_form, around.sources, around.speaker, around.editMenu, around.window,
        [this](int editor) { m_editCommands->record(editor); }, this);
    // personLoaded clears the edit history and withdraws the field messages each time the
    // navigator loads a person. searchRunning lets the navigator ask FindReplace whether a search
    // is busy.
    m_navigator =
        new RecordNavigator(writes, document, *m_form, around.sources, around.speaker,
                            {.validateRecord = [this] { return m_editing->ValidateRecord(); },
                             .bindWorkingDatabase = hooks.bindWorkingDatabase,
                             .newDocument = hooks.newDocument,
                             .personLoaded =
                                 [this] {
                                     m_editCommands->clearHistory();
                                     m_editing->withdrawMessages();
                                 },
                             .searchRunning = [this] { return m_findReplace->busy(); },
                             .ask = hooks.ask},
                            this);
    // This left-pane section becomes DateTool's option area, where the date pattern radio buttons
    // are placed.
    QFrame *dateSection =
        around.leftPane.addSection(u"格式化日期"_s, u"格式化日期>>>"_s, PaneSection::Date, 3300);
    m_dateTool = new DateTool(writes, *m_form, around.speaker, around.window, dateSection, this);
    m_photo = new PhotoController(document, *m_form, around.sources, around.dialogs, this);
    // Both of these are built after the navigator because they take *m_navigator by reference.
    m_editCommands = new EditCommands(writes, document, *m_form, *m_navigator, around.leftPane,
                                      around.paneCommands, hooks.startupPending, this);
    m_findReplace = new FindReplace(writes, document, *m_form, around.sources, *m_navigator,
                                    around.speaker, around.leftPane, around.paneCommands, this);

    // When typing pauses, a person still being added is stored too.
    connect(m_editing, &FieldEditing::editsStored, m_navigator, &RecordNavigator::keepNewPerson);

    // A data error of 副表 or 主表 only makes the editors show the rows again.
    connect(&around.sources, &RecordSources::dataError, m_navigator, [this](int source) {
        // Only sources numbered 0 and 1 refill the editors; a higher source number is ignored by
        // this connection.
        if (source <= 1)
            m_navigator->RefillEditors();
    });
}
