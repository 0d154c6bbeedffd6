#pragma once

#include <QByteArray>

class QPDF;
class QPDFWriter;

// How the program writes a PDF that qpdf has put together: the batch
// output's joined book and the report view's sheets.
namespace PdfWriting {

// The pages' content streams are copied as they are, neither unpacked nor
// packed again: they are finished drawings.
void keepStreams(QPDFWriter &writer);

// How bytes() writes the pages' content streams.
enum class Streams { Rewritten, Kept };

// The whole document as bytes in memory; throws what qpdf throws.
QByteArray bytes(QPDF &pdf, Streams streams = Streams::Rewritten);

} // namespace PdfWriting
