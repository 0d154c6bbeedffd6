#pragma once

#include "logic/pagesetup/PdfPaper.h"

#include <QByteArray>
#include <QString>

// Lays the pages of a PDF the web engine drew onto sheets of the paper,
// each page on a sheet of its own, moved and scaled as the paper says. The
// pages stay vector drawings with their text.
namespace PdfSheet {

// The finished PDF; empty when pages is not a PDF that can be read, with
// error saying why. Each drawn page may be wider than the report page, as
// the report view is: hiddenLeft points of it at the left, and whatever
// lies right of the report page's width after them, are cut off, as the
// view hides them.
QByteArray place(const QByteArray &pages, const PdfPaper &paper, double hiddenLeft, QString *error);

} // namespace PdfSheet
