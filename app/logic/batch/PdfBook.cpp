#include "logic/batch/PdfBook.h"

#include "logic/base/WholeFile.h"
#include "logic/pdf/PdfWriting.h"

#include <QFile>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <list>
#include <malloc.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace PdfBook {

namespace {

// The writer's bytes into the file beside the target. A failed write ends
// the writing with an exception; the writer finishes its pipelines while
// that exception passes, so finishing does nothing: committing the file
// brings its bytes to the disk.
class SavePipeline : public Pipeline
{
public:
    explicit SavePipeline(WholeFile::Stream &file) : Pipeline("book", nullptr), m_file(file) {}
    void write(unsigned char const *data, size_t length) override
    {
        if (!m_failure.isEmpty())
            return;
        if (!m_file.write(reinterpret_cast<const char *>(data), qsizetype(length))) {
            m_failure = m_file.error();
            throw std::runtime_error(m_failure.toStdString());
        }
    }
    void finish() override {}
    QString failure() const { return m_failure; }

private:
    WholeFile::Stream &m_file;
    QString m_failure;
};

// The outline's entries, each opening its page whole, chained in order.
void addOutline(QPDF &book, const QList<QPair<QString, QPDFObjectHandle>> &entries)
{
    if (entries.isEmpty())
        return;
    QPDFObjectHandle outlines = book.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    QPDFObjectHandle previous;
    for (const auto &[title, page] : entries) {
        QPDFObjectHandle item = book.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
        item.replaceKey("/Parent", outlines);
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

struct Book::Data
{
    QPDF book;
    QList<QPair<QString, QPDFObjectHandle>> entries;
};

Book::Book() : m_data(std::make_unique<Data>())
{
    m_data->book.emptyPDF();
}

Book::~Book()
{
    m_data.reset();
    // A book of many pages is a great many small objects (the web engine's
    // pages carry dozens of fonts, each with tables of hundreds of
    // entries); the C library keeps their memory for itself once they are
    // freed unless asked to give it back.
    malloc_trim(0);
}

QString Book::add(const QByteArray &pdf, const QString &title)
{
    try {
        // The part's streams are copied at once, so the part itself need
        // not be kept until the book is written.
        QPDF part;
        part.setSuppressWarnings(true);
        part.setImmediateCopyFrom(true);
        part.processMemoryFile("part", pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper pages(m_data->book);
        bool first = true;
        for (const QPDFPageObjectHelper &page : QPDFPageDocumentHelper(part).getAllPages()) {
            pages.addPage(page, false);
            if (first && !title.isEmpty())
                m_data->entries.append({title, m_data->book.getAllPages().back()});
            first = false;
        }
    } catch (const std::exception &failure) {
        return QString::fromLocal8Bit(failure.what());
    }
    return QString();
}

QString Book::write(const QString &path)
{
    WholeFile::Stream file(path);
    SavePipeline out(file);
    try {
        addOutline(m_data->book, m_data->entries);
        if (!file.open())
            return file.error();
        QPDFWriter writer(m_data->book);
        PdfWriting::keepStreams(writer);
        writer.setOutputPipeline(&out);
        writer.write();
    } catch (const std::exception &failure) {
        // A failed write says why in the program's words.
        return out.failure().isEmpty() ? QString::fromLocal8Bit(failure.what()) : out.failure();
    }
    if (!out.failure().isEmpty())
        return out.failure();
    if (!file.commit(WholeFile::Stream::Replace))
        return file.error();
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
            source.processMemoryFile("part", pdf.constData(), size_t(pdf.size()));
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(source).getAllPages())
                pages.addPage(page, false);
        }
        // The parts' pages are finished drawings.
        return PdfWriting::bytes(joined, PdfWriting::Streams::Kept);
    } catch (const std::exception &failure) {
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
        for (QPDFOutlineObjectHelper &entry : QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines())
            titles << QString::fromStdString(entry.getTitle());
    } catch (const std::exception &) {
        return {};
    }
    return titles;
}

} // namespace PdfBook
