// The report view control in the program as it runs: loaded with the first
// report rather than at start, and shown without the window going black.

#include "ProgramProcess.h"
#include "WindowSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Whether process pid has mapped a library whose file name contains name.
bool mapped(qint64 pid, const QString &name)
{
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(name);
}

// The share of pixels that are black or nearly so.
double blackShare(const QImage &image)
{
    qint64 black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qMax(qMax(qRed(line[x]), qGreen(line[x])), qBlue(line[x])) < 24)
                ++black;
        }
    }
    return image.isNull() ? 0.0 : double(black) / double(image.width() * image.height());
}

// Whether the page is drawn: the report pane shows its own grey round the
// page, and the form's lines and text show on the page.
bool pageDrawn(const QImage &image)
{
    // The pane: the rows and columns with a long run of its grey, so that
    // the odd grey pixel of smoothed text elsewhere does not count.
    const QRgb grey = qRgb(128, 128, 128);
    std::vector<int> rows(image.height()), columns(image.width());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == grey) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    const auto spanOf = [](const std::vector<int> &counts) {
        const auto long_ = [](int count) { return count >= 100; };
        const auto first = std::find_if(counts.begin(), counts.end(), long_);
        const auto last = std::find_if(counts.rbegin(), counts.rend(), long_);
        return first == counts.end()
                   ? std::pair{0, -1}
                   : std::pair{int(first - counts.begin()), int(counts.rend() - last) - 1};
    };
    const auto [top, bottom] = spanOf(rows);
    const auto [left, right] = spanOf(columns);
    if (bottom - top < 100 || right - left < 100)
        return false;
    int dark = 0;
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = left; x <= right; ++x) {
            if (qMax(qMax(qRed(line[x]), qGreen(line[x])), qBlue(line[x])) < 100)
                ++dark;
        }
    }
    return dark > 1000;
}

} // namespace

class TestReportProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QPoint m_applicationButton;

private slots:
    void initTestCase()
    {
        WindowSession::setUpProgram(m_config);
        m_applicationButton = ProgramProcess::widgetInMainWindow(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(!m_applicationButton.isNull());
    }

    void firstReportLoadsTheControlAndNeverShowsBlack()
    {
        QTemporaryDir dir;
        const QString app = dir.filePath(u"app"_s);
        ProgramProcess::Program program(app, dir.filePath(u"config"_s), 20);
        QVERIFY(program.start({}));
        QVERIFY(program.focusMainWindow());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app + u"/未命名.tvx"_s), 20000);
        // Under load the title may come a moment after the window.
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = ProgramProcess::findWindow(program.pid(), ProgramProcess::WindowTitle))
                 .isEmpty(),
            20000);
        // The first screen needs neither the control nor the web engine.
        QVERIFY(!mapped(program.pid(), u"libLumeth"_s));
        QVERIFY(!mapped(program.pid(), u"libQt6WebEngineCore"_s));

        // The screen where the window is: the program may give its window a
        // new surface on the way, and there is no window manager to draw
        // anything else there.
        QString place;
        QVERIFY(ProgramProcess::xdotool({u"getwindowgeometry"_s, u"--shell"_s, window}, &place));
        QMap<QString, int> geometry;
        for (const QString &line : place.split(u'\n')) {
            const QStringList pair = line.split(u'=');
            if (pair.size() == 2)
                geometry[pair[0]] = pair[1].toInt();
        }
        const QRect area(geometry[u"X"_s], geometry[u"Y"_s], geometry[u"WIDTH"_s],
                         geometry[u"HEIGHT"_s]);
        QVERIFY(area.width() > 100 && area.height() > 100);
        QScreen *screen = QGuiApplication::primaryScreen();
        const auto grab = [&] {
            return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        };
        QVERIFY(program.click(m_applicationButton));
        // Every picture of the window from the click until the report pane
        // shows and the page is drawn on it.
        double blackest = 0;
        QImage shown;
        const bool drawn = QTest::qWaitFor(
            [&] {
                shown = grab();
                blackest = qMax(blackest, blackShare(shown));
                return mapped(program.pid(), u"libQt6WebEngineCore"_s) && pageDrawn(shown);
            },
            30000);
        QVERIFY(drawn);
        QVERIFY(program.running());
        // The window's own text is a few hundredths of it.
        QVERIFY2(blackest < 0.05, qPrintable(u"%1 of the window was black"_s.arg(blackest)));
    }
};

QTEST_MAIN(TestReportProcess)
#include "tst_reportprocess.moc"
