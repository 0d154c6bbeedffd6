#pragma once

#include "logic/pagesetup/PrintPlan.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace PaperPrint {

// The plan's paper: its upright sides in points (20 twips each), turned by
// the landscape orientation, without margins (the plan places everything).
QPageLayout pageLayout(const PrintPlan &plan);

// Draws the twelve tiles at their places on the paper, each scaled to its
// tile's size in twips, as one page of one job on the default printer.
// Returns an empty text when the job was accepted, else why not.
QString print(const PrintPlan &plan, const QList<QImage> &tiles, const QString &title);

// Hands a finished PDF to the default printer as one job of copies copies,
// every page on paper of its own size. Returns an empty text when the job
// was accepted, else why not.
QString printFile(const QString &pdf, const QString &title, int copies);

} // namespace PaperPrint
