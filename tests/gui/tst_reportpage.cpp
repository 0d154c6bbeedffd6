// The report page written from a record: every character of the record
// reaches the page file, the report view and the print program's PDF, and
// so does the photo, which the view loads from the application folder.

#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "logic/records/RecordSources.h"
#include "reportview/Lumeth.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// 𠈌 takes four bytes in GB18030; "€" is not where GBK's code page has it.
const QString Name = u"王𠈌"_s;
const QString Post = u"驻欧€代表"_s;
constexpr int NameEditor = 0;
constexpr int PostEditor = 17;

} // namespace

class TestReportPage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    QString shownText()
    {
        QString text;
        bool done = false;
        QWebEnginePage *page = static_cast<Lumeth *>(pane()->lumeth())->view()->page();
        page->toPlainText([&](const QString &result) {
            text = result;
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, 10000) ? text : QString();
    }

    // The print program's PDF of the report page; "" when it fails.
    QString printToPdf()
    {
        const QString pdf = m_session.path(u"报表.pdf"_s);
        QProcess corvane;
        corvane.start(QStringLiteral(CORVANE_BIN), {u" 12000* 9000O1"_s, u"--pdf"_s, pdf});
        if (!corvane.waitForFinished(120000) || corvane.exitCode() != 0) {
            qWarning("%s", corvane.readAllStandardError().constData());
            return QString();
        }
        return pdf;
    }

    // What a poppler tool prints, or "" when it fails.
    static QString poppler(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QByteArray photo()
    {
        QImage picture(90, 120, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 160));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void rareCharactersReachTheViewAndThePrintout()
    {
        const QString file = m_session.path(u"生僻字.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(file));
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            QVERIFY(sources.setFieldText(NameEditor, Name));
            QVERIFY(sources.setFieldText(PostEditor, Post));
            QVERIFY(sources.setPhoto(photo()));
            sources.updateAll();
            sources.detachAll();
        }
        m_session.started(file);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        QVERIFY(pane()->hasLumeth());
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(Name), 30000);
        QVERIFY2(shownText().contains(Post), qPrintable(shownText()));

        // The page is GB18030 throughout and says so.
        QFile page(ReportMaker::pagePath());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QStringDecoder decode("GB18030");
        const QString written = decode(page.readAll());
        QVERIFY(!decode.hasError());
        QVERIFY(written.contains(Name) && written.contains(Post));
        QVERIFY(written.contains(u"charset=GB18030"_s, Qt::CaseInsensitive));
        QVERIFY(!written.contains(u"charset=gbk"_s, Qt::CaseInsensitive));

        const QString pdf = printToPdf();
        QVERIFY(!pdf.isEmpty());
        const QString text = poppler(u"pdftotext"_s, {pdf, u"-"_s});
        QVERIFY2(text.contains(Name) && text.contains(Post), qPrintable(text));
        // The photo, drawn from the application folder: one picture below
        // the two heading lines.
        const QStringList images =
            poppler(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 3);
    }
};

QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
