#include "PaperPrint.h"

#include "logic/base/Names.h"
#include "logic/pagesetup/PdfPaper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cups/cups.h>

using namespace Qt::StringLiterals;

namespace PaperPrint {

namespace {

constexpr double TwipsPerInch = 1440;
// How every PDF file begins.
constexpr QByteArrayView PdfHeader("%PDF-");

// Hands a PDF file to the print server as one job; the options are freed.
QString submit(const QString &printer, const QString &file, const QString &title,
               cups_option_t *options, int count)
{
    const int job =
        cupsPrintFile(printer.toLocal8Bit().constData(), QFile::encodeName(file).constData(),
                      title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        return u"打印机“%1”没有接受打印任务：%2"_s.arg(printer,
                                                       QString::fromUtf8(cupsLastErrorString()));
    return QString();
}

// The drawn page on paper of the page's own size, so that nothing is
// scaled on the way.
QString submit(const QString &printer, const QString &file, const QString &title,
               const QPageLayout &layout)
{
    // By its size: the print server takes a size that is a standard paper's
    // (A4, JIS B5) as that paper.
    const QSizeF page = layout.fullRect(QPageLayout::Point).size();
    const QByteArray pageSize = "Custom." + QByteArray::number(page.width(), 'g', 10) + 'x' +
                                QByteArray::number(page.height(), 'g', 10);
    cups_option_t *options = nullptr;
    const int count = cupsAddOption("PageSize", pageSize.constData(), 0, &options);
    return submit(printer, file, title, options, count);
}

// The print server prints what it is given, text and pictures too: only a
// PDF file, as its header says, is handed on.
QString unprintable(const QString &pdf)
{
    const QFileInfo info(pdf);
    if (!info.exists() && !info.isSymLink())
        return u"要打印的文件“%1”不存在。"_s.arg(pdf);
    // Anything but a plain file (a pipe, a device) is not opened at all.
    if (!info.isFile())
        return u"要打印的文件“%1”不是PDF文件。"_s.arg(pdf);
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return u"无法读取要打印的文件“%1”：%2"_s.arg(pdf, file.errorString());
    if (!file.read(PdfHeader.size()).startsWith(PdfHeader))
        return u"要打印的文件“%1”不是PDF文件。"_s.arg(pdf);
    return QString();
}

} // namespace

QString printFile(const QString &pdf, const QString &title, int copies)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return u"没有默认打印机。"_s;
    if (const QString refused = unprintable(pdf); !refused.isEmpty())
        return refused;
    cups_option_t *options = nullptr;
    const int count = cupsAddOption("copies", QByteArray::number(copies).constData(), 0, &options);
    return submit(target.printerName(), pdf, title, options, count);
}

QPageLayout pageLayout(const PrintPlan &plan)
{
    // The sheet as it lies; the page size names it upright.
    const QSizeF sheet = PdfPaper::forPlan(plan).sheet;
    const bool wide = sheet.width() > sheet.height();
    const QPageSize size(wide ? sheet.transposed() : sheet, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

QString print(const PrintPlan &plan, const QList<QImage> &tiles, const QString &title)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return u"没有默认打印机。"_s;

    // The page is drawn into a PDF of its own first: the print server then
    // says plainly whether it takes the job.
    QTemporaryFile drawn(QDir::temp().filePath(u"Corvane-XXXXXX.pdf"_s));
    if (!drawn.open())
        return u"无法建立临时文件：%1"_s.arg(drawn.errorString());
    drawn.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn.fileName());
    printer.setDocName(title);
    printer.setFullPage(true);
    if (!printer.setPageLayout(pageLayout(plan)))
        return u"打印机不接受这样的纸张。"_s;

    QPainter painter;
    if (!painter.begin(&printer))
        return u"无法开始打印。"_s;
    // The page stands at its place on the sheet, shrunk as the PDF export
    // shrinks it when the paper is too small; the tiles are placed in twips
    // from the page's top-left corner.
    const PdfPaper paper = PdfPaper::forPlan(plan);
    painter.scale(printer.resolution() / TwipsPerInch, printer.resolution() / TwipsPerInch);
    painter.translate(paper.offset * Twips::PerPoint);
    painter.scale(paper.scale, paper.scale);
    // Text in the tiles stays crisp: no lossy JPEG for the pictures.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int n = 1; n <= tiles.size(); ++n)
        painter.drawImage(plan.sourceRect(n), tiles.at(n - 1));
    if (!painter.end())
        return u"打印页面无法写出。"_s;
    return submit(target.printerName(), drawn.fileName(), title, printer.pageLayout());
}

} // namespace PaperPrint
