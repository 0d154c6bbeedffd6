#include "pagesetup/PdfExport.h"

#include "application/ReportPane.h"
#include "base/Names.h"
#include "base/Settings.h"
#include "pagesetup/PrintPlan.h"
#include "reportview/Lumeth.h"
#include "widgets/DialogService.h"
#include "widgets/Speaker.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr double TwipsPerPoint = 20;

} // namespace

PdfExport::PdfExport(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts) {}

QPageLayout PdfExport::pageLayout(const PrintPlan &plan)
{
    const QSize paper = plan.paperSize();
    const QPageSize size(QSizeF(paper.width() / TwipsPerPoint, paper.height() / TwipsPerPoint),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    // The paper as it lies: landscape turns the upright sides.
    const double across = plan.landscape() ? paper.height() : paper.width();
    const double down = plan.landscape() ? paper.width() : paper.height();
    // The page starts at the margins and the rest of the paper is left over
    // on the right and at the foot; a negative page shift ends at the edge.
    const double left = std::max(0.0, plan.marginLeft());
    const double top = std::max(0.0, plan.marginTop());
    const QMarginsF margins(left / TwipsPerPoint, top / TwipsPerPoint,
                            std::max(0.0, across - left - plan.controlWidth()) / TwipsPerPoint,
                            std::max(0.0, down - top - plan.controlHeight()) / TwipsPerPoint);
    return QPageLayout(size, plan.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins, QPageLayout::Point);
}

void PdfExport::run()
{
    ReportPane &pane = m_parts.pane;
    if (!pane.hasLumeth())
        return;
    const DialogService::Result chosen = m_parts.dialogs.show({.title = u"导出PDF文件"_s,
                                                               .filter = u"PDF文件(*.pdf)|*.pdf"_s,
                                                               .fileName = QString(),
                                                               .save = true});
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    const QString path = chosen.fileName;
    Lumeth *lumeth = pane.lumeth();
    // The paper the print program would take for this control.
    const PrintPlan plan(lumeth->width() * Twips::PerPixel, lumeth->height() * Twips::PerPixel,
                         Lumeth::OrientationText() == u"2"_s ? PrintPlan::Landscape
                                                             : PrintPlan::Portrait,
                         Settings::read(u"PL"_s), Settings::read(u"PT"_s));
    lumeth->exportPdf(path, pageLayout(plan), [self = QPointer(this), path](bool ok) {
        if (!self)
            return;
        if (ok)
            self->m_parts.speaker.say(Saved, Animation::鼓励);
        else
            self->m_parts.speaker.say(
                u"无法写入PDF文件“%1”，原有的文件没有改动。"_s.arg(QFileInfo(path).fileName()),
                Animation::惊叹);
        emit self->finished(ok);
    });
}
