// Reports of a large document, on the current display:
//   bench_reports <blank document> [persons]
// opens a document of that many persons (default 10,000), switches to
// 数据应用 (copy, bind, record table, paint), then makes one roster page
// holding every person and reports the time until the page file is written
// and until the view has loaded and painted it.

#include "BenchDocuments.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/FlatButton.h"
#include "gui/window/Documents.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/ViewSwitch.h"
#include "logic/base/AppDir.h"
#include "reportview/Lumeth.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebEngineView>

namespace {

// Waits until the view has loaded its page and painted a frame of it.
qint64 waitPainted(Lumeth *view, QSignalSpy &loaded, QElapsedTimer &timer)
{
    if (loaded.isEmpty() && !loaded.wait(120000))
        return -1;
    view->view()->grab();
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_reports <blank document> [persons]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 10000;
    QTemporaryDir dir;
    qputenv("ZANTHE_APPDIR", dir.filePath(QStringLiteral("app")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString path = dir.filePath(QStringLiteral("bench.tvx"));
    if (!BenchDocuments::build(args.at(1), path, persons)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    AppDir::seed();
    MainWindow window;
    window.lifecycle()->load(QString());
    window.show();
    window.documents()->打开指定文件(path);
    QApplication::processEvents();
    out << "persons: " << window.dataEdit()->navigator()->lastPosition() + 1 << Qt::endl;

    // First switch: the temporary copy, binding, the record table, the web view.
    QElapsedTimer timer;
    timer.start();
    window.viewSwitch()->switchTo(1);
    const qint64 generated = timer.elapsed();
    auto *view = static_cast<Lumeth *>(window.reports()->pane()->lumeth());
    QSignalSpy firstLoad(view, &Lumeth::pageLoaded);
    const qint64 shown = waitPainted(view, firstLoad, timer);
    out << "first switch to 数据应用: page written after " << generated << " ms, painted after "
        << shown << " ms" << Qt::endl;

    // One roster page of every person.
    ReportPane *pane = window.reports()->pane();
    pane->RichTextBox全局表每页记录数->setText(QString::number(persons));
    window.reports()->switchTab(1);
    QSignalSpy loaded(view, &Lumeth::pageLoaded);
    timer.restart();
    window.reports()->MakeGlobalTable();
    const qint64 written = timer.elapsed();
    const qint64 painted = waitPainted(view, loaded, timer);
    out << "roster page of " << persons << " persons: written after " << written
        << " ms, painted after " << painted << " ms" << Qt::endl;
    window.lifecycle()->allowExit();
    return 0;
}
