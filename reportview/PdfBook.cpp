/*
 * Joins PDF files into one with qpdf. write opens each part into its own QPDF held in a list and
 * appends its pages to an empty book. It notes the book index of each titled part's first page,
 * and addOutline chains a flat outline to those pages. QPDFWriter then streams the book through
 * SavePipeline into a QSaveFile, which is committed only when writing succeeded. join copies pages
 * the same way in memory without an outline, and outline reads the top-level titles back; qpdf's
 * exceptions become returned text or an empty result.
 */
#include "reportview/PdfBook.h"

#include <QFile>
#include <QSaveFile>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <list>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace PdfBook {

namespace {

// The writer's bytes into the file beside the target.
class SavePipeline : public Pipeline
{
public:
    // "book" only names the pipeline; with no next stage, every byte the writer makes ends in the
    // save file.
    explicit SavePipeline(QSaveFile &file) : Pipeline("book", nullptr), m_file(file) {}
    void write(unsigned char const *data, size_t length) override
    {
        // A short write throws, and the exception leaves QPDFWriter::write for write's catch,
        // which cancels the save file so path stays untouched.
        if (m_file.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
            throw std::runtime_error(m_file.errorString().toStdString());
    }
    void finish() override
    {
        // A failing flush is reported the same way, as an exception carrying the file's error
        // text.
        if (!m_file.flush())
            throw std::runtime_error(m_file.errorString().toStdString());
    }

private:
    QSaveFile &m_file;
};

// The outline's entries, each opening its page whole, chained in order.
void addOutline(QPDF &book, const QList<QPair<QString, QPDFObjectHandle>> &entries)
{
    // With no entries the book gets neither /Outlines nor /PageMode and opens as a plain document.
    if (entries.isEmpty())
        return;
    QPDFObjectHandle outlines = book.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    QPDFObjectHandle previous;
    // Example with entries A, B, C: /First is A, A–B and B–C are joined by /Next and /Prev, /Last
    // is C and /Count is 3.
    for (const auto &[title, page] : entries) {
        QPDFObjectHandle item = book.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
        item.replaceKey("/Parent", outlines);
        // The destination [page /Fit] opens the page scaled so it is seen whole.
        QPDFObjectHandle destination = QPDFObjectHandle::newArray();
        destination.appendItem(page);
        destination.appendItem(QPDFObjectHandle::newName("/Fit"));
        item.replaceKey("/Dest", destination);
        if (previous.isInitialized()) {
            previous.replaceKey("/Next", item);
            item.replaceKey("/Prev", previous);
        } else {
            outlines.replaceKey("/First", item);
        }
        previous = item;
    }
    outlines.replaceKey("/Last", previous);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(entries.size()));
    book.getRoot().replaceKey("/Outlines", outlines);
    // A viewer opens with the persons listed beside the pages.
    book.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

} // namespace

QString write(const QList<Part> &parts, const QString &path)
{
    // Declared outside the try so the catch can cancel it.
    QSaveFile file(path);
    try {
        // The parts are read from their files as the book is written, so
        // a long book does not sit in memory.
        std::list<QPDF> sources;
        QPDF book;
        book.emptyPDF();
        QPDFPageDocumentHelper pages(book);
        // The titles with the number of the book's page each opens.
        QList<QPair<QString, size_t>> firstPages;
        // The book index where the next part's pages begin; for parts of 2, 0 and 3 pages the
        // titled ones start at 0 and 2, and the empty part gets no entry.
        size_t count = 0;
        for (const Part &part : parts) {
            QPDF &source = sources.emplace_back();
            source.setSuppressWarnings(true);
            source.processFile(QFile::encodeName(part.file).constData());
            const std::vector<QPDFPageObjectHelper> partPages =
                QPDFPageDocumentHelper(source).getAllPages();
            if (!part.title.isEmpty() && !partPages.empty())
                firstPages.append({part.title, count});
            for (const QPDFPageObjectHelper &page : partPages)
                pages.addPage(page, false);
            count += partPages.size();
        }
        // The outline must point at the page objects inside the book, not at the sources', so they
        // are looked up by index once all pages are added.
        const std::vector<QPDFPageObjectHelper> bookPages = pages.getAllPages();
        QList<QPair<QString, QPDFObjectHandle>> entries;
        for (const auto &[title, index] : firstPages)
            entries.append({title, bookPages.at(index).getObjectHandle()});
        addOutline(book, entries);
        // Opened only after every part was read, so a part that cannot be read never creates the
        // temporary file.
        if (!file.open(QIODevice::WriteOnly))
            return file.errorString();
        SavePipeline out(file);
        QPDFWriter writer(book);
        writer.setOutputPipeline(&out);
        writer.write();
    } catch (const std::exception &failure) {
        file.cancelWriting();
        return QString::fromLocal8Bit(failure.what());
    }
    // commit renames the finished file over path; if it fails, path keeps its old contents and the
    // reason is returned.
    if (!file.commit())
        return file.errorString();
    return QString();
}

QByteArray join(const QList<QByteArray> &pdfs, QString *error)
{
    try {
        std::list<QPDF> sources;
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper pages(joined);
        for (const QByteArray &pdf : pdfs) {
            QPDF &source = sources.emplace_back();
            source.setSuppressWarnings(true);
            // The bytes are read straight from the QByteArray, which lives for the whole call.
            source.processMemoryFile("part", pdf.constData(), size_t(pdf.size()));
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(source).getAllPages())
                pages.addPage(page, false);
        }
        QPDFWriter writer(joined);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(written->getBuffer()),
                          qsizetype(written->getSize()));
    } catch (const std::exception &failure) {
        // error may be null; the failure then shows only as the empty result. An empty list is no
        // failure: it yields a PDF without pages.
        if (error)
            *error = QString::fromLocal8Bit(failure.what());
        return QByteArray();
    }
}

QStringList outline(const QString &path)
{
    QStringList titles;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        // A file without an outline gives an empty list, as does one that cannot be read.
        for (QPDFOutlineObjectHelper &entry : QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines())
            titles << QString::fromStdString(entry.getTitle());
    } catch (const std::exception &) {
        return {};
    }
    return titles;
}

} // namespace PdfBook
