#include "PrintServer.h"
#include "TestPointer.h"
#include "WindowSession.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "reportview/Lumeth.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Mean difference per colour channel of two pictures of the same size.
double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// Pixels darker than middle grey: text and lines of the form.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column)
            dark += qGray(image.pixel(column, row)) < 128;
    }
    return dark;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WindowSession::setUpProgram(m_config);
        QVERIFY2(m_server.start(), "the private print server did not start");
    }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void printButtonPrintsTheApprovalForm()
    {
        const QString file = m_session.makeDocument(u"名单.tvx"_s, u"张印"_s);
        MainWindow &window = m_session.started(file);
        const int before = PrintServer::completedJobs();
        QVERIFY(before >= 0);

        // In 数据编辑 there is no report: the command prints nothing.
        window.commands()->toolbarClicked(ToolButton::Print);

        auto *button = window.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.viewShown(1));
        ReportView *view = window.reports()->pane()->lumeth();
        // The form has been drawn once its lines show.
        QTRY_VERIFY_WITH_TIMEOUT(darkPixels(view->grab().toImage()) > 1000, 30000);
        // The print program started by the button waits for its page as a
        // user's would, not at the test's quickened pace.
        qputenv("ZANTHE_TIME_SCALE", "1");
        window.commands()->toolbarClicked(ToolButton::Print);
        QVERIFY(PrintServer::waitForCompleted(before + 1));
        QCOMPARE(PrintServer::completedJobs(), before + 1);

        const QString pdf = m_session.path(u"printed.pdf"_s);
        QVERIFY(QFile::copy(m_server.output(), pdf));
        QCOMPARE(PrintServer::images(pdf).size(), 12);

        // The printout at 15 twips a pixel against the view's own picture:
        // the control's area starts at the margins (670.5, 894).
        const QImage paper = PrintServer::raster(pdf, 96);
        const QImage shown = view->grab().toImage();
        QVERIFY(!paper.isNull() && !shown.isNull());
        const QRect area(qRound(670.5 / 15), qRound(894.0 / 15), shown.width(), shown.height());
        QVERIFY(paper.rect().contains(area));
        const QImage printed = paper.copy(area);
        // Coarsely: eight by eight pixel blocks, so sharper print does not count.
        const QSize coarse = shown.size() / 8;
        const double apart =
            difference(printed.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                       shown.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(apart < 8, qPrintable(QString::number(apart)));
        // The form is on the page, not a blank sheet.
        QVERIFY(darkPixels(printed) > 1000);

        const QString samples = qEnvironmentVariable("ZANTHE_PRINT_SAMPLES");
        if (!samples.isEmpty()) {
            paper.save(samples + u"/printed.png"_s);
            shown.save(samples + u"/shown.png"_s);
            QFile::copy(pdf, samples + u"/printed.pdf"_s);
        }
    }

    // The report view's menu Formzdfz: a right click or the context-menu
    // key over the page opens it at the mouse cursor, and its one item
    // prints the page.
    void contextMenuPrintsThePage_data()
    {
        QTest::addColumn<bool>("fromKeyboard");
        QTest::newRow("right click, item clicked") << false;
        QTest::newRow("context-menu key, access key") << true;
    }

    void contextMenuPrintsThePage()
    {
        QFETCH(bool, fromKeyboard);
        const QString file = m_session.makeDocument(u"名单.tvx"_s, u"张印"_s);
        MainWindow &window = m_session.started(file);
        auto *button = window.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.viewShown(1));
        ReportView *view = window.reports()->pane()->lumeth();
        QTRY_VERIFY_WITH_TIMEOUT(darkPixels(view->grab().toImage()) > 1000, 30000);
        const PopupMenu *formMenu = window.findChild<PopupMenu *>(u"Formzdfz"_s);
        QVERIFY(formMenu);
        const QPoint over(60, 40);
        QVERIFY(TestPointer::place(view->mapToGlobal(over)));
        const int before = PrintServer::completedJobs();
        QVERIFY(before >= 0);
        qputenv("ZANTHE_TIME_SCALE", "1");

        if (fromKeyboard) {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Menu);
        } else {
            QTest::mousePress(view, Qt::RightButton, {}, over);
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(shown, formMenu->menu(formMenu->indexOfKey(u"key"_s)));
        QCOMPARE(shown->pos(), QCursor::pos());
        QCOMPARE(shown->actions().size(), 1);
        QAction *print = shown->actions().first();
        QCOMPARE(print->text(), u"打印输出(&P)     "_s);
        if (fromKeyboard) {
            QTest::keyClick(shown, Qt::Key_P);
        } else {
            QTest::mouseRelease(view, Qt::RightButton, {}, over);
            QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(print).center());
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(PrintServer::waitForCompleted(before + 1));
        QCOMPARE(PrintServer::completedJobs(), before + 1);
        const QString pdf = m_session.path(u"printed.pdf"_s);
        QVERIFY(QFile::copy(m_server.output(), pdf));
        QCOMPARE(PrintServer::images(pdf).size(), 12);
    }

    // The A4 preset prints an A4 job, as the PDF export and the batch print
    // do, with the page's tiles placed on it.
    void a4PresetPrintsOnA4()
    {
        const QString file = m_session.makeDocument(u"名单.tvx"_s, u"张印"_s);
        MainWindow &window = m_session.started(file);
        auto *button = window.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.viewShown(1));
        PopupMenu *presets = window.menus()->pagePresetMenu;
        QAction *a4 = presets->action(presets->indexOfKey(u"key预设页面设置3"_s));
        QVERIFY(a4);
        a4->trigger();
        QTRY_COMPARE(window.reports()->pane()->pageWidthBox->text(), u"21"_s);
        ReportView *view = window.reports()->pane()->lumeth();
        QTRY_VERIFY_WITH_TIMEOUT(darkPixels(view->grab().toImage()) > 1000, 30000);
        const int before = PrintServer::completedJobs();
        QVERIFY(before >= 0);
        qputenv("ZANTHE_TIME_SCALE", "1");
        window.commands()->toolbarClicked(ToolButton::Print);
        QVERIFY(PrintServer::waitForCompleted(before + 1));
        const QString pdf = m_session.path(u"printed.pdf"_s);
        QVERIFY(QFile::copy(m_server.output(), pdf));
        const QSizeF sheet = PrintServer::pageSize(pdf);
        QVERIFY2(qAbs(sheet.width() - 595.28) < 1 && qAbs(sheet.height() - 841.89) < 1,
                 qPrintable(u"%1 x %2"_s.arg(sheet.width()).arg(sheet.height())));
        QCOMPARE(PrintServer::images(pdf).size(), 12);
        QVERIFY(darkPixels(PrintServer::raster(pdf, 48)) > 500);
    }

    // A print that cannot be done says why in the balloon: here the print
    // server is out of reach, so there is no printer to take the job.
    void printFailureIsSaidInTheBalloon()
    {
        const QString file = m_session.makeDocument(u"名单.tvx"_s, u"张印"_s);
        MainWindow &window = m_session.started(file);
        auto *button = window.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.viewShown(1));
        QSignalSpy failed(window.reports()->pane(), &ReportPane::printFailed);
        const int before = PrintServer::completedJobs();
        const QByteArray server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", m_session.path(u"no-server.sock"_s).toLocal8Bit());
        window.commands()->toolbarClicked(ToolButton::Print);
        qputenv("CUPS_SERVER", server);
        QVERIFY(failed.wait(120000));
        const QString reason = failed.first().first().toString();
        // The print program's own sentence, without the web engine's chatter.
        QVERIFY2(reason.endsWith(u'。') && !reason.contains(u"qt."_s), qPrintable(reason));
        QCOMPARE(m_session.balloon(), u"打印没有完成："_s + reason);
        QCOMPARE(PrintServer::completedJobs(), before);
    }

private:
    QTemporaryDir m_config;
    WindowSession m_session;
    PrintServer m_server;
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
