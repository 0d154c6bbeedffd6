#include "CommandLine.h"
#include "PaperPrint.h"
#include "PdfOutput.h"
#include "TileCapture.h"

#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/base/TimeScale.h"
#include "logic/pagesetup/PageShift.h"
#include "logic/pagesetup/PrintPlan.h"
#include "reportview/Lumeth.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum Exit : int {
    Printed = 0,
    BadCommandLine = 2,
    NoPage = 3,
    NotPrinted = 4,
};

// Tiles are drawn at three device pixels for every screen pixel, 288 pixels
// per inch instead of 96, unless the page would then exceed what the web
// view can draw in one piece.
constexpr double TileScale = 3;
constexpr double MaxDevicePixels = 8192;
// How long the page may take to load and settle before the run gives up.
constexpr int PageTimeout = 120000;

void say(const QString &text)
{
    std::fputs((u"Corvane: "_s + text + u'\n').toLocal8Bit().constData(), stderr);
}

double tileScale(const PrintArguments::Reading &page)
{
    // The web view overhangs the control by 580 x 480 twips.
    const double largest = std::max(page.width + 580, page.height + 480) / double(Twips::PerPixel);
    return std::clamp(MaxDevicePixels / largest, 1.0, TileScale);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::read(arguments);
    if (line.help) {
        std::fputs(CommandLine::usage().toLocal8Bit().constData(), stdout);
        return Printed;
    }
    if (!line.error.isEmpty() || !line.page.ok()) {
        say(line.error.isEmpty() ? line.page.error : line.error);
        say(u"“Corvane --help”显示用法。"_s);
        return BadCommandLine;
    }
    const bool toPdf = !line.pdfPath.isEmpty();
    // The whole program draws at the tile scale, so the web view lays the
    // page out exactly as on screen and only draws it finer.
    if (!toPdf)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(tileScale(line.page)));

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Corvane"_s);

    if (!line.printPath.isEmpty()) {
        const QString why = PaperPrint::printFile(
            line.printPath, QFileInfo(line.printPath).completeBaseName(), line.copies);
        if (!why.isEmpty())
            say(why);
        return why.isEmpty() ? Printed : NotPrinted;
    }

    const QString page = AppDir::file(u"报表.htm"_s);
    if (!QFileInfo(page).isFile()) {
        say(u"报表页面“%1”不存在。"_s.arg(page));
        return NoPage;
    }

    // The control takes whole pixels; the plan is made for the size it takes.
    const PrintPlan plan(Twips::toPixels(int(line.page.width)) * Twips::PerPixel,
                         Twips::toPixels(int(line.page.height)) * Twips::PerPixel,
                         line.page.orientation, PageShift::saved());
    if (const QString refusal = plan.refusal(); !refusal.isEmpty()) {
        say(refusal);
        return BadCommandLine;
    }

    // The page full size in a frameless window that is never put on the
    // screen: the tiles come from the view's own drawing.
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setBackgroundRole(QPalette::Window);
    auto *control = new Lumeth(page, &window);
    control->move(0, 0);
    control->resize(Twips::toPixels(int(line.page.width)), Twips::toPixels(int(line.page.height)));
    window.resize(control->size());
    window.show();

    int code = Printed;
    const auto end = [&](int exitCode, const QString &why) {
        if (!why.isEmpty())
            say(why);
        code = exitCode;
        app.quit();
    };
    const int timeout = TimeScale::scaled(PageTimeout);
    QTimer deadline;
    deadline.setSingleShot(true);
    std::unique_ptr<QObject> job;
    if (toPdf) {
        auto *output = new PdfOutput(*control, plan, line.pdfPath);
        job.reset(output);
        QObject::connect(output, &PdfOutput::finished, &app, [&](const QString &why) {
            end(why.isEmpty() ? Printed : NotPrinted, why);
        });
        // The PDF is drawn from the page itself: loaded is enough.
        QObject::connect(control, &Lumeth::pageLoaded, output, [&, output](bool ok) {
            if (!deadline.isActive())
                return;
            deadline.stop();
            if (ok)
                output->write();
            else
                end(NoPage, u"报表页面无法打开。"_s);
        });
        QObject::connect(&deadline, &QTimer::timeout, &app,
                         [&] { end(NoPage, u"报表页面在时限内没有打开。"_s); });
        deadline.start(timeout);
    } else {
        auto *capture = new TileCapture(*control, plan, timeout);
        job.reset(capture);
        QObject::connect(capture, &TileCapture::failed, &app,
                         [&](const QString &why) { end(NoPage, why); });
        QObject::connect(capture, &TileCapture::captured, &app, [&](const QList<QImage> &tiles) {
            const QString why = PaperPrint::print(plan, tiles, QFileInfo(page).completeBaseName());
            end(why.isEmpty() ? Printed : NotPrinted, why);
        });
    }
    app.exec();
    return code;
}
