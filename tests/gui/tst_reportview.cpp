// The report view control: the page it shows, reloads from disk, refuses
// scripts and remote loading, shows nothing but the page and what its own
// folder holds, and the print command it starts.

#include "logic/reports/Templates.h"
#include "reportview/Lumeth.h"

#include <QCursor>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

QString pageText(Lumeth &control)
{
    QString text;
    bool done = false;
    control.view()->page()->toPlainText([&](const QString &result) {
        text = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return u"(no answer)"_s;
    return text;
}

// The text of a PDF file as pdftotext reads it, or "" when it fails.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {pdf, u"-"_s});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page as the web engine prints it, into pdf.
bool printPage(Lumeth &control, const QString &pdf)
{
    QSignalSpy printed(control.view()->page(), &QWebEnginePage::pdfPrintingFinished);
    control.view()->page()->printToPdf(pdf);
    return printed.wait(60000) && printed.first().at(1).toBool();
}

struct Started
{
    QString program;
    QStringList arguments;
    int count = 0;
};

} // namespace

class TestReportView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Files the page must never show, outside the page's folder.
    QTemporaryDir m_outside;
    Started m_started;

    QString page() const { return m_dir.filePath(u"报表.htm"_s); }

private slots:
    void init()
    {
        m_started = Started();
        Lumeth::setStarter(
            [this](const QString &program, const QStringList &arguments, const Lumeth::Failed &) {
                m_started.program = program;
                m_started.arguments = arguments;
                ++m_started.count;
            });
    }

    void refreshReadsThePageAgain()
    {
        QVERIFY(writeFile(page(), u"<html><body>第一版</body></html>"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        control.show();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(pageText(control), u"第一版"_s);
        QVERIFY(writeFile(page(), u"<html><body>第二版</body></html>"_s));
        control.reload();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(pageText(control), u"第二版"_s);
    }

    void scriptsAndRemoteLoadingAreOff()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString remote = u"http://127.0.0.1:%1/x.png"_s.arg(server.serverPort());
        QVERIFY(writeFile(page(), u"<html><head><title>原题</title></head><body>"
                                  u"<script>document.title='运行了'</script>"
                                  u"<img src=\""_s +
                                      remote + u"\">正文</body></html>"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        control.show();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(pageText(control), u"正文"_s);
        QCOMPARE(control.view()->page()->title(), u"原题"_s);
        QCoreApplication::processEvents();
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!server.waitForNewConnection(200));
    }

    void rareCharactersShowWhateverTheTemplateDeclares_data()
    {
        QTest::addColumn<QString>("head");
        QTest::newRow("Content-Type gbk")
            << u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               u"charset=gbk\"><title>表</title></head><body>"_s;
        QTest::newRow("charset gbk") << u"<html><head><meta charset=\"gbk\"></head><body>"_s;
        QTest::newRow("no declaration") << u"<html><head><title>表</title></head><body>"_s;
        QTest::newRow("no head") << u"<table><tr><td>"_s;
    }

    void rareCharactersShowWhateverTheTemplateDeclares()
    {
        QFETCH(QString, head);
        // 𠈌 takes four bytes in GB18030 and "€" is not where GBK has it.
        QVERIFY(Templates::writePage(page(), head + u"姓名王𠈌，工资€100。"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        control.show();
        QVERIFY(loaded.wait(20000));
        const QString shown = pageText(control);
        QVERIFY2(shown.contains(u"姓名王𠈌，工资€100。"_s), qPrintable(shown));
    }

    void thePageStaysAndLoadsOnlyFromItsFolder_data()
    {
        QTest::addColumn<QString>("markup");
        const QString secret =
            QUrl::fromLocalFile(m_outside.filePath(u"secret.txt"_s)).toString(QUrl::FullyEncoded);
        const QString style =
            QUrl::fromLocalFile(m_outside.filePath(u"outside.css"_s)).toString(QUrl::FullyEncoded);
        QTest::newRow("iframe, slashes")
            << u"<iframe/src=\"%1\"/width=\"600\"/height=\"200\"></iframe>"_s.arg(secret);
        QTest::newRow("iframe, tabs")
            << u"<iframe\tsrc=\"%1\"\twidth=\"600\"\theight=\"200\"></iframe>"_s.arg(secret);
        QTest::newRow("iframe of the folder's own file")
            << u"<iframe src=\"secret.txt\" width=\"600\" height=\"200\"></iframe>"_s;
        QTest::newRow("object")
            << u"<object/data=\"%1\"/type=\"text/plain\"/width=\"600\"></object>"_s.arg(secret);
        QTest::newRow("embed") << u"<embed/src=\"%1\"/type=\"text/plain\"/width=\"600\">"_s.arg(
            secret);
        QTest::newRow("meta refresh, slashes")
            << u"<meta/http-equiv=\"refresh\"/content=\"0;url=%1\">"_s.arg(secret);
        QTest::newRow("meta refresh, tabs")
            << u"<meta\thttp-equiv=\"refresh\"\tcontent=\"0;url=%1\">"_s.arg(secret);
        QTest::newRow("meta refresh of the folder's own file")
            << u"<meta http-equiv=\"refresh\" content=\"0;url=secret.txt\">"_s;
        QTest::newRow("style sheet outside the folder")
            << u"<link rel=\"stylesheet\" href=\"%1\">"_s.arg(style);
    }

    void thePageStaysAndLoadsOnlyFromItsFolder()
    {
        QFETCH(QString, markup);
        QVERIFY(writeFile(m_outside.filePath(u"secret.txt"_s), u"OUTSIDE-SECRET 外面"_s));
        QVERIFY(writeFile(m_outside.filePath(u"outside.css"_s),
                          u"body::after { content: \"OUTSIDE-SECRET\" }"_s));
        QVERIFY(writeFile(m_dir.filePath(u"secret.txt"_s), u"FOLDER-SECRET 里面"_s));
        // The folder's own style sheet, as a template may bring one.
        QVERIFY(writeFile(m_dir.filePath(u"inside.css"_s),
                          u"body::before { content: \"INSIDE-STYLE\" }"_s));
        QVERIFY(writeFile(page(), u"<html><head><meta charset=\"utf-8\">"
                                  u"<link rel=\"stylesheet\" href=\"inside.css\"></head>"
                                  u"<body><p>正文</p>"_s +
                                      markup + u"<p>结尾</p></body></html>"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        control.show();
        QVERIFY(loaded.wait(20000));

        // Printing goes through the page, so a refresh it asked for has come
        // due by the time the PDF is there.
        const QString pdf = m_outside.filePath(u"page.pdf"_s);
        QVERIFY(printPage(control, pdf));
        QCOMPARE(control.view()->url(), QUrl::fromLocalFile(page()));
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(u"正文"_s) && printed.contains(u"结尾"_s), qPrintable(printed));
        QVERIFY2(printed.contains(u"INSIDE-STYLE"_s), qPrintable(printed));
        QVERIFY2(!printed.contains(u"SECRET"_s), qPrintable(printed));
        QCOMPARE(control.view()->url(), QUrl::fromLocalFile(page()));
        QVERIFY(pageText(control).contains(u"正文"_s));
    }

    void printCommandCarriesSizeAndOrientation()
    {
        Lumeth control(page());
        control.show();
        control.resize(12000 / 15, 9000 / 15);
        control.setOrientation(u"2"_s);
        control.print();
        QCOMPARE(m_started.count, 1);
        QVERIFY(m_started.program.endsWith(u"/Corvane"_s));
        QCOMPARE(m_started.arguments, QStringList{u" 12000* 9000O2"_s});
    }

    void lastSizedAndLastOrientationWin()
    {
        Lumeth first(page());
        Lumeth second(page());
        // A shown control takes its sizes at once, as the hosts' controls are.
        first.show();
        second.show();
        first.setOrientation(u"2"_s);
        second.resize(600, 300);
        first.resize(400, 200);
        second.print();
        QCOMPARE(m_started.arguments, QStringList{u" 6000* 3000O2"_s});
        // Writing the orientation takes that control's size again.
        second.setOrientation(u"1"_s);
        first.print();
        QCOMPARE(m_started.arguments, QStringList{u" 9000* 4500O1"_s});
    }

    void webViewOverhangsTheControl()
    {
        Lumeth control(page());
        control.show();
        control.resize(500, 400);
        QCOMPARE(control.view()->geometry(), QRect(-12, -15, 500 + 38, 400 + 32));
    }

    // The control has no menu of its own: it asks its host for one at the
    // mouse cursor, whether the right button or the context-menu key asked.
    void rightClickAndMenuKeyAskForTheMenu()
    {
        QVERIFY(writeFile(page(), u"<html><body>内容</body></html>"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        QSignalSpy asked(&control, &Lumeth::contextMenuRequested);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QVERIFY(loaded.wait(20000));
        // Presses on the page land on the control, not in the page.
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(asked.count(), 0);
        QTest::mousePress(&control, Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(asked.count(), 1);
        QTest::mouseRelease(&control, Qt::RightButton, {}, QPoint(50, 50));
        QTest::keyClick(&control, Qt::Key_Menu);
        QCOMPARE(asked.count(), 2);
        // The key also asks while the page itself has the focus.
        QTest::keyClick(control.view(), Qt::Key_Menu);
        QCOMPARE(asked.count(), 3);
        for (const QList<QVariant> &request : std::as_const(asked))
            QCOMPARE(request.first().toPoint(), QCursor::pos());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(m_started.count, 0);
    }

    // A click on a link of the page to itself tells the host its query and
    // leaves the page where it is; the right button on the page still asks
    // for the host's menu, and a link elsewhere is not followed.
    void linksAreHeardNotFollowed()
    {
        const QString block = u"display:block;width:3000px;height:%1px"_s;
        QVERIFY(
            writeFile(page(), u"<html><body style=\"margin:0\">"
                              u"<a href=\"?persons=3.1.0\" style=\"%1\">人数</a>"
                              u"<a href=\"other.htm\" style=\"%2\">别处</a></body></html>"_s.arg(
                                  block.arg(200), block.arg(3000))));
        QVERIFY(writeFile(m_dir.filePath(u"other.htm"_s), u"<html><body>别处的页</body></html>"_s));
        Lumeth control(page());
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        QSignalSpy followed(&control, &Lumeth::linkFollowed);
        QSignalSpy asked(&control, &Lumeth::contextMenuRequested);
        control.resize(400, 400);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QVERIFY(loaded.wait(20000));
        control.setLinksFollowed(true);
        QWidget *surface = control.view()->focusProxy();
        QVERIFY(surface);
        const QPoint onLink = surface->mapFrom(&control, QPoint(100, 100));
        QTest::mouseMove(surface, onLink);
        QTest::mouseClick(surface, Qt::LeftButton, {}, onLink);
        QTRY_COMPARE_WITH_TIMEOUT(followed.count(), 1, 10000);
        QCOMPARE(followed.first().first().toUrl().query(), u"persons=3.1.0"_s);
        QTest::mousePress(surface, Qt::RightButton, {}, onLink);
        QTRY_COMPARE(asked.count(), 1);
        QTest::mouseRelease(surface, Qt::RightButton, {}, onLink);
        const QPoint elsewhere = surface->mapFrom(&control, QPoint(100, 350));
        QTest::mouseMove(surface, elsewhere);
        QTest::mouseClick(surface, Qt::LeftButton, {}, elsewhere);
        // Input reaches the page in order: once the next click on the first
        // link is heard, the one elsewhere has been refused.
        QTest::mouseMove(surface, onLink);
        QTest::mouseClick(surface, Qt::LeftButton, {}, onLink);
        QTRY_COMPARE_WITH_TIMEOUT(followed.count(), 2, 10000);
        QVERIFY(pageText(control).contains(u"人数"_s));
        QVERIFY(!pageText(control).contains(u"别处的页"_s));
    }
};

QTEST_MAIN(TestReportView)
#include "tst_reportview.moc"
