#include "PdfOutput.h"

#include "PaperPrint.h"
#include "reportview/Lumeth.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr double TwipsPerPoint = 20;

} // namespace

PdfOutput::PdfOutput(Lumeth &control, const PrintPlan &plan, const QString &target, QObject *parent)
    : QObject(parent), m_control(control), m_plan(plan),
      m_target(QFileInfo(target).absoluteFilePath())
{
    connect(control.view()->page(), &QWebEnginePage::pdfPrintingFinished, this,
            &PdfOutput::written);
}

void PdfOutput::write()
{
    if (QFileInfo(m_target).isDir()) {
        emit finished(u"“%1”是一个文件夹。"_s.arg(m_target));
        return;
    }
    // A name of its own beside the target, so the rename stays on one disk.
    QTemporaryFile part(m_target + u".part-XXXXXX"_s);
    if (!part.open()) {
        emit finished(
            u"无法在“%1”写文件：%2"_s.arg(QFileInfo(m_target).absolutePath(), part.errorString()));
        return;
    }
    part.setAutoRemove(false);
    m_part = part.fileName();
    part.close();

    QPageLayout layout = PaperPrint::pageLayout(m_plan);
    const QSizeF page = layout.fullRect(QPageLayout::Point).size();
    const double left = m_plan.marginLeft() / TwipsPerPoint;
    const double top = m_plan.marginTop() / TwipsPerPoint;
    const double right = page.width() - left - m_plan.controlWidth() / TwipsPerPoint;
    const double bottom = page.height() - top - m_plan.controlHeight() / TwipsPerPoint;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(left, top, qMax(0.0, right), qMax(0.0, bottom)));
    m_control.view()->page()->printToPdf(m_part, layout);
}

void PdfOutput::written(const QString &path, bool ok)
{
    if (path != m_part)
        return;
    if (!ok || QFileInfo(m_part).size() == 0) {
        QFile::remove(m_part);
        emit finished(u"PDF文件“%1”无法写出。"_s.arg(m_target));
        return;
    }
    if (std::rename(QFile::encodeName(m_part).constData(),
                    QFile::encodeName(m_target).constData()) != 0) {
        QFile::remove(m_part);
        emit finished(u"PDF文件“%1”无法写出。"_s.arg(m_target));
        return;
    }
    emit finished(QString());
}
