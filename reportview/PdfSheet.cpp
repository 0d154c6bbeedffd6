/*
 * Turns each page the web engine drew into a form XObject of a new document and narrows the form's
 * box to what the view shows. It then draws the form on a sheet-sized page at the paper's offset
 * and scale, one sheet per drawn page, in order. PdfWriting::bytes serializes the result; any
 * exception from qpdf becomes the error text and an empty result.
 */
#include "reportview/PdfSheet.h"

#include "logic/pdf/PdfWriting.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace PdfSheet {

QByteArray place(const QByteArray &pages, const PdfPaper &paper, double hiddenLeft, QString *error)
{
    try {
        QPDF drawn;
        drawn.setSuppressWarnings(true);
        drawn.processMemoryFile("report", pages.constData(), size_t(pages.size()));
        QPDF sheets;
        sheets.emptyPDF();
        QPDFPageDocumentHelper sheetPages(sheets);
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(drawn).getAllPages()) {
            // The form carries the page's content and resources, copied into sheets so it belongs
            // to the new document.
            QPDFObjectHandle form = sheets.copyForeignObject(page.getFormXObjectForPage());
            QPDFObjectHandle::Rectangle box = form.getDict().getKey("/BBox").getArrayAsRectangle();
            // Only what the view shows: the form is clipped to its box.
            box.llx += hiddenLeft;
            // Example: a box 0..900 wide, hiddenLeft 12 and a report page 800 wide give llx 12 and
            // urx min(900, 812) = 812, so 800 units remain.
            box.urx = std::min(box.urx, box.llx + paper.page.width());
            form.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(box));
            const double width = (box.urx - box.llx) * paper.scale;
            const double height = (box.ury - box.lly) * paper.scale;
            // Written negated so a NaN size is refused as well as zero or negative ones.
            if (!(width > 0 && height > 0))
                throw std::runtime_error("the drawn page has no size");
            // PDF counts upwards from the sheet's foot.
            const double top = paper.sheet.height() - paper.offset.y();
            // Example: sheet 842 high, offset (30, 50), height 700: top is 792, and the page spans
            // 92..792 upward from x 30.
            const QPDFObjectHandle::Rectangle place(paper.offset.x(), top - height,
                                                    paper.offset.x() + width, top);

            QPDFObjectHandle sheet = sheets.makeIndirectObject(QPDFObjectHandle::newDictionary());
            sheet.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
            sheet.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                              0, 0, paper.sheet.width(), paper.sheet.height())));
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            // The name must match the one passed to placeFormXObject below.
            xobjects.replaceKey("/Fx1", form);
            QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/XObject", xobjects);
            sheet.replaceKey("/Resources", resources);
            QPDFPageObjectHelper sheetPage(sheet);
            // q and Q keep the placement's transformation from reaching anything drawn after it.
            const std::string drawing =
                "q\n" + sheetPage.placeFormXObject(form, "/Fx1", place, false, true, false) +
                "\nQ\n";
            sheet.replaceKey("/Contents", QPDFObjectHandle::newStream(&sheets, drawing));
            sheetPages.addPage(sheetPage, false);
        }
        return PdfWriting::bytes(sheets);
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromLocal8Bit(failure.what());
        return QByteArray();
    }
}

} // namespace PdfSheet
