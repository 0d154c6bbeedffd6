/*
 * Exports the loaded report page to a PDF file through the control's exportPdf and reports the
 * outcome once through finished.
 */
#include "PdfOutput.h"

#include "logic/pagesetup/PdfPaper.h"
#include "reportview/Lumeth.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

// The path is made absolute once, so the folder check and every message name the same full path.
PdfOutput::PdfOutput(Lumeth &control, const PrintPlan &plan, const QString &target, QObject *parent)
    : QObject(parent), m_control(control), m_plan(plan),
      m_target(QFileInfo(target).absoluteFilePath())
{
}

void PdfOutput::write()
{
    if (QFileInfo(m_target).isDir()) {
        emit finished(u"“%1”是一个文件夹。"_s.arg(m_target));
        return;
    }
    m_control.exportPdf(
        m_target, PdfPaper::forPlan(m_plan), [self = QPointer(this)](const QString &failure) {
            // The export answers later; the QPointer drops the answer if this object was deleted
            // meanwhile.
            if (!self)
                return;
            emit self->finished(failure.isEmpty()
                                    ? QString()
                                    : u"PDF文件“%1”无法写出：%2"_s.arg(self->m_target, failure));
        });
}
