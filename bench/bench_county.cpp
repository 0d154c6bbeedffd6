// A county's records in one go, on the current display:
//   bench_county <blank document> [persons] [batch]
// makes that many exchange files with photos (default 3,000) and a folder of
// as many camera photos named by 姓名, then, in the shown window on a new
// document, times each step as the office takes it: importing every
// exchange file (导入任免审批表), taking the photos folder (导入照片文件夹,
// the match and the write), and in 数据应用 a keyword filter that keeps
// the persons of one post (default 40) with their approval forms, both
// sides, written as one PDF.

#include "BenchWindow.h"
#include "gui/application/ApplicationView.h"
#include "gui/application/FilterController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/ExchangeCommands.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/photos/PhotoCommands.h"
#include "gui/photos/PhotoMatchDialog.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlQuery>

namespace {

// Thirty minutes in milliseconds; it bounds both the polling in waitFor and the wait for the batch
// output's finished signal.
constexpr int Timeout = 1800000;
// Index passed to FieldMap::field to get the name of the column that prepareSource fills with
// Post.
constexpr int PostEditor = 17;
// The keyword the filter searches for, and the text written into the first batch of persons, so
// the filter should keep exactly that many.
const QString Post = QStringLiteral("县长");

// A picture of the size given, smooth as a photo is (about 50 KiB at 1200 × 1600).
QByteArray jpeg(int width, int height)
{
    // The colour grows slowly with x and y, so the JPEG compresses as a smooth photo would; at
    // 1200 × 1600 the largest channel values are 209, 249 and 243, so none passes 255.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x / 8, 90 + y / 10, 150 + (x + y) / 30));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90 on a JPG encoder; the bytes stay empty if the encoder fails, and nothing here
    // checks that.
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The source of the exchange files: every person with a small photo, the
// first batch of them holding the post the filter looks for.
bool prepareSource(const QString &path, int batch)
{
    const auto file = DatabaseFile::open(path);
    // The write is begun before either statement runs, so both updates land in one commit.
    if (!file || !file->beginWrite())
        return false;
    QSqlQuery photos(file->connection());
    photos.prepare(QStringLiteral("UPDATE \"主表\" SET \"照片\" = ?"));
    // One blob is bound and the statement has no WHERE clause, so every row gets the same 120 ×
    // 160 photo.
    photos.addBindValue(jpeg(120, 160));
    QSqlQuery posts(file->connection());
    // The column name is spliced into the SQL text because a column cannot be bound; only the
    // value and the row limit are bound.
    posts.prepare(QStringLiteral("UPDATE \"主表\" SET \"%1\" = ? WHERE rowid <= ?")
                      .arg(FieldMap::field(PostEditor).name));
    posts.addBindValue(Post);
    // rowid <= batch: with the default 40 and rowids counted from 1, rows 1 to 40 receive the
    // post.
    posts.addBindValue(batch);
    // The && chain stops at the first failure, so commit is reached only when both updates
    // succeeded.
    return photos.exec() && posts.exec() && file->commit();
}

// Keeps the event loop running until done() holds, so the window can finish work queued on it;
// returns false once Timeout has passed.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer waiting;
    waiting.start();
    while (!done()) {
        if (waiting.elapsed() > Timeout)
            return false;
        // Each round handles events for at most 50 ms before done() is asked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication rather than QCoreApplication, since a real window with widgets is shown.
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_county <blank document> [persons] [batch]" << Qt::endl;
        return 2;
    }
    const int persons = args.size() > 2 ? args.at(2).toInt() : 3000;
    const int batch = args.size() > 3 ? args.at(3).toInt() : 40;
    BenchWindow bench(out);

    // The county's files, made before the clock runs.
    const QString source = bench.filePath(QStringLiteral("source.tvx"));
    if (!BenchDocuments::build(args.at(1), source, persons) || !prepareSource(source, batch)) {
        out << "cannot build a document from " << args.at(1) << Qt::endl;
        return 1;
    }
    const QString exchangeFolder = bench.filePath(QStringLiteral("任免审批表"));
    const QString photoFolder = bench.filePath(QStringLiteral("照片"));
    QDir().mkpath(exchangeFolder);
    QDir().mkpath(photoFolder);
    // Paths of the written exchange files, in reading order; they are later imported as one list.
    QStringList files;
    {
        ExchangeStore::PersonReader reader;
        if (!reader.open(source))
            return 1;
        ExchangeStore::ExportNames names(exchangeFolder);
        // One camera-sized JPEG is encoded once and written for every person, so encoding stays
        // out of the loop.
        const QByteArray camera = jpeg(1200, 1600);
        ExchangeMap::Person person;
        while (reader.next(person)) {
            // The photo is named by the same first text as the exchange file, which is what the
            // photo-folder match later looks up.
            const QString path = names.take(person.texts[0]);
            QString error;
            if (!ExchangeStore::writeFile(path,
                                          Lrmx::write(ExchangeMap::toForm(
                                              person, reader.customNames(), QDate::currentDate())),
                                          &error) ||
                !ExchangeStore::writeFile(photoFolder + QLatin1Char('/') + person.texts[0] +
                                              QStringLiteral(".jpg"),
                                          camera, &error)) {
                out << "cannot write: " << error << Qt::endl;
                return 1;
            }
            files << path;
        }
    }
    // Both counts print files.size(), because each person gets exactly one exchange file and one
    // photo.
    out << "county: " << files.size() << " exchange files with photos, " << files.size()
        << " camera photos, " << batch << " persons holding " << Post << Qt::endl;

    MainWindow &window = bench.start();
    // The new document is taken as open once the record sources report a database name; the timer
    // starts only after that.
    if (!waitFor([&window] { return !window.sources()->databaseName().isEmpty(); }))
        return 1;
    QElapsedTimer timer;

    auto *exchange = window.findChild<ExchangeCommands *>();
    timer.start();
    exchange->importFiles(files);
    const double importMs = double(timer.elapsed());
    // Persons counted in the document after the import; the exit code compares this with the photo
    // matches.
    const int imported = window.sources()->count();
    out << "import: " << imported << " persons in " << QString::number(importMs, 'f', 0) << " ms ("
        << QString::number(importMs / imported, 'f', 2) << " ms each)" << Qt::endl;

    timer.start();
    window.personCommands()->photos()->importFolder(photoFolder);
    // The match dialog holds the outcome of importFolder; without it there is nothing to accept,
    // so the run fails.
    PhotoMatchDialog *dialog = window.personCommands()->photos()->matchDialog();
    if (!dialog)
        return 1;
    // Covers only the matching and preparing of the photos; writing them is timed separately
    // around accept().
    const double matchMs = double(timer.elapsed());
    const int matched = dialog->matchedList->count();
    // Checked before accept(), so the write runs with that option set while every imported person
    // already carries the small photo from its exchange file.
    dialog->replaceBox->setChecked(true);
    timer.start();
    dialog->accept();
    const double takeMs = double(timer.elapsed());
    out << "photos folder: " << matched << " matched and made ready in "
        << QString::number(matchMs, 'f', 0) << " ms, written in " << QString::number(takeMs, 'f', 0)
        << " ms" << Qt::endl;

    timer.start();
    window.viewSwitch()->switchTo(1);
    ReportPane *pane = window.reports()->pane();
    window.outputs()->pageSetup()->applyPreset(3);
    // The spy is made before loadDefault so that a pageLoaded emitted during the call is still
    // caught.
    QSignalSpy loaded(pane, &ReportPane::pageLoaded);
    window.reports()->loadDefault(1);
    if (!loaded.wait(120000)) {
        out << "the report page could not be shown" << Qt::endl;
        return 1;
    }
    pane->keywordBox->setText(Post);
    window.application()->filters()->runKeywordFilter();
    // lastPosition() is zero-based, so one is added to get the number of persons kept.
    const int kept = window.reports()->lastPosition() + 1;
    const double filterMs = double(timer.elapsed());
    // Made before run() so the finished signal cannot be missed.
    QSignalSpy finished(window.outputs()->batchOutput(), &BatchOutput::finished);
    timer.start();
    window.outputs()->batchOutput()->run(
        {.kind = BatchDialog::OneFile,
         .templates = {ReportMaker::defaultTemplatePath(1), ReportMaker::defaultTemplatePath(2)},
         .target = bench.filePath(QStringLiteral("county.pdf")),
         .copies = 1});
    // The first argument of the first finished emission is read as the success flag.
    if (!finished.wait(Timeout) || !finished.first().first().toBool()) {
        out << "the batch output failed" << Qt::endl;
        return 1;
    }
    const double batchMs = double(timer.elapsed());
    out << "数据应用 and filter: " << kept << " persons kept in "
        << QString::number(filterMs, 'f', 0) << " ms" << Qt::endl
        << "batch PDF: " << kept << " persons, both sides, in " << QString::number(batchMs, 'f', 0)
        << " ms (" << QString::number(batchMs / (2 * kept), 'f', 0) << " ms a page)" << Qt::endl
        << "total: " << QString::number(importMs + matchMs + takeMs + filterMs + batchMs, 'f', 0)
        << " ms" << Qt::endl;
    // Succeeds only when the filter kept exactly the batch and every imported person had a photo
    // matched.
    return kept == batch && matched == imported ? 0 : 1;
}
