// The batch output of Word documents beside the batch output of PDF files
// of the same persons, on the current display:
//   bench_wordbatch <blank document> [persons [folder]]
// opens a document of that many persons (default 50) in 数据应用 on A4 and,
// in one run, writes every person's approval form into a folder, first as a
// PDF each (both sides), then as a Word document each. Reports the seconds
// of each and per person. Given a folder, the files stay in its "pdf" and
// "word" folders to be looked at side by side.

#include "BenchWindow.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/pagesetup/PageSetupController.h"
#include "logic/word/WordTemplate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <optional>

namespace {

constexpr int Timeout = 1800000;
constexpr int PageTimeout = 120000;

// Seconds the output of order took; nullopt when it failed.
std::optional<double> timed(BatchOutput &batch, const BatchOutput::Order &order)
{
    QDir().mkpath(order.target);
    QSignalSpy finished(&batch, &BatchOutput::finished);
    QElapsedTimer timer;
    timer.start();
    batch.run(order);
    if (!finished.wait(Timeout) || !finished.first().first().toBool())
        return std::nullopt;
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    BenchWindow bench(out);
    if (const int status = bench.open(app.arguments(), 50))
        return status;
    MainWindow &window = bench.window();
    window.viewSwitch()->switchTo(1);
    window.outputs()->pageSetup()->applyPreset(3);
    QSignalSpy loaded(window.reports()->pane(), &ReportPane::pageLoaded);
    window.reports()->loadDefault(1);
    if (!loaded.wait(PageTimeout)) {
        out << "the report page could not be shown" << Qt::endl;
        return 1;
    }
    const int persons = bench.persons();
    const QStringList args = app.arguments();
    const QDir kept(args.size() > 3 ? args.at(3) : bench.filePath(QString()));
    const std::optional<double> pdf = timed(
        *window.outputs()->batchOutput(),
        {.kind = BatchDialog::FilePerPerson,
         .templates = {ReportMaker::defaultTemplatePath(1), ReportMaker::defaultTemplatePath(2)},
         .target = kept.filePath(QStringLiteral("pdf")),
         .copies = 1});
    const std::optional<double> word =
        timed(*window.outputs()->batchOutput(), {.kind = BatchDialog::WordPerPerson,
                                                 .templates = {WordTemplate::shippedPath()},
                                                 .target = kept.filePath(QStringLiteral("word")),
                                                 .copies = 1});
    if (!pdf || !word) {
        out << "a batch output failed" << Qt::endl;
        return 1;
    }
    const auto line = [&](const char *label, double seconds) {
        out << label << ": " << QString::number(seconds, 'f', 2) << " s, "
            << QString::number(seconds * 1000 / persons, 'f', 1) << " ms a person" << Qt::endl;
    };
    line("PDF each, both sides", *pdf);
    line("Word document each", *word);
    return 0;
}
