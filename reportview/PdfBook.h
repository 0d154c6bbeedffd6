#pragma once

#include "reportview/Lumeth.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Joins finished PDF files into one, their pages in order and kept as
// drawn (text stays text), with an outline entry (bookmark) for every part
// that has a title, opening the part's first page.
namespace PdfBook {

struct Part
{
    // The PDF file; read while the book is written.
    QString file;
    // The outline entry's text; none when empty.
    QString title;
};

// Writes the parts as path: the book is made beside it and renamed over it
// once whole, so path is either the complete book or untouched. Returns ""
// when it was written, else why not.
LUMETH_EXPORT QString write(const QList<Part> &parts, const QString &path);

// The pages of the PDFs in order as one PDF, without an outline; empty when
// one cannot be read, error then says why.
LUMETH_EXPORT QByteArray join(const QList<QByteArray> &pdfs, QString *error);

// The texts of a PDF's outline entries at the top level, in order.
LUMETH_EXPORT QStringList outline(const QString &path);

} // namespace PdfBook
