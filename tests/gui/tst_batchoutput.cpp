// Batch output from the data-application view: every person of the report,
// both sides of the approval form each, as one PDF with a bookmark per
// person, as one PDF per person in a folder, or as one print job; 取消 and
// a target that fails leave nothing behind.

#include "FullDisk.h"
#include "PrintServer.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/assistant/Assistant.h"
#include "gui/batch/BatchDialog.h"
#include "gui/batch/BatchOutput.h"
#include "gui/batch/BatchProgress.h"
#include "gui/commands/AppMenus.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "logic/batch/PdfBook.h"
#include "reportview/Lumeth.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringEncoder>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Twelve persons with two approval-form sides each give the 24 pages the messages and page counts
// expect.
constexpr int Persons = 12;
// A whole run of 24 pages may take a while on a busy machine.
constexpr int RunTimeout = 600000;

// Person n's name; the last two share one.
QString nameOf(int n)
{
    // Persons 0 to 10 get n + 1, but person 11 gets 11, so nameOf(10) and nameOf(11) are both
    // 批量人员11; the two-digit padding keeps names sorting by number.
    const int number = n == Persons - 1 ? n : n + 1;
    return u"批量人员"_s + QString::number(number).rightJustified(2, u'0');
}

int pageCount(const QString &pdf)
{
    // Runs pdfinfo through PrintServer::run and reads its Pages line; -1 when no line matches, so
    // any page-count comparison then fails.
    const QRegularExpressionMatch pages =
        QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(PrintServer::run(u"pdfinfo"_s, {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString pageText(const QString &pdf, int page)
{
    // pdftotext with -f and -l set to the same number extracts that single 1-based page, and "-"
    // sends the text to standard output.
    const QString n = QString::number(page);
    return PrintServer::run(u"pdftotext"_s, {u"-f"_s, n, u"-l"_s, n, pdf, u"-"_s});
}

// The first relation's name, which side two shows.
constexpr int SideTwoEditor = 24;
// The person the failure tests make trouble for, with a résumé far longer
// than the others'.
constexpr int Troubled = 4;
// The person's résumé sits in editor 20; the long one is 500 characters of 长.
constexpr int ResumeEditor = 20;
const QString LongResume(500, u'长');
// What only person n's second page holds.
QString sideTwoMark(int n)
{
    // The same sample text is written into the document by showPersons, so a page can be matched
    // against it.
    return TestDocuments::sampleText(n, SideTwoEditor);
}

} // namespace

class TestBatchOutput : public QObject
{
    Q_OBJECT

private:
    // The configuration folder lives for the whole run, while the session is begun and ended
    // around each test.
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    BatchOutput *batch() { return window().outputs()->batchOutput(); }

    // Twelve persons in the data-application view, on A4; change may alter
    // the document first.
    void showPersons(const std::function<bool(const QString &file)> &change = {})
    {
        // For each person and editor: editor 0 takes the name, the troubled person's résumé editor
        // takes the long text, editor 24 takes the side-two mark, and every other editor stays
        // empty.
        const QString file = TestDocuments::makePeople(
            m_session.path(u"会议.tvx"_s), Persons, [](int person, int editor) {
                if (editor == 0)
                    return nameOf(person);
                if (person == Troubled && editor == ResumeEditor)
                    return LongResume;
                return editor == SideTwoEditor ? sideTwoMark(person) : QString();
            });
        QVERIFY(!file.isEmpty());
        // change works on the document file before the program opens it; a false return fails the
        // test.
        QVERIFY(!change || change(file));
        m_session.started(file);
        // The 视图切换(1) button switches to the data-application view, where the report pane and its
        // Lumeth must be present.
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        QVERIFY(window().reports()->pane()->hasLumeth());
        // Page-setup preset 3 is applied before every run; the first test's page-size check
        // measures what it produces.
        window().outputs()->pageSetup()->applyPreset(3);
    }

    // The File menu item key opens the dialog; kind and both sides of the
    // approval form are chosen, then 开始.
    void startFromMenu(const QString &key, int copies = 1,
                       BatchDialog::Sides sides = BatchDialog::ApprovalForm)
    {
        PopupMenu *menu = window().menus()->mainMenu;
        // Triggering the action stands in for a menu click; a missing key or a disabled entry
        // fails here.
        QAction *action = menu->action(menu->indexOfKey(key));
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QTRY_VERIFY(batch()->dialog() && batch()->dialog()->isVisible());
        BatchDialog *dialog = batch()->dialog();
        // The dialog opens with the approval-form option already chosen, whatever sides the caller
        // asks for.
        QVERIFY(dialog->sideOptions[BatchDialog::ApprovalForm]->isChecked());
        // Clicking the radio button picks the sides, checked right after, before the copies are
        // set and 开始 is clicked.
        QTest::mouseClick(dialog->sideOptions[sides], Qt::LeftButton);
        QVERIFY(dialog->sideOptions[sides]->isChecked());
        dialog->copiesBox->setValue(copies);
        auto *start = dialog->findChild<QPushButton *>(u"Command批量输出开始"_s);
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // An empty array when the file cannot be read, so a comparison with the expected bytes
        // fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden files too: a piece left behind shows.
    static QStringList everything(const QString &folder)
    {
        // Sorted by name so the result can be compared with a sorted list of expected names.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    // Each test gets a fresh session, ended again in cleanup.
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void onePdfHoldsBothSidesOfEveryPersonWithABookmarkEach()
    {
        showPersons();
        // A QVERIFY failing inside showPersons only returns from that helper, so the test checks
        // for the failure and stops itself.
        if (QTest::currentTestFailed())
            return;
        const QString target = m_session.path(u"out/会议.pdf"_s);
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        // Queues the answer the next file dialog gets.
        m_session.dialogs->choose(target);
        QSignalSpy finished(batch(), &BatchOutput::finished);
        QSignalSpy done(batch(), &BatchOutput::personDone);
        startFromMenu(u"key批量导出PDF"_s);
        // The progress window must show within 30 seconds, long before the run ends.
        QTRY_VERIFY_WITH_TIMEOUT(batch()->progress() && batch()->progress()->isVisible(), 30000);
        QVERIFY(finished.wait(RunTimeout));
        // finished carries success as its first argument.
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(done.size(), Persons);
        // Only the PDF itself may be in the folder: no pieces from the run may be left.
        QCOMPARE(everything(QFileInfo(target).path()), QStringList{u"会议.pdf"_s});
        QVERIFY2(m_session.balloon().contains(u"已把12人的24页记录表保存为PDF文件"_s),
                 qPrintable(m_session.balloon()));

        // A4 in PDF points is 595.28 by 841.89, allowed half a point either way.
        QCOMPARE(pageCount(target), 2 * Persons);
        const QSizeF a4 = PrintServer::pageSize(target);
        QVERIFY2(qAbs(a4.width() - 595.28) < 0.5 && qAbs(a4.height() - 841.89) < 0.5,
                 qPrintable(u"%1 x %2"_s.arg(a4.width()).arg(a4.height())));
        // Person n fills pages 2n + 1 and 2n + 2; person 3, for example, has pages 7 and 8. Only
        // the second page may hold the mark, and only the first the name.
        for (int n = 0; n < Persons; ++n) {
            const QString first = pageText(target, 2 * n + 1);
            const QString second = pageText(target, 2 * n + 2);
            QVERIFY2(first.contains(nameOf(n)) && first.contains(u"干部任免审批表"_s),
                     qPrintable(first));
            QVERIFY2(second.contains(sideTwoMark(n)), qPrintable(second));
            QVERIFY2(!second.contains(nameOf(n)), qPrintable(second));
        }
        QStringList names;
        for (int n = 0; n < Persons; ++n)
            names << nameOf(n);
        // One bookmark per person in order, including the two persons who share a name.
        QCOMPARE(PdfBook::outline(target), names);
        // The view shows again the person it showed before.
        QCOMPARE(window().sources()->fieldText(0), nameOf(0));
    }

    void asksInTheBalloonBeforeReplacingThePdf_data()
    {
        QTest::addColumn<int>("answer");
        // Answer 0 accepts replacing the file; answer 1 refuses it.
        QTest::newRow("yes replaces it") << 0;
        QTest::newRow("no keeps it and asks for another name") << 1;
    }

    void asksInTheBalloonBeforeReplacingThePdf()
    {
        QFETCH(int, answer);
        showPersons();
        if (QTest::currentTestFailed())
            return;
        const QString target = m_session.path(u"旧会议.pdf"_s);
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older PDF");
        }
        m_session.dialogs->choose(target);
        QSignalSpy finished(batch(), &BatchOutput::finished);
        // The current template gives one page per person, so a replaced file holds 12 pages.
        startFromMenu(u"key批量导出PDF"_s, 1, BatchDialog::CurrentTemplate);
        QTRY_VERIFY(window().assistant()->answersShown());
        QCOMPARE(window().assistant()->pendingQuestion(), Question::批量导出PDF覆盖文件);
        QCOMPARE(m_session.balloon(), u"文件“旧会议.pdf”已经存在，请问是否覆盖？"_s);
        // The same waiting state as the document questions, and no dialog.
        QCOMPARE(window().findChild<QLabel *>(u"Label提示1"_s)->text(),
                 u"助手正在等待回答问题。"_s);
        // The question is asked only in the balloon: no choice dialog was opened and nothing has
        // been written yet.
        QVERIFY(m_session.dialogs->choices.isEmpty());
        QVERIFY(!batch()->running());
        QCOMPARE(contents(target), QByteArray("an older PDF"));

        // Counting the dialog requests before answering lets the no row see exactly one new file
        // dialog.
        const qsizetype asked = m_session.dialogs->requests.size();
        QVERIFY(m_session.answer(answer));
        QVERIFY(window().assistant()->pendingQuestion().isEmpty());
        QVERIFY(!window().assistant()->answersShown());
        if (answer == 0) {
            QVERIFY(finished.wait(RunTimeout));
            QVERIFY2(finished.first().first().toBool(), qPrintable(m_session.balloon()));
            QCOMPARE(pageCount(target), Persons);
            QCOMPARE(PdfBook::outline(target).size(), Persons);
        } else {
            // The file dialog comes again; cancelled, nothing is made.
            QCOMPARE(m_session.dialogs->requests.size(), asked + 1);
            QCOMPARE(m_session.dialogs->requests.last().title, u"批量导出PDF文件"_s);
            QVERIFY(!batch()->running());
            QCOMPARE(finished.size(), 0);
            QCOMPARE(contents(target), QByteArray("an older PDF"));
        }
    }

    // A form that cannot be made for one person is named in the closing
    // message; one whose photo cannot be read is made without it, as the
    // view shows it, and named too. The others are made all the same.
    void aTroubledPersonIsNamedAndTheOthersAreMade_data()
    {
        QTest::addColumn<bool>("unreadablePhoto");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("said");
        // The photo row keeps every person; the size row drops the troubled person, who is fifth
        // in order, so the message says 第5人.
        QTest::newRow("an unreadable photo")
            << true << true << u"1人的照片无法读取，记录表中没有照片：%1"_s.arg(nameOf(Troubled));
        QTest::newRow("a page too large for one person")
            << false << false
            << u"1人未能输出：\n%1（第%2人）：错误，这份报表超过了6400万个字符的上限"_s
                   .arg(nameOf(Troubled))
                   .arg(Troubled + 1);
    }

    void aTroubledPersonIsNamedAndTheOthersAreMade()
    {
        QFETCH(bool, unreadablePhoto);
        QFETCH(bool, made);
        QFETCH(QString, said);
        showPersons([&](const QString &file) {
            if (!unreadablePhoto)
                return true;
            // Writes bytes that are no picture into the troubled person's 照片 column, found by
            // name, straight in the document file.
            TestDocuments::RawFile raw(file);
            return raw.exec(u"UPDATE \"主表\" SET \"照片\" = X'%1' WHERE \"姓名\" = '%2'"_s.arg(
                QString::fromLatin1(QByteArray("no picture at all").toHex()), nameOf(Troubled)));
        });
        if (QTest::currentTestFailed())
            return;
        if (!unreadablePhoto) {
            // Side two holds the résumé so many times, out of sight, that
            // only the long one passes the page's limit.
            const QString side = m_session.path(u"附页.rmj"_s);
            QFile file(side);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QStringEncoder gbk("GBK");
            // The side-two template repeats the 简历 placeholder 130000 times inside a hidden div.
            // With the 500-character résumé that is 65,000,000 characters, above the 64 million
            // limit the expected message names, while the other persons' short résumés stay under
            // it.
            const QString text = u"<html><body><p>[姓名]的附页</p><div style=\"display:none\">"_s +
                                 u"[简历]"_s.repeated(130000) + u"</div></body></html>"_s;
            QVERIFY(file.write(gbk.encode(text)) > 0);
            file.close();
            // Two chosen templates are asked for in turn: the default template 1 first, then the
            // side-two file.
            m_session.dialogs->choose(ReportMaker::defaultTemplatePath(1));
            m_session.dialogs->choose(side);
        }
        const QString target = m_session.path(u"有问题.pdf"_s);
        m_session.dialogs->choose(target);
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量导出PDF"_s, 1,
                      unreadablePhoto ? BatchDialog::ApprovalForm : BatchDialog::TwoChosen);
        QVERIFY(finished.wait(RunTimeout));
        QVERIFY2(finished.first().first().toBool(), qPrintable(m_session.balloon()));
        // Eleven persons are made when the troubled one's page is too large, so the message must
        // say 11 persons and 22 pages.
        const int persons = made ? Persons : Persons - 1;
        QVERIFY2(m_session.balloon().startsWith(
                     u"已把%1人的%2页记录表保存为PDF文件“有问题.pdf”。\n"_s.arg(persons).arg(
                         2 * persons)),
                 qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(said), qPrintable(m_session.balloon()));
        QCOMPARE(pageCount(target), 2 * persons);
        QStringList names;
        for (int n = 0; n < Persons; ++n) {
            // The troubled person is left out of the expected bookmarks only when that person's
            // form was not made.
            if (made || n != Troubled)
                names << nameOf(n);
        }
        QCOMPARE(PdfBook::outline(target), names);
        // The k-th person made starts on page 2k + 1.
        for (int k = 0; k < persons; ++k)
            QVERIFY2(pageText(target, 2 * k + 1).contains(names.at(k)),
                     qPrintable(pageText(target, 2 * k + 1)));
    }

    void theTemplatesChosenInTheirOrder_data()
    {
        QTest::addColumn<int>("sides");
        // Templates picked in the file dialog, by default template number.
        QTest::addColumn<QList<int>>("picked");
        // What each of a person's pages shows: 1 the name, 2 side two's mark.
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("the current template")
            << int(BatchDialog::CurrentTemplate) << QList<int>() << QList<int>{1};
        QTest::newRow("two chosen, side two first")
            << int(BatchDialog::TwoChosen) << QList<int>{2, 1} << QList<int>{2, 1};
    }

    void theTemplatesChosenInTheirOrder()
    {
        QFETCH(int, sides);
        QFETCH(QList<int>, picked);
        QFETCH(QList<int>, pages);
        showPersons();
        if (QTest::currentTestFailed())
            return;
        // Templates are queued for the file dialogs in the order they are picked.
        for (int n : picked)
            m_session.dialogs->choose(ReportMaker::defaultTemplatePath(n));
        const QString target = m_session.path(u"模板.pdf"_s);
        m_session.dialogs->choose(target);
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量导出PDF"_s, 1, BatchDialog::Sides(sides));
        QVERIFY(finished.wait(RunTimeout));
        QVERIFY2(finished.first().first().toBool(), qPrintable(m_session.balloon()));
        // Pages per person times persons: 2 × 12 = 24 pages for two templates.
        QCOMPARE(pageCount(target), int(Persons * pages.size()));
        for (int n = 0; n < Persons; ++n) {
            for (int k = 0; k < pages.size(); ++k) {
                // Person n's k-th page is n × size + k + 1; with two templates, person 3's first
                // page is page 7, which must show the mark because pages[0] is 2.
                const QString text = pageText(target, int(n * pages.size() + k + 1));
                QVERIFY2(text.contains(pages.at(k) == 1 ? nameOf(n) : sideTwoMark(n)),
                         qPrintable(text));
            }
        }
        QCOMPARE(PdfBook::outline(target).size(), Persons);
    }

    // The persons a keyword filter leaves, and only they.
    void theFilteredPersons()
    {
        showPersons();
        if (QTest::currentTestFailed())
            return;
        ReportPane *pane = window().reports()->pane();
        // 人员0 appears only in the names of persons 0 to 8 (批量人员01 to 批量人员09), so 9 persons and 18
        // pages remain; waiting on lastPosition() lets the filter finish before the run starts.
        pane->keywordBox->setText(u"人员0"_s);
        pane->keywordModes[0]->setChecked(true);
        QTest::mouseClick(pane->keywordFilterButton, Qt::LeftButton);
        QTRY_COMPARE(window().reports()->lastPosition(), 8);
        const QString target = m_session.path(u"筛选.pdf"_s);
        m_session.dialogs->choose(target);
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量导出PDF"_s);
        QVERIFY(finished.wait(RunTimeout));
        QVERIFY2(finished.first().first().toBool(), qPrintable(m_session.balloon()));
        QCOMPARE(pageCount(target), 18);
        QStringList names;
        for (int n = 0; n < 9; ++n)
            names << nameOf(n);
        QCOMPARE(PdfBook::outline(target), names);
    }

    void aPdfEachIntoAFolderOverwritesNothing()
    {
        showPersons();
        if (QTest::currentTestFailed())
            return;
        const QString folder = m_session.path(u"各人"_s);
        QVERIFY(QDir().mkpath(folder));
        // A file already named after person 0 must survive the run unchanged.
        QFile earlier(QDir(folder).filePath(nameOf(0) + u".pdf"_s));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        earlier.close();
        m_session.dialogs->folderAnswers << folder;
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量导出各人PDF"_s);
        QVERIFY(finished.wait(RunTimeout));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY2(m_session.balloon().contains(u"已把12人的记录表分别保存为PDF文件"_s),
                 qPrintable(m_session.balloon()));

        // Person 0 gets (2) because the earlier file holds the plain name; persons 1 to 10 get
        // plain names; person 11 shares person 10's name and so also gets (2).
        QStringList expected{nameOf(0) + u".pdf"_s, nameOf(0) + u"(2).pdf"_s};
        for (int n = 1; n < Persons - 1; ++n)
            expected << nameOf(n) + u".pdf"_s;
        expected << nameOf(Persons - 1) + u"(2).pdf"_s;
        expected.sort();
        QCOMPARE(everything(folder), expected);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        for (int n = 0; n < Persons; ++n) {
            const QString file = QDir(folder).filePath(
                n == 0 ? nameOf(0) + u"(2).pdf"_s
                       : nameOf(n) + (n == Persons - 1 ? u"(2).pdf"_s : u".pdf"_s));
            QCOMPARE(pageCount(file), 2);
            QVERIFY(pageText(file, 1).contains(nameOf(n)));
            QVERIFY(pageText(file, 2).contains(sideTwoMark(n)));
            // A PDF for one person carries no bookmarks.
            QCOMPARE(PdfBook::outline(file), QStringList());
        }
    }

    // A shared folder may hold links named like the files to be made: each
    // is passed over, and nothing is written where it points.
    void aPdfEachPassesOverLinks()
    {
        showPersons();
        if (QTest::currentTestFailed())
            return;
        const QString folder = m_session.path(u"链接"_s);
        const QString outside = m_session.path(u"外面"_s);
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(outside));
        const QString pointed = QDir(outside).filePath(u"leak.pdf"_s);
        // A link named as person 1's file points outside the folder at a file that does not exist
        // yet; the run must not create it.
        QVERIFY(QFile::link(pointed, QDir(folder).filePath(nameOf(1) + u".pdf"_s)));
        m_session.dialogs->folderAnswers << folder;
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量导出各人PDF"_s);
        QVERIFY(finished.wait(RunTimeout));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!QFileInfo::exists(pointed));
        QCOMPARE(everything(outside), QStringList());
        // Person 1's form goes to a name with (2) instead, as a regular file and not a link.
        const QFileInfo made(QDir(folder).filePath(nameOf(1) + u"(2).pdf"_s));
        QVERIFY(made.isFile() && !made.isSymLink());
        QCOMPARE(pageCount(made.filePath()), 2);
    }

    // One PDF of all named as a link to a document is refused before anything is made.
    void onePdfOntoALinkIsRefused()
    {
        showPersons();
        if (QTest::currentTestFailed())
            return;
        const QString document = m_session.path(u"另一份.tvx"_s);
        // The target is a link to a blank document whose hash is taken first; the refusal is said
        // in the balloon and the document's bytes stay the same.
        QVERIFY(TestDocuments::copyBlank(document));
        const QByteArray before = TestDocuments::fileHash(document);
        const QString target = m_session.path(u"全部.pdf"_s);
        QVERIFY(QFile::link(document, target));
        m_session.dialogs->choose(target);
        startFromMenu(u"key批量导出PDF"_s);
        QTRY_VERIFY2(m_session.balloon().contains(u"链接"_s), qPrintable(m_session.balloon()));
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(TestDocuments::fileHash(document), before);
    }

    void onePrintJobOfAllPages_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("one copy") << 1;
        QTest::newRow("two copies") << 2;
    }

    void onePrintJobOfAllPages()
    {
        QFETCH(int, copies);
        PrintServer server;
        // The tests need a private print server; without one they are skipped, not failed.
        if (!server.start())
            QSKIP("the private print server could not be started (cupsd missing?)");
        showPersons();
        if (QTest::currentTestFailed())
            return;
        // Counting completed jobs first shows that the run adds exactly one job.
        const int before = PrintServer::completedJobs();
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量打印"_s, copies);
        QVERIFY(finished.wait(RunTimeout));
        QVERIFY2(finished.first().first().toBool(), qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(
                     u"已把12人的24页记录表作为一个打印任务（%1份）交给默认打印机。"_s.arg(copies)),
                 qPrintable(m_session.balloon()));
        QVERIFY(PrintServer::waitForCompleted(before + 1));
        QCOMPARE(PrintServer::completedJobs(), before + 1);
        // The file goes to the printer once; the printer makes the copies.
        const QString printed = server.output();
        QCOMPARE(pageCount(printed), 2 * Persons);
        // Reads the total from the last line of the server's page log; -1 if the log cannot be
        // read or the line has no total.
        const auto lastTotal = [&server] {
            QFile log(server.pageLog());
            if (!log.open(QIODevice::ReadOnly))
                return -1;
            const QStringList lines =
                QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
            const QRegularExpressionMatch total =
                QRegularExpression(u" total (\\d+) "_s).match(lines.value(lines.size() - 1));
            return total.hasMatch() ? total.captured(1).toInt() : -1;
        };
        // The printer makes the copies: two copies of the 24-page file log 48 pages.
        QTRY_COMPARE_WITH_TIMEOUT(lastTotal(), 2 * Persons * copies, 30000);
        for (int n = 0; n < Persons; ++n)
            QVERIFY(pageText(printed, 2 * n + 1).contains(nameOf(n)));
        // The printed file was the program's own, in the temporary folder.
        QCOMPARE(QDir::temp().entryList({u".批量输出-*"_s}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    void aRefusedPrintJobIsReported()
    {
        PrintServer server;
        if (!server.start())
            QSKIP("the private print server could not be started (cupsd missing?)");
        showPersons();
        if (QTest::currentTestFailed())
            return;
        // Nobody answers at the server's address.
        qputenv("CUPS_SERVER", QFile::encodeName(server.deadSocket()));
        QSignalSpy finished(batch(), &BatchOutput::finished);
        startFromMenu(u"key批量打印"_s);
        QVERIFY(finished.wait(RunTimeout));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY2(m_session.balloon().startsWith(u"批量打印失败："_s),
                 qPrintable(m_session.balloon()));
    }

    void cancelAfterTheThirdPersonLeavesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("one PDF") << u"key批量导出PDF"_s;
        QTest::newRow("a PDF each") << u"key批量导出各人PDF"_s;
    }

    void cancelAfterTheThirdPersonLeavesNothing()
    {
        QFETCH(QString, key);
        showPersons();
        if (QTest::currentTestFailed())
            return;
        const QString folder = m_session.path(u"取消"_s);
        QVERIFY(QDir().mkpath(folder));
        m_session.dialogs->choose(QDir(folder).filePath(u"会议.pdf"_s));
        // Both answers are queued, the file for one PDF and the folder for a PDF each, so either
        // row finds its answer.
        m_session.dialogs->folderAnswers << folder;
        QSignalSpy finished(batch(), &BatchOutput::finished);
        QSignalSpy done(batch(), &BatchOutput::personDone);
        // Cancel is clicked from the third personDone signal, while the run is still going; the
        // folder must already hold pieces at that point.
        connect(batch(), &BatchOutput::personDone, this, [this](int persons) {
            if (persons != 3)
                return;
            // The pieces made so far lie in the folder.
            QVERIFY(!everything(m_session.path(u"取消"_s)).isEmpty());
            auto *cancel =
                batch()->progress()->findChild<QPushButton *>(u"Command批量输出进度取消"_s);
            QVERIFY(cancel && cancel->isEnabled());
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        startFromMenu(key);
        QVERIFY(finished.wait(RunTimeout));
        QCOMPARE(finished.first().first().toBool(), false);
        // No person is reported done after the cancel.
        QCOMPARE(done.size(), 3);
        QCOMPARE(m_session.balloon(), u"批量输出已取消，没有留下任何文件。"_s);
        QCOMPARE(everything(folder), QStringList());
        QVERIFY(!batch()->running());
        // The progress window is removed once the run has stopped.
        QTRY_VERIFY(!window().findChild<BatchProgress *>());
    }

    void aFullTargetStopsAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("filled");
        QTest::newRow("one PDF, full from the start") << u"key批量导出PDF"_s << true;
        QTest::newRow("one PDF, full on the way") << u"key批量导出PDF"_s << false;
        QTest::newRow("a PDF each, full on the way") << u"key批量导出各人PDF"_s << false;
    }

    void aFullTargetStopsAndLeavesNothing()
    {
        QFETCH(QString, key);
        QFETCH(bool, filled);
        // Room for a few persons' pages, not for twelve.
        FullDisk disk(600);
        if (!disk.mounted())
            QSKIP("no small file system could be mounted (needs root and tmpfs)");
        // The filled row fills the disk before the run, so the very first write fails; the other
        // rows run out of room part-way.
        if (filled)
            QVERIFY(disk.fill());
        showPersons();
        if (QTest::currentTestFailed())
            return;
        m_session.dialogs->choose(disk.path(u"会议.pdf"_s));
        // Both the file and the folder answers are queued, so each row finds the dialog answer it
        // needs.
        m_session.dialogs->folderAnswers << disk.folder();
        QSignalSpy finished(batch(), &BatchOutput::finished);
        QSignalSpy done(batch(), &BatchOutput::personDone);
        startFromMenu(key);
        QVERIFY(finished.wait(RunTimeout));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY2(m_session.balloon().startsWith(u"批量输出失败"_s),
                 qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(u"没有留下任何文件"_s),
                 qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(u"磁盘已满"_s), qPrintable(m_session.balloon()));
        // The run stops before every person is done.
        QVERIFY(done.size() < Persons);
        QStringList left = everything(disk.folder());
        // Apart from .filler, which the check sets aside, the folder must hold nothing the run
        // made.
        left.removeAll(u".filler"_s);
        QCOMPARE(left, QStringList());
    }
};

QTEST_MAIN(TestBatchOutput)
#include "tst_batchoutput.moc"
