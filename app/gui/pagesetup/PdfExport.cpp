#include "gui/pagesetup/PdfExport.h"

#include "gui/application/ReportPane.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/base/WholeFile.h"
#include "logic/pagesetup/PageShift.h"
#include "logic/pagesetup/PdfPaper.h"
#include "logic/pagesetup/PrintPlan.h"
#include "logic/records/DocumentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString PdfSuffix = u"pdf"_s;
const QString DocumentSuffix = u"tvx"_s;

// Whether path lies in folder or below it, links followed.
bool inside(const QString &path, const QString &folder)
{
    const QString parent = QFileInfo(path).absoluteDir().canonicalPath();
    const QString root = QDir(folder).canonicalPath();
    return !parent.isEmpty() && !root.isEmpty() &&
           (parent == root || parent.startsWith(root + u'/'));
}

} // namespace

PdfExport::PdfExport(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts) {}

QString PdfExport::withPdfSuffix(const QString &fileName)
{
    return withSuffix(fileName, PdfSuffix);
}

QString PdfExport::withSuffix(const QString &fileName, const QString &suffix)
{
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName.endsWith(u'.') ? fileName + suffix : fileName + u'.' + suffix;
}

QString PdfExport::refusal(const QString &path, const QString &documentPath)
{
    return refusal(path, documentPath, PdfSuffix, u"PDF文件"_s);
}

QString PdfExport::refusal(const QString &path, const QString &documentPath, const QString &suffix,
                           const QString &what)
{
    const QFileInfo target(path);
    const bool exported = target.suffix().compare(suffix, Qt::CaseInsensitive) == 0;
    // Everything in the application folder but exported files is the
    // program's own: the working copy, the unnamed document, the report page.
    if (target.suffix().compare(DocumentSuffix, Qt::CaseInsensitive) == 0 ||
        DocumentFiles::samePath(path, documentPath) || (!exported && inside(path, AppDir::path())))
        return u"不能把%1写成“%2”：那是本软件的文档或工作文件。请换一个文件名再导出。"_s.arg(
            what, target.fileName());
    // A link is never written through, whatever it points at.
    return WholeFile::linkRefusal(path);
}

PrintPlan PdfExport::plan() const
{
    return planOf(m_parts.pane);
}

PrintPlan PdfExport::planOf(ReportPane &pane)
{
    const ReportView *lumeth = pane.lumeth();
    return PrintPlan(lumeth->width() * Twips::PerPixel, lumeth->height() * Twips::PerPixel,
                     lumeth->sharedOrientation() == u"2"_s ? PrintPlan::Landscape
                                                           : PrintPlan::Portrait,
                     PageShift::saved());
}

void PdfExport::run()
{
    // Without the control there is nothing to export; the pane tells why.
    if (!m_parts.pane.lumeth())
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
    const QString path = withPdfSuffix(chosen.fileName);
    if (const QString refused = refusal(path, m_parts.document.path()); !refused.isEmpty()) {
        m_parts.speaker.say(refused, Animation::惊叹);
        emit finished(false);
        return;
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isDir()) {
        m_waiting = path;
        m_parts.ask(Question::导出PDF覆盖文件,
                    u"文件“%1”已经存在，请问是否覆盖？"_s.arg(target.fileName()));
        return;
    }
    write(path);
}

void PdfExport::answer(int button)
{
    const QString path = std::exchange(m_waiting, QString());
    if (button == 0 && !path.isEmpty())
        write(path);
    else
        run();
}

void PdfExport::write(const QString &path)
{
    if (!m_parts.pane.hasLumeth())
        return;
    m_parts.pane.lumeth()->exportPdf(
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
