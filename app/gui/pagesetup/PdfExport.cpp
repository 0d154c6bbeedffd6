/*
 * Runs the File menu's PDF export. run() first asks PrintPlan whether the page can be exported at
 * all and speaks its refusal if not. Otherwise it hands the file choice and the replace question
 * to ExportTarget, which calls write() with the chosen path. A roster is first shown whole, and
 * the export waits for that page to load. Results are spoken through the speaker and reported by
 * finished().
 */
#include "gui/pagesetup/PdfExport.h"

#include "gui/application/ReportPane.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/Names.h"
#include "logic/pagesetup/PageShift.h"
#include "logic/pagesetup/PdfPaper.h"
#include "logic/pagesetup/PrintPlan.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

// m_parts is declared before m_target, so it is filled first; the target gets its own copy of the
// dialogs, speaker, document and ask parts, plus this command's PDF kind.
PdfExport::PdfExport(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts),
      m_target({parts.dialogs, parts.speaker, parts.document, parts.ask},
               pdfTarget(u"导出PDF文件"_s, Question::导出PDF覆盖文件))
{
}

// The filter is in the description|pattern form that DialogService::qtFilter and defaultSuffix
// split on '|'; they would turn it into "PDF文件 (*.pdf)" and the suffix "pdf".
ExportTarget::Kind PdfExport::pdfTarget(const QString &title, const QString &question)
{
    return {.title = title,
            .filter = u"PDF文件(*.pdf)|*.pdf"_s,
            .suffix = u"pdf"_s,
            .what = u"PDF"_s,
            .question = question};
}

PrintPlan PdfExport::plan() const
{
    return planOf(m_parts.pane);
}

// pane.lumeth() must not be null here. Its pixel width and height become twips through
// Twips::PerPixel, a shared orientation of "2" means landscape and any other value portrait, and
// the page shift is read from the saved settings on every call.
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
    // A refusal ends the export before any file is asked for, and finished(false) is sent so a
    // waiting caller learns the outcome.
    if (const QString refusal = plan().refusal(); !refusal.isEmpty()) {
        m_parts.speaker.say(refusal, Animation::惊叹);
        emit finished(false);
        return;
    }
    // again restarts at run(), so the refusal check runs again before the next file choice.
    m_target.choose({.write = [this](const QString &path) { write(path); },
                     .again = [this] { run(); },
                     .refused = [this] { emit finished(false); }});
}

void PdfExport::answer(int button)
{
    m_target.answer(button);
}

void PdfExport::write(const QString &path)
{
    // write comes back through the target's callback, so the control is checked again; without it
    // nothing is written and finished is not sent.
    if (!m_parts.pane.hasLumeth())
        return;
    if (!m_parts.rosterShown()) {
        exportShown(path, [] {});
        return;
    }
    // The roster is exported once the page of all its persons has loaded.
    QString failure;
    if (!m_parts.showWholeRoster(&failure)) {
        failed(path, failure);
        return;
    }
    // Single-shot, so only the next pageLoaded triggers the export and later page loads do not
    // export again. A page that fails to load still gets the previous page back before the failure
    // is spoken.
    connect(
        &m_parts.pane, &ReportPane::pageLoaded, this,
        [this, path](bool ok) {
            if (ok) {
                exportShown(path, m_parts.showPageAgain);
                return;
            }
            m_parts.showPageAgain();
            failed(path, u"报表页面无法打开。"_s);
        },
        Qt::SingleShotConnection);
}

// The paper comes from the current plan through PdfPaper::forPlan. The QPointer drops the result
// if this object is gone by the time the export reports. after runs before the failure check, so a
// roster's earlier page returns whether or not the write worked.
void PdfExport::exportShown(const QString &path, const std::function<void()> &after)
{
    m_parts.pane.lumeth()->exportPdf(path, PdfPaper::forPlan(plan()),
                                     [self = QPointer(this), path, after](const QString &failure) {
                                         if (!self)
                                             return;
                                         after();
                                         if (!failure.isEmpty()) {
                                             self->failed(path, failure);
                                             return;
                                         }
                                         self->m_parts.speaker.say(Saved, Animation::鼓励);
                                         emit self->finished(true);
                                     });
}

// Only the file's name, without its folder, is shown, followed by the failure text on a new line.
void PdfExport::failed(const QString &path, const QString &failure)
{
    m_parts.speaker.say(
        u"无法写入PDF文件“%1”，原有的文件没有改动。\n%2"_s.arg(QFileInfo(path).fileName(), failure),
        Animation::惊叹);
    emit finished(false);
}
