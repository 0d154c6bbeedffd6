// Batch PDF output beside the single PDF export, on the current display:
//   bench_batchpdf <blank document> [persons ...]
// exports one person's approval form as a single PDF a few times, then, for
// each count of persons (default 20 and 200), opens a document of that many
// persons in 数据应用 on A4 and writes every person's approval form, both
// sides, as one PDF with bookmarks. Reports, side by side, the time per page
// and the peak resident memory of the program and of the web engine's
// processes.

#include "BenchDocuments.h"
#include "BenchWindow.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/window/MainWindow.h"
#include "logic/pagesetup/PdfPaper.h"
#include "reportview/loader/ReportView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int SingleRuns = 5;
constexpr int SampleEvery = 5;
constexpr int Timeout = 1800000;
constexpr int OpenTimeout = 60000;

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

// The program's peak resident memory counts from now on.
void resetOwnPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Result
{
    QString label;
    int pages = 0;
    double msPerPage = 0;
    double programPeak = 0;
    // The program's resident memory once the output has ended.
    double programAfter = 0;
    double helpersPeak = 0;
};

// Opens a document of persons persons in 数据应用 on A4; false when it
// cannot be shown.
bool showDocument(MainWindow &window, const QString &blank, const QString &path, int persons)
{
    if (!BenchDocuments::build(blank, path, persons))
        return false;
    // The document shown before is the benchmark's own: nothing to save.
    window.documents()->markUnmodified();
    window.documents()->openFile(path);
    QElapsedTimer opening;
    opening.start();
    while (window.documents()->path() != path ||
           window.dataEdit()->navigator()->lastPosition() + 1 != persons) {
        if (opening.elapsed() > OpenTimeout)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    window.viewSwitch()->switchTo(1);
    ReportPane *pane = window.reports()->pane();
    window.outputs()->pageSetup()->applyPreset(3);
    QSignalSpy loaded(pane, &ReportPane::pageLoaded);
    window.reports()->loadDefault(1);
    return loaded.wait(120000);
}

// Every person's approval form, both sides, as one PDF.
std::optional<Result> batchOf(MainWindow &window, const QString &target, int persons)
{
    BatchOutput *batch = window.outputs()->batchOutput();
    Result result;
    result.label = QStringLiteral("%1 persons, both sides").arg(persons);
    result.pages = 2 * persons;
    // The web engine's processes are sampled now and then: reading /proc
    // takes time of its own.
    const QMetaObject::Connection sampling =
        QObject::connect(batch, &BatchOutput::personDone, batch, [&](int done, int total) {
            if (done % SampleEvery == 0 || done == total)
                result.helpersPeak = std::max(result.helpersPeak, helpersMiB());
        });
    QSignalSpy finished(batch, &BatchOutput::finished);
    resetOwnPeak();
    QElapsedTimer timer;
    timer.start();
    batch->run(
        {.kind = BatchDialog::OneFile,
         .templates = {ReportMaker::defaultTemplatePath(1), ReportMaker::defaultTemplatePath(2)},
         .target = target,
         .copies = 1});
    const bool ok = finished.wait(Timeout) && finished.first().first().toBool();
    QObject::disconnect(sampling);
    if (!ok)
        return std::nullopt;
    result.msPerPage = double(timer.elapsed()) / result.pages;
    result.programPeak = residentMiB(QCoreApplication::applicationPid(), "VmHWM:");
    result.programAfter = residentMiB(QCoreApplication::applicationPid());
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_batchpdf <blank document> [persons ...]" << Qt::endl;
        return 2;
    }
    std::vector<int> counts;
    for (qsizetype k = 2; k < args.size(); ++k)
        counts.push_back(args.at(k).toInt());
    if (counts.empty())
        counts = {20, 200};
    BenchWindow bench(out);
    MainWindow &window = bench.start();

    // The single export of the page shown, as 导出PDF文件 writes it.
    if (!showDocument(window, args.at(1), bench.filePath(QStringLiteral("single.tvx")), 1)) {
        out << "the report page of one person could not be shown" << Qt::endl;
        return 1;
    }
    ReportView *view = window.reports()->pane()->lumeth();
    const PdfPaper paper = PdfPaper::forPlan(PdfExport::planOf(*window.reports()->pane()));
    std::vector<double> single;
    resetOwnPeak();
    for (int run = 0; run < SingleRuns; ++run) {
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        view->exportPdf(bench.filePath(QStringLiteral("single.pdf")), paper,
                        [&](const QString &) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        single.push_back(double(timer.elapsed()));
    }
    std::vector<Result> results{{QStringLiteral("single export (median of %1)").arg(SingleRuns), 1,
                                 BenchDocuments::median(single),
                                 residentMiB(QCoreApplication::applicationPid(), "VmHWM:"),
                                 residentMiB(QCoreApplication::applicationPid()), helpersMiB()}};

    for (const int persons : counts) {
        const QString document = bench.filePath(QStringLiteral("batch%1.tvx").arg(persons));
        if (!showDocument(window, args.at(1), document, persons)) {
            out << "a document of " << persons << " persons could not be shown" << Qt::endl;
            return 1;
        }
        const QString target = bench.filePath(QStringLiteral("batch%1.pdf").arg(persons));
        const std::optional<Result> result = batchOf(window, target, persons);
        if (!result) {
            out << "the batch output of " << persons << " persons failed" << Qt::endl;
            return 1;
        }
        results.push_back(*result);
        out << result->label << ": the PDF " << QFileInfo(target).size() / 1024 << " KiB"
            << Qt::endl;
        QFile::remove(target);
    }

    out << Qt::endl
        << qSetFieldWidth(32) << Qt::left << "" << qSetFieldWidth(12) << Qt::right << "ms/page"
        << "x single"
        << "program MiB"
        << "after MiB"
        << "engine MiB" << qSetFieldWidth(0) << Qt::endl;
    for (const Result &result : results) {
        out << qSetFieldWidth(32) << Qt::left << result.label << qSetFieldWidth(12) << Qt::right
            << QString::number(result.msPerPage, 'f', 1)
            << QString::number(result.msPerPage / results.front().msPerPage, 'f', 2)
            << QString::number(result.programPeak, 'f', 0)
            << QString::number(result.programAfter, 'f', 0)
            << QString::number(result.helpersPeak, 'f', 0) << qSetFieldWidth(0) << Qt::endl;
    }
    return 0;
}
