// PDF export from the data-application view: the report page written as a
// PDF file whose text is text, on the paper the printout uses, and a target
// that cannot be written leaves nothing behind.

#include "WindowSession.h"
#include "application/ReportMaker.h"
#include "application/ReportPane.h"
#include "pagesetup/PageSetupController.h"
#include "pagesetup/PdfExport.h"
#include "pagesetup/PrintPlan.h"
#include "records/RecordSources.h"
#include "reportview/Lumeth.h"
#include "widgets/PopupMenu.h"
#include "window/AppMenus.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

const QString Person = u"欧阳明远"_s;

// What a poppler tool prints about file, or "" when it fails.
QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // The person's approval form shown in the data-application view.
    void showReport()
    {
        const QString file = m_session.path(u"导出.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(file));
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            sources.setFieldText(0, Person);
            sources.updateAll();
            sources.detachAll();
        }
        m_session.started(file);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        QVERIFY(pane()->hasLumeth());
        // The control may show an earlier page until the new one has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(Person), 30000);
    }

    QString shownText()
    {
        QString text;
        bool done = false;
        pane()->lumeth()->view()->page()->toPlainText([&](const QString &result) {
            text = result;
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, 10000) ? text : QString();
    }

    enum class Outcome { NotRun, Written, Refused };

    // File menu "导出PDF文件(&F)..." with path chosen in the save dialog.
    Outcome exportTo(const QString &path)
    {
        m_session.dialogs->choose(path);
        QSignalSpy finished(window().pdfExport(), &PdfExport::finished);
        PopupMenu *menu = window().menus()->SmartMenuXP1;
        QAction *action = menu->action(menu->IndexOfKey(u"key导出PDF"_s));
        if (!action || !action->isEnabled())
            return Outcome::NotRun;
        action->trigger();
        if (!finished.wait(60000) || m_session.dialogs->requests.isEmpty())
            return Outcome::NotRun;
        const DialogService::Request &asked = m_session.dialogs->requests.last();
        if (!asked.save || asked.filter != u"PDF文件(*.pdf)|*.pdf"_s)
            return Outcome::NotRun;
        return finished.first().first().toBool() ? Outcome::Written : Outcome::Refused;
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void writesTheReportAsTextOnThePrintedPaper_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("shiftRight");
        QTest::newRow("A4 landscape") << 4 << "";
        QTest::newRow("B5 upright, shifted") << 7 << "1.5";
    }

    void writesTheReportAsTextOnThePrintedPaper()
    {
        QFETCH(int, preset);
        QFETCH(QString, shiftRight);
        showReport();
        window().pageSetup()->applyPreset(preset);
        window().pageSetup()->shiftRight()->setText(shiftRight);

        const QString path = m_session.path(u"报表.pdf"_s);
        QCOMPARE(exportTo(path), Outcome::Written);
        QCOMPARE(m_session.balloon(), PdfExport::Saved);
        QVERIFY(QFileInfo(path).size() > 0);
        const QStringList files{u"导出.tvx"_s, u"报表.pdf"_s};
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::Files), files);

        const QString text = poppler(u"pdftotext"_s, {path, u"-"_s});
        QVERIFY2(text.contains(Person), qPrintable(text));
        QVERIFY(text.contains(u"干部任免审批表"_s));
        QVERIFY2(text.contains(u"姓名"_s), qPrintable(text));

        // The paper as it lies, in points: landscape turns the upright sides.
        const PrintPlan plan(pane()->lumeth()->width() * 15.0, pane()->lumeth()->height() * 15.0,
                             preset % 2 == 0 ? PrintPlan::Landscape : PrintPlan::Portrait,
                             shiftRight, QString());
        const QSize paper = plan.paperSize();
        const double across = (plan.landscape() ? paper.height() : paper.width()) / 20.0;
        const double down = (plan.landscape() ? paper.width() : paper.height()) / 20.0;
        const QString info = poppler(u"pdfinfo"_s, {path});
        const QRegularExpressionMatch size =
            QRegularExpression(uR"(Page size:\s+([\d.]+) x ([\d.]+) pts)"_s).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - across) <= 1, qPrintable(info));
        QVERIFY2(qAbs(size.captured(2).toDouble() - down) <= 1, qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(u"Pages:\\s+1\\b"_s)));
    }

    void aTargetThatCannotBeWrittenLeavesNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder missing") << "没有的文件夹/报表.pdf";
        QTest::newRow("a folder") << "文件夹.pdf";
    }

    void aTargetThatCannotBeWrittenLeavesNothing()
    {
        QFETCH(QString, target);
        showReport();
        QVERIFY(QDir(m_session.path(QString())).mkdir(u"文件夹.pdf"_s));
        const QStringList before = QDir(m_session.path(QString())).entryList(QDir::AllEntries);

        QCOMPARE(exportTo(m_session.path(target)), Outcome::Refused);
        QVERIFY(m_session.balloon().startsWith(u"无法写入PDF文件"_s));
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::AllEntries), before);
        QVERIFY(QFileInfo(m_session.path(u"文件夹.pdf"_s)).isDir());
        QVERIFY(QDir(m_session.path(u"文件夹.pdf"_s)).isEmpty());
    }
};

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
