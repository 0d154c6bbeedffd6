/*
 * Writes a qpdf document to memory, either as qpdf rewrites it or with its content streams left
 * exactly as they are.
 */
#include "logic/pdf/PdfWriting.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace PdfWriting {

void keepStreams(QPDFWriter &writer)
{
    // No stream is decoded and its data is copied unchanged, so the page drawings are neither
    // unpacked nor compressed again.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setStreamDataMode(qpdf_s_preserve);
}

QByteArray bytes(QPDF &pdf, Streams streams)
{
    QPDFWriter writer(pdf);
    if (streams == Streams::Kept)
        keepStreams(writer);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    // The QByteArray constructor copies the buffer, so the result outlives the writer.
    return QByteArray(reinterpret_cast<const char *>(written->getBuffer()),
                      qsizetype(written->getSize()));
}

} // namespace PdfWriting
