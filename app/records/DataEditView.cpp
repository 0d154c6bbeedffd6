/*
 * Builds the data-edit view inside the window's first view frame: a RecordForm filling the frame
 * and the controllers around it. These cover navigation, field editing, the date tool in its own
 * left-pane section, photos, edit commands and find/replace, and each is given the window state
 * and the form. The constructor then links them through callbacks instead of direct references:
 * field edits feed the undo history, navigation clears it, and the Documents hooks route record
 * validation and loading to the editing and navigation controllers. The navigator is created
 * before EditCommands and FindReplace because both take it.
 */
#include "records/DataEditView.h"

#include "core/AppMenus.h"
#include "core/Commands.h"
#include "core/Documents.h"
#include "core/LeftPane.h"
#include "core/Lifecycle.h"
#include "core/MainWindow.h"
#include "records/DateTool.h"
#include "records/EditCommands.h"
#include "records/FieldEditing.h"
#include "records/FindReplace.h"
#include "records/PhotoController.h"
#include "records/RecordForm.h"
#include "records/RecordNavigator.h"
#include "records/RecordSources.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Where the date pattern section stands in the left pane (twips).
constexpr int DateSectionTop = 7560;
} // namespace

// The view is parented to the window, so it and its child controllers are deleted with the window.
DataEditView::DataEditView(MainWindow &window) : QObject(&window)
{
    QFrame *view = window.view(0);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new RecordForm(view);
    layout->addWidget(m_form);

    m_navigator =
        new RecordNavigator(window.state, *m_form, *window.sources(), *window.assistant(), this);
    m_editing = new FieldEditing(window.state, *m_form, *window.sources(), *window.assistant(),
                                 *window.menus()->SmartMenuXP编辑, &window, this);
    QFrame *dateSection =
        window.leftPane()->addSection(u"格式化日期"_s, u"格式化日期>>>"_s, DateSectionTop, 3300);
    m_dateTool =
        new DateTool(window.state, *m_form, *window.assistant(), &window, dateSection, this);
    m_photo =
        new PhotoController(window.state, *m_form, *window.sources(), *window.dialogs(), this);

    m_editCommands = new EditCommands(window.state, *m_form, *m_navigator, *window.commands(),
                                      *window.leftPane(), *window.paneCommands(), this);
    m_findReplace =
        new FindReplace(window.state, *m_form, *window.sources(), *m_navigator, *window.assistant(),
                        *window.leftPane(), *window.paneCommands(), this);
    // Callbacks are assigned only once every controller exists, since each lambda reaches another
    // controller through this.
    m_editing->recordUndo = [this](int editor) { m_editCommands->record(editor); };
    m_navigator->clearUndoHistory = [this] { m_editCommands->clearHistory(); };
    Lifecycle *lifecycle = window.lifecycle();
    // Reports whether the lifecycle's start-up timer is still running, so edit commands can tell
    // when initialisation has not yet finished.
    m_editCommands->startupPending = [lifecycle] { return lifecycle->Timer初始化.isActive(); };

    Documents *documents = window.documents();
    Documents::Hooks &hooks = documents->hooks;
    hooks.validateRecord = [this] { return m_editing->ValidateRecord(); };
    hooks.loadCurrentRecord = [this] { m_navigator->LoadCurrentRecord(); };
    hooks.recordButtonsBound = [this] { m_navigator->buttonsAfterBinding(); };
    m_navigator->validateRecord = [this] { return m_editing->ValidateRecord(); };
    m_navigator->bindWorkingDatabase = [documents] { return documents->BindWorkingDatabase(); };
    Commands *commands = window.commands();
    // A new document requested by the navigator goes through the toolbar handler with index 0.
    m_navigator->newDocument = [commands] { commands->toolbarClicked(0); };
    // A data error of 副表 or 主表 only makes the editors show the rows again.
    connect(window.sources(), &RecordSources::dataError, m_navigator, [this](int source) {
        // Sources 0 and 1 refill the editors, and any higher source number is ignored here.
        if (source <= 1)
            m_navigator->RefillEditors();
    });
    // Each counter tick passes the record counter text to the navigator's caption. The connection
    // ends when the navigator is destroyed.
    connect(
        window.lifecycle(), &Lifecycle::countersTick, m_navigator,
        [this](const QString &recordCounter) { m_navigator->setPositionCaption(recordCounter); });
}
