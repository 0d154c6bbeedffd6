#pragma once

#include "logic/pagesetup/PdfPaper.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

// The report view control as its host sees it. The host loads the control's
// library only when it first shows a report (LumethLoader), so it calls the
// control through these members and hears from it through Host.
class ReportView : public QWidget
{
public:
    // What the control tells its host.
    struct Host
    {
        // The print program could not be started or ended without printing.
        std::function<void(const QString &reason)> printFailed;
        // A right click on the page or the context-menu key: the host shows
        // its menu at globalPos, the mouse cursor.
        std::function<void(const QPoint &globalPos)> contextMenuRequested;
        // The page finished loading (after creation or reload).
        std::function<void(bool ok)> pageLoaded;
        // A link of the page was clicked while links are followed: the
        // page's own file with the link's query. The view stays on the page.
        std::function<void(const QUrl &url)> linkFollowed = [](const QUrl &) {};
    };
    using PdfDone = std::function<void(const QString &failure)>;

    using QWidget::QWidget;

    // "1" portrait or "2" landscape, for the print program's command line.
    virtual void setOrientation(const QString &orientation) = 0;
    // Shows the page again, read from disk.
    virtual void reload() = 0;
    // Starts the print program and returns at once.
    virtual void print() = 0;
    // Whether a click on a link of the page reaches the host (a page of
    // links, not a report): otherwise the page takes no input.
    virtual void setLinksFollowed(bool followed) = 0;
    // The orientation written last by any control of the process.
    virtual QString sharedOrientation() const = 0;
    // Writes the page shown as a PDF file on the given paper; done(failure)
    // runs once, with an empty failure when the file was written.
    virtual void exportPdf(const QString &path, const PdfPaper &paper, PdfDone done) = 0;
    // The page shown as a PDF on the given paper, in memory, under the same
    // deadline as exportPdf: done(pdf, failure) runs once, pdf empty when
    // failure says why, unless the control is gone.
    using PdfDrawn = std::function<void(const QByteArray &pdf, const QString &failure)>;
    virtual void drawPdf(const PdfPaper &paper, PdfDrawn done) = 0;
    // Hands a finished PDF to the print program, all its pages as one job of
    // copies copies on the default printer. done(failure) runs once the print
    // program has ended: failure empty when the printer took the job, else
    // the reason it gave.
    virtual void printPdf(const QString &pdf, int copies, PdfDone done) = 0;
};
