#include "pagesetup/PdfExport.h"

#include "application/ReportPane.h"
#include "base/Names.h"
#include "base/Settings.h"
#include "pagesetup/PdfPaper.h"
#include "pagesetup/PrintPlan.h"
#include "reportview/Lumeth.h"
#include "widgets/DialogService.h"
#include "widgets/Speaker.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

PdfExport::PdfExport(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts) {}

PrintPlan PdfExport::plan() const
{
    // The plan the print program would make for this control.
    const Lumeth *lumeth = m_parts.pane.lumeth();
    return PrintPlan(lumeth->width() * Twips::PerPixel, lumeth->height() * Twips::PerPixel,
                     Lumeth::OrientationText() == u"2"_s ? PrintPlan::Landscape
                                                         : PrintPlan::Portrait,
                     Settings::read(u"PL"_s), Settings::read(u"PT"_s));
}

void PdfExport::run()
{
    ReportPane &pane = m_parts.pane;
    if (!pane.hasLumeth())
        return;
    if (const QString refusal = plan().refusal(); !refusal.isEmpty()) {
        m_parts.speaker.say(refusal, Animation::惊叹);
        emit finished(false);
        return;
    }
    const DialogService::Result chosen = m_parts.dialogs.show({.title = u"导出PDF文件"_s,
                                                               .filter = u"PDF文件(*.pdf)|*.pdf"_s,
                                                               .fileName = QString(),
                                                               .save = true});
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    const QString path = chosen.fileName;
    pane.lumeth()->exportPdf(
        path, PdfPaper::forPlan(plan()), [self = QPointer(this), path](const QString &failure) {
            if (!self)
                return;
            if (failure.isEmpty())
                self->m_parts.speaker.say(Saved, Animation::鼓励);
            else
                self->m_parts.speaker.say(u"无法写入PDF文件“%1”，原有的文件没有改动。\n%2"_s.arg(
                                              QFileInfo(path).fileName(), failure),
                                          Animation::惊叹);
            emit self->finished(failure.isEmpty());
        });
}
