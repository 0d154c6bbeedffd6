#pragma once

#include "logic/pagesetup/PrintPlan.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace PaperPrint {

// The plan's paper as a PDF export takes it (a preset's own paper, A4 for the
// A4 preset, else the printout's), upright sides in points turned by the
// orientation, without margins (the page is placed on it).
QPageLayout pageLayout(const PrintPlan &plan);

// Draws the twelve tiles at their places on that paper, each scaled to its
// tile's size, as one page of one job on the default printer.
// Returns an empty text when the job was accepted, else why not.
QString print(const PrintPlan &plan, const QList<QImage> &tiles, const QString &title);

// Hands a finished PDF to the default printer as one job of copies copies,
// every page on paper of its own size. Returns an empty text when the job
// was accepted, else why not.
QString printFile(const QString &pdf, const QString &title, int copies);

} // namespace PaperPrint
