// Batch PDF output beside the single PDF export, on the current display:
//   bench_batchpdf <blank document> [persons]
// opens a document of that many persons (default 20) in 数据应用 on A4,
// exports the shown page as a single PDF a few times, then writes every
// person's approval form, both sides, as one PDF with bookmarks. Reports
// the time per page of each and the memory of the program and of the web
// engine's processes while the batch runs.

#include "BenchDocuments.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchOutput.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/window/Documents.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/ViewSwitch.h"
#include "logic/base/AppDir.h"
#include "logic/pagesetup/PdfPaper.h"
#include "reportview/loader/ReportView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int SingleRuns = 5;
constexpr int SampleEvery = 5;
constexpr int Timeout = 1800000;

// The resident memory of a process in MiB, from /proc; 0 when it is gone.
double residentMiB(qint64 pid, const char *field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    }
    return 0;
}

// Every process below pid: the web engine's helpers.
std::vector<qint64> descendants(qint64 pid)
{
    std::vector<qint64> found;
    std::vector<qint64> parents{pid};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    while (!parents.empty()) {
        const qint64 parent = parents.back();
        parents.pop_back();
        for (const QString &entry : entries) {
            bool number = false;
            const qint64 child = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (name) state ppid ...: the name may hold blanks.
            const QByteArray text = stat.readAll();
            const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && rest.at(1).toLongLong() == parent) {
                found.push_back(child);
                parents.push_back(child);
            }
        }
    }
    return found;
}

double helpersMiB()
{
    double total = 0;
    for (const qint64 pid : descendants(QCoreApplication::applicationPid()))
        total += residentMiB(pid);
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_batchpdf <blank document> [persons]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 20;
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

    window.viewSwitch()->switchTo(1);
    ReportPane *pane = window.reports()->pane();
    ReportView *view = pane->lumeth();
    window.pageSetup()->applyPreset(3);
    QSignalSpy loaded(pane, &ReportPane::pageLoaded);
    window.reports()->loadDefault(1);
    if (!loaded.wait(120000)) {
        out << "the report page did not load" << Qt::endl;
        return 1;
    }

    // The single export of the page shown, as 导出PDF文件 writes it, and of
    // a person first shown by the scroller and then exported.
    const PdfPaper paper = PdfPaper::forPlan(PdfExport::planOf(*pane));
    const auto exportShown = [&] {
        bool done = false;
        view->exportPdf(dir.filePath(QStringLiteral("single.pdf")), paper,
                        [&](const QString &) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    std::vector<double> single;
    std::vector<double> shownAndSingle;
    for (int run = 0; run < SingleRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        exportShown();
        single.push_back(double(timer.elapsed()));
        loaded.clear();
        timer.restart();
        window.reports()->showFrom(run % persons);
        if (!loaded.wait(120000))
            return 1;
        exportShown();
        shownAndSingle.push_back(double(timer.elapsed()));
    }
    const double singleMs = BenchDocuments::median(single);
    const double shownMs = BenchDocuments::median(shownAndSingle);
    out << "single export of the page shown: " << singleMs
        << " ms; a person shown, then exported: " << shownMs << " ms (medians of " << SingleRuns
        << ")" << Qt::endl;

    BatchOutput *batch = window.batchOutput();
    double ownPeak = 0;
    double helpersPeak = 0;
    // Sampled now and then: reading /proc takes time of its own.
    QObject::connect(batch, &BatchOutput::personDone, batch, [&](int done, int total) {
        if (done % SampleEvery != 0 && done != 1 && done != total)
            return;
        const double own = residentMiB(QCoreApplication::applicationPid());
        const double helpers = helpersMiB();
        ownPeak = std::max(ownPeak, own);
        helpersPeak = std::max(helpersPeak, helpers);
        if (done == 1 || done == total || done == total / 2 / SampleEvery * SampleEvery) {
            out << "  after " << done << " persons: program " << own << " MiB, web engine "
                << helpers << " MiB" << Qt::endl;
        }
    });
    QSignalSpy finished(batch, &BatchOutput::finished);
    QElapsedTimer timer;
    timer.start();
    batch->run(
        {.kind = BatchDialog::OneFile,
         .templates = {ReportMaker::defaultTemplatePath(1), ReportMaker::defaultTemplatePath(2)},
         .target = dir.filePath(QStringLiteral("batch.pdf")),
         .copies = 1});
    if (!finished.wait(Timeout) || !finished.first().first().toBool()) {
        out << "the batch output failed" << Qt::endl;
        return 1;
    }
    const double elapsed = double(timer.elapsed());
    const int pages = 2 * persons;
    out << "batch, one PDF of " << pages << " pages: " << elapsed << " ms, " << elapsed / pages
        << " ms per page (" << elapsed / pages / singleMs << " x the single export, "
        << elapsed / pages / shownMs << " x a person shown and exported)" << Qt::endl;
    out << "peak memory while the batch ran: program " << ownPeak << " MiB, web engine "
        << helpersPeak << " MiB; the PDF "
        << QFileInfo(dir.filePath(QStringLiteral("batch.pdf"))).size() / 1024 << " KiB" << Qt::endl;
    window.lifecycle()->allowExit();
    return 0;
}
