// The roster whole, from the real window: 导出PDF文件 on a global table writes
// every person of the report, not only the page on show, under the
// document's name as title, and shows that page again, and the batch output
// makes the same roster as one PDF; 导出Excel花名册 writes
// the chosen columns of every person, read back by a spreadsheet reader.

#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchDialog.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/AppMenus.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/workbook/ColumnDialog.h"
#include "gui/workbook/WorkbookExport.h"
#include "logic/records/DatesAges.h"
#include "reportview/Lumeth.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Debian's interpreter, for which python3-openpyxl is installed.
const QString Python = u"/usr/bin/python3"_s;

// The five persons in roster order, two to a page once showRoster has run, so the first page holds
// only the first two; the checks below rely on this count and order.
const QStringList Names = {u"周一鸣"_s, u"李秀兰"_s, u"赵建国"_s, u"钱多多"_s, u"孙小美"_s};

// Runs a program and returns its standard output as UTF-8, or an empty string when it does not
// finish within 60 seconds or exits non-zero, so a failed run makes the contains checks fail
// rather than hang.
QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestRosterExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // Reads the report view's page text through the asynchronous toPlainText callback, waiting up
    // to 10 seconds, and returns an empty string if no answer comes.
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

    // Five persons, their global table shown two to a page.
    void showRoster()
    {
        const QString file = TestDocuments::makePeople(
            m_session.path(u"临河县干部.tvx"_s), int(Names.size()), [](int person, int editor) {
                // Only editor 0 (the name) and editor 2 get values; every person shares the text
                // 1978.12, from which the workbook test computes the expected age.
                if (editor == 0)
                    return Names.at(person);
                return editor == 2 ? u"1978.12"_s : QString();
            });
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        pane()->perPageBox->setText(u" 2"_s);
        QTest::mouseClick(pane()->barTabs[1], Qt::LeftButton);
        // Polled because the page renders asynchronously; the second person shown and the third
        // absent prove the two-to-a-page split.
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(Names.at(1)), 30000);
        QVERIFY(!shownText().contains(Names.at(2)));
    }

    // QVERIFY here returns only from this helper, marking the test failed while the caller carries
    // on.
    void trigger(const QString &key)
    {
        PopupMenu *menu = window().menus()->mainMenu;
        QAction *action = menu->action(menu->indexOfKey(key));
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }

private slots:
    // The program is set up once with the temporary configuration, while init and cleanup begin
    // and end a fresh session around each test.
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void pdfHoldsTheWholeRoster()
    {
        showRoster();
        const QString path = m_session.path(u"花名册.pdf"_s);
        // The path is chosen before the export asks for it, so no dialog is left waiting.
        m_session.dialogs->choose(path);
        // The spy is made before the trigger so that an early finished is not missed; its first
        // argument is taken as success.
        QSignalSpy finished(window().outputs()->pdfExport(), &PdfExport::finished);
        trigger(u"key导出PDF"_s);
        QVERIFY(finished.wait(60000));
        QVERIFY(finished.first().first().toBool());
        const QString text = output(u"pdftotext"_s, {path, u"-"_s});
        for (const QString &name : Names)
            QVERIFY2(text.contains(name), qPrintable(name));
        // In their order, under the document's name.
        QVERIFY(text.contains(u"临河县干部"_s));
        // Person 0 coming before person 4 in the extracted text shows the roster kept its order.
        QVERIFY(text.indexOf(Names.at(0)) < text.indexOf(Names.at(4)));
        // The page on show comes back.
        QTRY_VERIFY_WITH_TIMEOUT(!shownText().contains(Names.at(2)), 30000);
        QVERIFY(shownText().contains(Names.at(0)));

        // The batch output makes the same roster, never as a file each.
        const QString batchPath = m_session.path(u"批量花名册.pdf"_s);
        m_session.dialogs->choose(batchPath);
        QSignalSpy batchFinished(window().outputs()->batchOutput(), &BatchOutput::finished);
        trigger(u"key批量导出PDF"_s);
        QTRY_VERIFY(window().outputs()->batchOutput()->dialog());
        BatchDialog *dialog = window().outputs()->batchOutput()->dialog();
        // With one file per person the roster side is disabled, so it is picked only after
        // switching to one file.
        QTest::mouseClick(dialog->kindOptions[BatchDialog::FilePerPerson], Qt::LeftButton);
        QVERIFY(!dialog->sideOptions[BatchDialog::Roster]->isEnabled());
        QTest::mouseClick(dialog->kindOptions[BatchDialog::OneFile], Qt::LeftButton);
        QTest::mouseClick(dialog->sideOptions[BatchDialog::Roster], Qt::LeftButton);
        QCOMPARE(dialog->sides(), BatchDialog::Roster);
        dialog->accept();
        // accept may already have emitted finished; waiting then would only time out, because wait
        // looks for a new emission.
        QVERIFY(!batchFinished.isEmpty() || batchFinished.wait(60000));
        QVERIFY(batchFinished.first().first().toBool());
        const QString batchText = output(u"pdftotext"_s, {batchPath, u"-"_s});
        for (const QString &name : Names)
            QVERIFY2(batchText.contains(name), qPrintable(name));
    }

    void workbookHoldsTheChosenColumns()
    {
        showRoster();
        pane()->titleBox->setText(u"干部一览表"_s);
        // Given without extension; the reader below opens this path with .xlsx added.
        const QString path = m_session.path(u"一览表"_s);
        m_session.dialogs->choose(path);
        QSignalSpy finished(window().outputs()->workbookExport(), &WorkbookExport::finished);
        QTest::mouseClick(pane()->workbookButton, Qt::LeftButton);
        ColumnDialog *dialog = window().outputs()->workbookExport()->dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->chosen().first(), u"序号"_s);
        // Chosen in an order other than the default, which starts with 序号, so the header row shows
        // that the chosen order is kept.
        dialog->choose({u"姓名"_s, u"序号"_s, u"年龄"_s});
        dialog->accept();
        QVERIFY(!finished.isEmpty() || finished.wait(60000));
        QVERIFY(finished.first().first().toBool());
        // The script prints each row of the active sheet with its values joined by a bar, one line
        // per row.
        const QString rows =
            output(Python,
                   {u"-c"_s,
                    u"import sys, openpyxl\n"
                    u"s = openpyxl.load_workbook(sys.argv[1]).active\n"
                    u"for r in s.iter_rows(values_only=True): print('|'.join(str(v) for v in r))"_s,
                    path + u".xlsx"_s});
        const QStringList lines = rows.split(u'\n', Qt::SkipEmptyParts);
        // One title row, one header row, then one row per person.
        QCOMPARE(lines.size(), 2 + Names.size());
        QVERIFY(lines.at(0).startsWith(u"干部一览表"_s));
        QCOMPARE(lines.at(1), u"姓名|序号|年龄"_s);
        // The expected age uses the same function and the pane's cut-off date, so the check does
        // not depend on the day it runs; every person gets the same age.
        const int age = DatesAges::fullYears(u"1978.12"_s, pane()->cutOffBox->date()).value();
        for (int i = 0; i < Names.size(); ++i)
            QCOMPARE(lines.at(2 + i), u"%1|%2|%3"_s.arg(Names.at(i)).arg(i + 1).arg(age));
        // The choice is the next one's start.
        QTest::mouseClick(pane()->workbookButton, Qt::LeftButton);
        // Opening the dialog again must show the last choice; it is rejected so no second export
        // runs.
        QVERIFY(window().outputs()->workbookExport()->dialog());
        QCOMPARE(window().outputs()->workbookExport()->dialog()->chosen(),
                 (QStringList{u"姓名"_s, u"序号"_s, u"年龄"_s}));
        window().outputs()->workbookExport()->dialog()->reject();
    }
};

QTEST_MAIN(TestRosterExport)
#include "tst_rosterexport.moc"
