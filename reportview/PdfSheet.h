#pragma once

#include "logic/pagesetup/PdfPaper.h"

#include <QByteArray>
#include <QString>

// Lays the pages of a PDF the web engine drew at the report page's own size
// onto sheets of the paper, each page on a sheet of its own, moved and
// scaled as the paper says. The pages stay vector drawings with their text.
namespace PdfSheet {

// The finished PDF; empty when pages is not a PDF that can be read, with
// error saying why.
QByteArray place(const QByteArray &pages, const PdfPaper &paper, QString *error);

} // namespace PdfSheet
