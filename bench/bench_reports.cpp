// Reports of a large document, on the current display:
//   bench_reports <blank document> [persons]
// opens a document of that many persons (default 10,000), switches to
// 数据应用 (copy, bind, record table, paint), then makes one roster page
// holding every person and reports the time until the page file is written
// and until the view has loaded and painted it.

#include "BenchWindow.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/widgets/FlatButton.h"
#include "gui/window/MainWindow.h"
#include "reportview/loader/ReportView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Timeout = 120000;
constexpr int PollInterval = 5;

bool oneColour(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = pixels.isNull() ? 0 : pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        if (std::any_of(line, line + pixels.width(), [first](QRgb p) { return p != first; }))
            return false;
    }
    return true;
}

// What the screen shows where the view is: the web view draws outside the
// widget's own backing store, so a grab of the widget stays blank.
QImage onScreen(const QWidget *view)
{
    const QPoint at = view->mapToGlobal(QPoint(0, 0));
    return view->screen()->grabWindow(0, at.x(), at.y(), view->width(), view->height()).toImage();
}

// Waits until the view has loaded its page and shows a frame of it: a
// picture of more than one colour that differs from the one shown before.
qint64 waitPainted(ReportView *view, QSignalSpy &loaded, QElapsedTimer &timer, const QImage &before)
{
    if (loaded.isEmpty() && !loaded.wait(Timeout))
        return -1;
    while (timer.elapsed() < Timeout) {
        const QImage shown = onScreen(view);
        if (shown != before && !oneColour(shown))
            return timer.elapsed();
        QTest::qWait(PollInterval);
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    BenchWindow bench(out);
    if (const int status = bench.open(app.arguments(), 10000))
        return status;
    MainWindow &window = bench.window();
    const int persons = bench.persons();

    // First switch: the temporary copy, binding, the record table, the web view.
    QElapsedTimer timer;
    timer.start();
    window.viewSwitch()->switchTo(1);
    const qint64 generated = timer.elapsed();
    ReportPane *pane = window.reports()->pane();
    ReportView *view = pane->lumeth();
    QSignalSpy firstLoad(pane, &ReportPane::pageLoaded);
    const qint64 shown = waitPainted(view, firstLoad, timer, QImage());
    out << "first switch to 数据应用: page written after " << generated << " ms, painted after "
        << shown << " ms" << Qt::endl;

    // One roster page of every person.
    pane->perPageBox->setText(QString::number(persons));
    window.reports()->switchTab(1);
    QSignalSpy loaded(pane, &ReportPane::pageLoaded);
    const QImage before = onScreen(view);
    timer.restart();
    window.reports()->MakeGlobalTable();
    const qint64 written = timer.elapsed();
    const qint64 painted = waitPainted(view, loaded, timer, before);
    out << "roster page of " << persons << " persons: written after " << written
        << " ms, painted after " << painted << " ms" << Qt::endl;
    return 0;
}
