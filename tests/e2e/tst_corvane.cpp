/*
 * Runs the Corvane program as a child process against a private print server, with a temporary
 * folder as its application folder and configuration home. Each test stores a page shift with
 * setShift and starts the program through corvane with a size-and-orientation argument, sometimes
 * with --pdf and a target. It then checks the exit code, the standard error text, the server's job
 * counts and, for output, the PDF's paper size, pictures and pixel colours. init clears the shift
 * before every test.
 */
#include "PrintServer.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The test page: twelve boxes of distinct colours, one inside each tile of a
// 12000 x 9000 twips control (800 x 600 pixels, tiles of 266.67 x 150), 20
// pixels in from the tile's edges. The report view control shows the page
// from (12, 15) on, so the page's coordinates are the control's plus that.
const QList<QColor> &boxColours()
{
    // Distinct colours let each box be told apart, so a misplaced or reordered tile shows as the
    // wrong colour.
    static const QList<QColor> colours = {
        QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),   QColor(255, 255, 0),
        QColor(255, 0, 255), QColor(0, 255, 255), QColor(128, 0, 0),   QColor(0, 128, 0),
        QColor(0, 0, 128),   QColor(128, 128, 0), QColor(128, 0, 128), QColor(0, 128, 128)};
    return colours;
}
// Three columns share 800 pixels and four rows share 600.
constexpr double TileWidthPx = 800.0 / 3;
constexpr double TileHeightPx = 150;
constexpr int BoxInset = 20;

QByteArray testPage()
{
    QString boxes;
    for (int n = 0; n < 12; ++n) {
        // Example n = 4: column 1, row 1, so x = 12 + 266.67 + 20 = 298.67 and y = 15 + 150 + 20 =
        // 185.
        const double x = 12 + (n % 3) * TileWidthPx + BoxInset;
        const double y = 15 + (n / 3) * TileHeightPx + BoxInset;
        boxes += u"<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;height:%4px;"
                 "background:%5\"></div>"_s.arg(x)
                     .arg(y)
                     .arg(TileWidthPx - 2 * BoxInset)
                     .arg(TileHeightPx - 2 * BoxInset)
                     .arg(boxColours().at(n).name());
    }
    // A zero body margin keeps page coordinates equal to those the boxes are placed by.
    return (u"<html><head><meta charset=\"utf-8\"></head><body style=\"margin:0;background:#fff\">"_s +
            boxes + u"</body></html>"_s)
        .toUtf8();
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel must differ by less than 40; 255,0,0 matches 230,20,10 but not 200,0,0.
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 &&
           qAbs(a.blue() - b.blue()) < 40;
}

struct Run
{
    // finished stays false when the program outran the wait and was killed.
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

} // namespace

class TestCorvane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // No test inherits an earlier test's page shift.
    void init() { setShift(QString(), QString()); }
    void printsTheTiles_data();
    void printsTheTiles();
    void refusesBadCommandLines_data();
    void refusesBadCommandLines();
    void saysWhenNothingCanPrint_data();
    void saysWhenNothingCanPrint();
    void writesAVectorPdf();
    void leavesNoHalfPdf();
    void pdfHoldsOnlyThePage_data();
    void pdfHoldsOnlyThePage();
    void writesPresetPaperExactly_data();
    void writesPresetPaperExactly();
    void refusesShiftsAndSizesBeyondLimits_data();
    void refusesShiftsAndSizesBeyondLimits();

private:
    // Empty appDir and cupsServer keep the defaults below; timeScale goes into ZANTHE_TIME_SCALE.
    Run corvane(const QStringList &arguments, const QString &appDir = QString(),
                const QString &cupsServer = QString(), int timeScale = 1);
    void setShift(const QString &right, const QString &down);

    PrintServer m_server;
    QTemporaryDir m_dir;
};

void TestCorvane::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_server.start(), "the private print server did not start");
    QDir().mkpath(m_dir.filePath(u"app"_s));
    QFile page(m_dir.filePath(u"app/报表.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(testPage());
}

Run TestCorvane::corvane(const QStringList &arguments, const QString &appDir,
                         const QString &cupsServer, int timeScale)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty appDir means the folder holding the tile page written by initTestCase.
    env.insert(u"ZANTHE_APPDIR"_s, appDir.isEmpty() ? m_dir.filePath(u"app"_s) : appDir);
    // The settings file setShift writes lies under this folder.
    env.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    env.insert(u"ZANTHE_TIME_SCALE"_s, QString::number(timeScale));
    if (!cupsServer.isEmpty())
        env.insert(u"CUPS_SERVER"_s, cupsServer);
    // The web engine keeps no sandbox for root, as the test command says.
    if (geteuid() == 0)
        env.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CORVANE_BIN), arguments);
    Run run;
    // A program still running after 120 seconds is killed; callers then fail on finished.
    run.finished = program.waitForFinished(120000);
    if (!run.finished)
        program.kill();
    run.exitCode = program.exitCode();
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

void TestCorvane::setShift(const QString &right, const QString &down)
{
    QSettings settings(m_dir.filePath(u"config/MarquellTavrin/MarquellTavrin.ini"_s),
                       QSettings::IniFormat);
    // Empty strings mean no shift to the right or down.
    settings.setValue(u"程序状态信息/PL"_s, right);
    settings.setValue(u"程序状态信息/PT"_s, down);
}

void TestCorvane::printsTheTiles_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("shiftRight");
    QTest::addColumn<QString>("shiftDown");
    // The paper in points, as the page lies (landscape turned).
    QTest::addColumn<QSizeF>("paper");
    // Where the first box starts on the paper, in twips.
    QTest::addColumn<QPointF>("firstBox");

    // Margins (1.5 + PL) x 447 and (2 + PT) x 447; the box is 300 twips in.
    QTest::newRow("portrait") << u" 12000* 9000O1"_s << QString() << QString()
                              << QSizeF(667.05, 544.4) << QPointF(670.5 + 300, 894 + 300);
    // Landscape paper differs from portrait, while the first box lands at the same place.
    QTest::newRow("landscape") << u" 12000* 9000O2"_s << QString() << QString()
                               << QSizeF(687.05, 539.4) << QPointF(670.5 + 300, 894 + 300);
    // Worked: (1.5 + 1.5) × 447 = 1341 and (2 + 1) × 447 = 1341 twips, each plus 300 for the box.
    QTest::newRow("shifted 1.5 right, 1 down")
        << u" 12000* 9000O1"_s << u"1.5"_s << u"1cm"_s << QSizeF(734.1, 589.1)
        << QPointF(1341 + 300, 1341 + 300);
}

void TestCorvane::printsTheTiles()
{
    QFETCH(QString, arguments);
    QFETCH(QString, shiftRight);
    QFETCH(QString, shiftDown);
    QFETCH(QSizeF, paper);
    QFETCH(QPointF, firstBox);
    setShift(shiftRight, shiftDown);
    const int before = PrintServer::completedJobs();
    // The count must be readable before the run for before + 1 to be checked.
    QVERIFY(before >= 0);

    // The whole size text is one argument, blanks included.
    const Run run = corvane({arguments});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // Waiting for before + 1 and then comparing catches a second job as well as a missing one.
    QVERIFY(PrintServer::waitForCompleted(before + 1));
    QCOMPARE(PrintServer::completedJobs(), before + 1);

    const QString pdf = m_dir.filePath(u"printed.pdf"_s);
    // Removed first, as QFile::copy does not overwrite an existing file.
    QFile::remove(pdf);
    QVERIFY(QFile::copy(m_server.output(), pdf));
    const QSizeF size = PrintServer::pageSize(pdf);
    QVERIFY2(qAbs(size.width() - paper.width()) < 0.01 &&
                 qAbs(size.height() - paper.height()) < 0.01,
             qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));

    // Twelve tiles, each at three times the screen's 96 pixels per inch.
    const QList<QStringList> images = PrintServer::images(pdf);
    QCOMPARE(images.size(), 12);
    for (const QStringList &image : images) {
        // A tile of 266.67 × 150 pixels at three times is 800 × 450, and 3 × 96 is 288.
        QCOMPARE(image.at(3).toInt(), 800);
        QCOMPARE(image.at(4).toInt(), 450);
        QVERIFY(image.at(12).toInt() >= 288);
    }

    // At 96 pixels per inch a pixel is 15 twips. Each tile's box is where
    // its tile lands and has its tile's colour, so the order is right.
    const QImage paperImage = PrintServer::raster(pdf, 96);
    QVERIFY(!paperImage.isNull());
    for (int n = 0; n < 12; ++n) {
        // Example n = 0, portrait: 970.5 / 15 = 64.7 and 1194 / 15 = 79.6; adding 113.33 and 55
        // reaches the box's middle, pixel (178, 135).
        const QPointF centre = firstBox / 15 +
                               QPointF((n % 3) * TileWidthPx, (n / 3) * TileHeightPx) +
                               QPointF(TileWidthPx / 2 - BoxInset, TileHeightPx / 2 - BoxInset);
        const QColor seen = paperImage.pixelColor(centre.toPoint());
        QVERIFY2(near(seen, boxColours().at(n)),
                 qPrintable(u"tile %1 shows %2"_s.arg(n + 1).arg(seen.name())));
    }
    // The first box's left and top edges, to a pixel: the page shift moves them.
    const int row = qRound(firstBox.y() / 15 + 20);
    int left = 0;
    while (left < paperImage.width() && !near(paperImage.pixelColor(left, row), boxColours().at(0)))
        ++left;
    QVERIFY2(qAbs(left - firstBox.x() / 15) <= 1, qPrintable(QString::number(left)));
    // The same, scanning downward along a column twenty pixels inside the left edge.
    const int column = qRound(firstBox.x() / 15 + 20);
    int top = 0;
    while (top < paperImage.height() &&
           !near(paperImage.pixelColor(column, top), boxColours().at(0)))
        ++top;
    QVERIFY2(qAbs(top - firstBox.y() / 15) <= 1, qPrintable(QString::number(top)));
}

void TestCorvane::refusesBadCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Every row must end with exit code 2, a message starting "Corvane: " and no job queued or
    // done.
    QTest::newRow("none") << QStringList();
    QTest::newRow("a word") << QStringList{u"abc"_s};
    QTest::newRow("no star") << QStringList{u" 12000 9000O1"_s};
    QTest::newRow("no orientation") << QStringList{u" 12000* 9000O"_s};
    QTest::newRow("orientation alone") << QStringList{u"O3"_s};
    QTest::newRow("unknown option") << QStringList{u" 12000* 9000O1"_s, u"--fast"_s};
    QTest::newRow("pdf without a file") << QStringList{u" 12000* 9000O1"_s, u"--pdf"_s};
}

void TestCorvane::refusesBadCommandLines()
{
    QFETCH(QStringList, arguments);
    const int before = PrintServer::completedJobs();
    const Run run = corvane(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(u"Corvane: "_s), qPrintable(run.errors));
    // Zero pending shows nothing was queued and left waiting.
    QCOMPARE(PrintServer::pendingJobs(), 0);
    QCOMPARE(PrintServer::completedJobs(), before);
}

void TestCorvane::saysWhenNothingCanPrint_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit 4 for the printing side, 3 for the page; message is a piece of the expected standard
    // error text.
    QTest::newRow("no print server") << u"dead socket"_s << 4 << u"默认打印机"_s;
    QTest::newRow("printer refuses jobs") << u"reject"_s << 4 << u"没有接受"_s;
    QTest::newRow("no report page") << u"no page"_s << 3 << u"不存在"_s;
    QTest::newRow("page never loads") << u"fifo"_s << 3 << u"报表页面"_s;
}

void TestCorvane::saysWhenNothingCanPrint()
{
    QFETCH(QString, cause);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QString server;
    QString appDir;
    // A folder per cause, so the tile page's folder is left as it is.
    const QString otherApp = m_dir.filePath(u"other-app-"_s + cause);
    if (cause == u"dead socket"_s) {
        // The program is pointed at m_server.deadSocket() instead of the working server.
        server = m_server.deadSocket();
    } else if (cause == u"reject"_s) {
        // The printer is set to refuse jobs for this run.
        QVERIFY(!PrintServer::run(u"cupsreject"_s, {PrintServer::printer()}).isNull());
    } else {
        // For "no page" the folder stays empty, without a report page.
        QVERIFY(QDir().mkpath(otherApp));
        appDir = otherApp;
        // Reading a named pipe nobody writes to never ends.
        if (cause == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(otherApp + u"/报表.htm"_s).constData(), 0600), 0);
    }
    const int before = PrintServer::completedJobs();
    // The page's time limit shrinks to 3 seconds.
    const Run run = corvane({u" 12000* 9000O1"_s}, appDir, server, 40);
    // Jobs are accepted again before any check, so a failing check cannot leave the printer
    // refusing for later tests.
    if (cause == u"reject"_s)
        PrintServer::run(u"cupsaccept"_s, {PrintServer::printer()});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    QCOMPARE(PrintServer::pendingJobs(), 0);
    QCOMPARE(PrintServer::completedJobs(), before);
}

void TestCorvane::writesAVectorPdf()
{
    setShift(QString(), QString());
    const int before = PrintServer::completedJobs();
    const QString target = m_dir.filePath(u"page.pdf"_s);
    // With --pdf the program writes the file instead of printing.
    const Run run = corvane({u" 12000* 9000O2"_s, u"--pdf"_s, target});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The web engine's own page: no pictures, and landscape paper.
    const QSizeF size = PrintServer::pageSize(target);
    QVERIFY2(qAbs(size.width() - 687.05) < 0.5 && qAbs(size.height() - 539.4) < 0.5,
             qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));
    // No pictures: the page stays a vector drawing, unlike the printed path's twelve tile images.
    QCOMPARE(PrintServer::images(target).size(), 0);
    const QImage paperImage = PrintServer::raster(target, 96);
    // Pixel (145, 120): margins 44.7 and 59.6 pixels plus 100 and 60, inside the first box, which
    // starts 20 pixels further in and is 226.67 × 110 pixels.
    QVERIFY(near(paperImage.pixelColor(qRound(670.5 / 15 + 100), qRound(894.0 / 15 + 60)),
                 boxColours().at(0)));
    QCOMPARE(PrintServer::completedJobs(), before);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(m_dir.path()).entryList({u"page.pdf.part*"_s}), QStringList());
}

void TestCorvane::leavesNoHalfPdf()
{
    // The target is an existing folder, so no file can be written there.
    const QString folder = m_dir.filePath(u"a-folder.pdf"_s);
    QVERIFY(QDir().mkpath(folder));
    const Run run = corvane({u" 12000* 9000O1"_s, u"--pdf"_s, folder});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.errors.contains(u"文件夹"_s), qPrintable(run.errors));
    // The folder is still a folder: nothing replaced it.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(m_dir.path()).entryList({u"a-folder.pdf.part*"_s}), QStringList());
}

void TestCorvane::pdfHoldsOnlyThePage_data()
{
    QTest::addColumn<QString>("markup");
    // A file beside the application folder, not in it.
    const QString secret =
        QUrl::fromLocalFile(m_dir.filePath(u"secret.txt"_s)).toString(QUrl::FullyEncoded);
    // Attributes separated by slashes or tabs instead of blanks, and a meta refresh, each pointing
    // at that file.
    QTest::newRow("iframe, slashes")
        << u"<iframe/src=\"%1\"/width=\"600\"/height=\"300\"></iframe>"_s.arg(secret);
    QTest::newRow("iframe, tabs")
        << u"<iframe\tsrc=\"%1\"\twidth=\"600\"\theight=\"300\"></iframe>"_s.arg(secret);
    QTest::newRow("meta refresh") << u"<meta/http-equiv=\"refresh\"/content=\"0;url=%1\">"_s.arg(
        secret);
}

void TestCorvane::pdfHoldsOnlyThePage()
{
    QFETCH(QString, markup);
    setShift(QString(), QString());
    QFile secret(m_dir.filePath(u"secret.txt"_s));
    QVERIFY(secret.open(QIODevice::WriteOnly | QIODevice::Truncate));
    secret.write("root:x:0:0:SECRET-LINE\n");
    secret.close();
    // The data tag gives each row its own application folder and page.
    const QString appDir = m_dir.filePath(u"app-"_s + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(appDir));
    QFile page(appDir + u"/报表.htm"_s);
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page.write((u"<html><head><meta charset=\"utf-8\"></head><body><p>报表正文</p>"_s + markup +
                u"<p>报表结尾</p></body></html>"_s)
                   .toUtf8());
    page.close();

    const QString target = m_dir.filePath(u"only-page.pdf"_s);
    const Run run = corvane({u" 12000* 9000O1"_s, u"--pdf"_s, target}, appDir);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // pdftotext prints the PDF's text to standard output; the report's two paragraphs must be
    // there and the file's line must not.
    const QString text = PrintServer::run(u"pdftotext"_s, {target, u"-"_s});
    QVERIFY2(text.contains(u"报表正文"_s) && text.contains(u"报表结尾"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"SECRET-LINE"_s), qPrintable(text));
}

void TestCorvane::writesPresetPaperExactly_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QSizeF>("paper");
    // The report view control of the A4 presets, as the main program sizes it.
    QTest::newRow("A4 upright") << u" 10206* 14571.9O1"_s << QSizeF(595.28, 841.89);
    QTest::newRow("A4 landscape") << u" 15138.9* 10432.8O2"_s << QSizeF(841.89, 595.28);
}

void TestCorvane::writesPresetPaperExactly()
{
    QFETCH(QString, arguments);
    QFETCH(QSizeF, paper);
    setShift(QString(), QString());
    const QString target = m_dir.filePath(u"a4.pdf"_s);
    const Run run = corvane({arguments, u"--pdf"_s, target});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QSizeF size = PrintServer::pageSize(target);
    // The paper must match within 0.05 points.
    QVERIFY2(qAbs(size.width() - paper.width()) < 0.05 &&
                 qAbs(size.height() - paper.height()) < 0.05,
             qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));
    // The first box where the page shift's margins put it.
    const QImage paperImage = PrintServer::raster(target, 96);
    QVERIFY(near(paperImage.pixelColor(qRound(670.5 / 15 + 100), qRound(894.0 / 15 + 60)),
                 boxColours().at(0)));
}

void TestCorvane::refusesShiftsAndSizesBeyondLimits_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("shiftRight");
    QTest::addColumn<QString>("shiftDown");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("message");
    const QString page = u" 12000* 9000O1"_s;
    const QString shift = u"页面平移超出了范围"_s;
    // Shifts far to the left, huge, or close to the largest double, each refused with the shift
    // message.
    QTest::newRow("PDF, far to the left") << page << u"-50"_s << QString() << true << shift;
    QTest::newRow("PDF, 1e30 right") << page << u"1e30"_s << QString() << true << shift;
    QTest::newRow("PDF, 1e308 right") << page << u"1e308"_s << QString() << true << shift;
    QTest::newRow("PDF, 99999999 down") << page << QString() << u"99999999"_s << true << shift;
    QTest::newRow("printer, 1e308 right") << page << u"1e308"_s << QString() << false << shift;
    // Pages too small in one dimension are refused with the size message instead.
    QTest::newRow("PDF, a page 14 twips wide")
        << u" 14* 9000O1"_s << QString() << QString() << true << u"报表页面的大小"_s;
    QTest::newRow("printer, a page 1 twip high")
        << u" 12000* 1O1"_s << QString() << QString() << false << u"报表页面的大小"_s;
}

void TestCorvane::refusesShiftsAndSizesBeyondLimits()
{
    QFETCH(QString, arguments);
    QFETCH(QString, shiftRight);
    QFETCH(QString, shiftDown);
    QFETCH(bool, pdf);
    QFETCH(QString, message);
    setShift(shiftRight, shiftDown);
    const int before = PrintServer::completedJobs();
    const QString target = m_dir.filePath(u"refused.pdf"_s);
    QStringList line{arguments};
    if (pdf)
        line << u"--pdf"_s << target;
    const Run run = corvane(line);
    QVERIFY(run.finished);
    // Every refusal exits 2 before anything is printed or written.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(u"Corvane: "_s + message), qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(target));
    // Neither the target nor any temporary file named after it exists.
    QCOMPARE(QDir(m_dir.path()).entryList({u"refused.pdf*"_s}), QStringList());
    QCOMPARE(PrintServer::pendingJobs(), 0);
    QCOMPARE(PrintServer::completedJobs(), before);
}

QTEST_MAIN(TestCorvane)
#include "tst_corvane.moc"
