#pragma once

#include "logic/pagesetup/PdfPaper.h"
#include "reportview/loader/ReportView.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#if defined(LUMETH_LIBRARY)
#define LUMETH_EXPORT Q_DECL_EXPORT
#else
#define LUMETH_EXPORT Q_DECL_IMPORT
#endif

class QWebEngineView;

// The report view control: shows the report page inside an embedded web view
// that takes no input, and starts the print program on request. The page is
// a picture of the report: no scroll bars, no border, no scripts, no frames,
// nothing loaded from outside its own folder, and it never leaves the page.
// Its context menu is the host's: the control only asks for it.
class LUMETH_EXPORT Lumeth : public ReportView
{
    Q_OBJECT
public:
    // page is the report page the control shows ("报表.htm" of the host).
    explicit Lumeth(const QString &page, QWidget *parent = nullptr);
    ~Lumeth() override;

    // Reading yields an empty text, as the host never reads it.
    QString Orientation() const { return QString(); }
    // "1" portrait or "2" landscape, for the print program's command line.
    void setOrientation(const QString &orientation) override;
    // Shows the page again, read from disk.
    void reload() override;
    // Starts the print program and returns at once; printFailed follows
    // when it ends without printing.
    void print() override;
    void setLinksFollowed(bool followed) override;
    QString sharedOrientation() const override { return OrientationText(); }

    // Shared by every control of the process; the last writer wins.
    static double ViewWidth();
    static double ViewHeight();
    static QString OrientationText();

    // The print program beside this library, and its argument text
    // (width "*" height "O" orientation, numbers with a leading blank).
    static QString printProgram();
    static QString printArguments();
    // How the print program is started; tests replace it. The default
    // starts it without a shell and does not wait; when it ends without
    // printing, failed gets the reason it gave on its standard error.
    using Failed = std::function<void(const QString &reason)>;
    using Starter =
        std::function<void(const QString &program, const QStringList &arguments, Failed failed)>;
    static void setStarter(Starter starter);

    // Writes the page shown as a PDF file on the given paper, its text kept
    // as text. The file is made beside path and renamed over it once whole,
    // so path is either the complete new file or untouched. done(failure)
    // runs once, with an empty failure when the file was written, unless the
    // control is gone; a web engine that has not drawn the page within
    // PdfTimeout (scaled by ZANTHE_TIME_SCALE) counts as a failure.
    void exportPdf(const QString &path, const PdfPaper &paper, PdfDone done) override;
    static constexpr int PdfTimeout = 180000;
    void drawPdf(const PdfPaper &paper, PdfDrawn done) override;
    void printPdf(const QString &pdf, int copies, PdfDone done) override;

    QWebEngineView *view() const { return m_view; }

signals:
    // The page finished loading (after creation or reload).
    void pageLoaded(bool ok);
    // The print program could not be started or ended without printing.
    void printFailed(const QString &reason);
    // A right click on the page or the context-menu key: the host shows its
    // menu at globalPos, the mouse cursor, also when the key asked.
    void contextMenuRequested(const QPoint &globalPos);
    // A link of the page was clicked while links are followed.
    void linkFollowed(const QUrl &url);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void requestContextMenu();

    QString m_page;
    QWidget *m_holder;
    QWebEngineView *m_view;
};

// The control for a host that loaded the library itself (LumethLoader): it
// starts the web engine first when the host has not.
extern "C" LUMETH_EXPORT ReportView *lumethCreate(const QString &page,
                                                  const ReportView::Host &host);
