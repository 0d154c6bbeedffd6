/*
 * Builds the data-application view. A ReportMaker comes first: it lays its pane into the given
 * frame and reads the startup templates. The filter, statistics and order controllers follow, each
 * handed that same ReportMaker by reference plus the hooks it needs. The ReportMaker has to exist
 * first because the others reach the pane through it. All four are children of this object, so
 * they live exactly as long as the view, and pane() only forwards to the ReportMaker.
 */
#include "gui/application/ApplicationView.h"

#include "gui/application/FilterController.h"
#include "gui/application/OrderController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/application/StatisticsController.h"
#include "gui/widgets/ClickLabel.h"

ApplicationView::ApplicationView(QFrame *view, const Surroundings &around, const Hooks &hooks,
                                 QObject *parent)
    : QObject(parent)
{
    // The hooks are called later without checking for emptiness, so a missing one trips this
    // assertion in debug builds instead of failing at its first call.
    Q_ASSERT(hooks.animate && hooks.datePattern && hooks.refillEditors && hooks.detachAll &&
             hooks.makeTemporaryCopy && hooks.bindTemporaryDatabase && hooks.documentName &&
             hooks.workingCopyPath && hooks.markModified);
    m_reports = new ReportMaker({.sources = around.sources,
                                 .paneCommands = around.paneCommands,
                                 .dialogs = around.dialogs,
                                 .speaker = around.speaker,
                                 .recordTemplateMenu = around.recordTemplateMenu,
                                 .globalTemplateMenu = around.globalTemplateMenu,
                                 .view = view,
                                 .animate = hooks.animate,
                                 .datePattern = hooks.datePattern,
                                 .documentName = hooks.documentName},
                                this);
    // The templates the program starts with, read now and shown when asked.
    m_reports->loadStartupTemplates();
    // Clicking the record counter label reloads the record form's editors from the current person.
    connect(m_reports->pane()->positionLabel, &ClickLabel::clicked, this, hooks.refillEditors);
    m_filters = new FilterController({.sources = around.sources,
                                      .paneCommands = around.paneCommands,
                                      .speaker = around.speaker,
                                      .reports = *m_reports,
                                      .keywordMenu = around.keywordMenu,
                                      .detachAll = hooks.detachAll,
                                      .makeTemporaryCopy = hooks.makeTemporaryCopy,
                                      .BindTemporaryDatabase = hooks.bindTemporaryDatabase},
                                     this);
    m_statistics = new StatisticsController({.reports = *m_reports,
                                             .speaker = around.speaker,
                                             .detachAll = hooks.detachAll,
                                             .bindTemporaryDatabase = hooks.bindTemporaryDatabase},
                                            this);
    // The post-list dialog gets the top-level window holding the frame as its parent, not the
    // frame itself.
    m_order = new OrderController({.reports = *m_reports,
                                   .speaker = around.speaker,
                                   .detachAll = hooks.detachAll,
                                   .bindTemporaryDatabase = hooks.bindTemporaryDatabase,
                                   .workingCopyPath = hooks.workingCopyPath,
                                   .markModified = hooks.markModified,
                                   .window = view->window()},
                                  this);
}

ReportPane *ApplicationView::pane() const
{
    return m_reports->pane();
}
