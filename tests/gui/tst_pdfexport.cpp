// PDF export from the data-application view: the report page written as a
// PDF file whose text is text, on the preset's paper or the paper the
// printout uses; a name without extension becomes a PDF, documents and
// working files are never written over, an existing file only after a Yes
// in the balloon; page shifts and sizes beyond limits are refused, and a
// target that cannot be written (a full disk too) leaves what was there.

#include "FullDisk.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/assistant/Assistant.h"
#include "gui/commands/AppMenus.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "logic/pagesetup/PdfPaper.h"
#include "logic/pagesetup/PrintPlan.h"
#include "logic/records/RecordSources.h"
#include "reportview/Lumeth.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// The name written into the document's first field before the report is shown; the text checks on
// the exported PDF look for it, so it has to come through the report page and the PDF's text
// layer.
const QString Person = u"欧阳明远"_s;

// What a poppler tool prints about file, or "" when it fails.
QString poppler(const QString &tool, const QStringList &arguments)
{
    // Runs the tool and blocks until it ends. A tool not found, a crash, more than 60 s or a
    // non-zero exit all give an empty string, so the callers' contains() and match checks fail
    // rather than hang.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    // Only standard output is kept; callers pass "-" as pdftotext's output file so that the text
    // arrives here.
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each test gets a fresh window session from init and cleanup, shows the report, then exports
// through the main menu's PDF entry while the session's dialog stub answers the save dialog.
class TestPdfExport : public QObject
{
    Q_OBJECT

private:
    // The configuration folder given to setUpProgram once for the whole run; it lives as long as
    // the test object.
    QTemporaryDir m_config;
    // Begun in init and ended in cleanup, so every test has its own window, folder, dialog stub
    // and balloon text.
    WindowSession m_session;

    // Valid only between init and cleanup, while the session holds a window.
    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // The person's approval form shown in the data-application view.
    void showReport()
    {
        // A blank copy in the session folder; its name is the one the directory listings below
        // expect beside the PDF.
        const QString file = m_session.path(u"导出.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(file));
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            sources.setFieldText(0, Person);
            sources.updateAll();
            sources.detachAll();
        }
        // The window opens the document only after the name has been written into it, so the
        // report is drawn with the name.
        m_session.started(file);
        // The button for view 1, the data-application view that holds the report pane.
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        // shownText casts this control to Lumeth, so the pane must already hold it.
        QVERIFY(pane()->hasLumeth());
        // The control may show an earlier page until the new one has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(Person), 30000);
    }

    // Asks the web page for its plain text, which arrives in a callback. After 10 s without an
    // answer it returns an empty string, and the QTRY loops treat that as not shown yet.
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

    // An empty array stands both for a file that cannot be read and for an empty one; tests that
    // compare before and after first check that the target had content.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Finds the entry by its key, not its position. A failed QVERIFY here returns only from this
    // helper.
    void triggerExport()
    {
        PopupMenu *menu = window().menus()->mainMenu;
        QAction *action = menu->action(menu->indexOfKey(u"key导出PDF"_s));
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }

    // NotRun covers every way the export fails to decide through the expected save dialog. Written
    // and Refused come from the flag that finished carries.
    enum class Outcome { NotRun, Written, Refused };

    // File menu "导出PDF文件(&F)..." with path chosen in the save dialog.
    Outcome exportTo(const QString &path)
    {
        // Queues the path that the stubbed save dialog will return.
        m_session.dialogs->choose(path);
        // The spy exists before the trigger, so a finished signal sent during trigger() is still
        // counted.
        QSignalSpy finished(window().outputs()->pdfExport(), &PdfExport::finished);
        PopupMenu *menu = window().menus()->mainMenu;
        QAction *action = menu->action(menu->indexOfKey(u"key导出PDF"_s));
        if (!action || !action->isEnabled())
            return Outcome::NotRun;
        action->trigger();
        // A refusal answers at once, a written file later.
        if ((finished.isEmpty() && !finished.wait(60000)) || m_session.dialogs->requests.isEmpty())
            return Outcome::NotRun;
        const DialogService::Request &asked = m_session.dialogs->requests.last();
        // The filter is written as description|pattern, and the request must be a save dialog.
        if (!asked.save || asked.filter != u"PDF文件(*.pdf)|*.pdf"_s)
            return Outcome::NotRun;
        // The first argument of the first finished signal is the success flag.
        return finished.first().first().toBool() ? Outcome::Written : Outcome::Refused;
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    // Presets with an even number are landscape, as the PrintPlan below assumes. Sheets are in
    // points: A4 is 595.28 × 841.89. The last row types a width of 20, so its sheet comes from the
    // printout's plan.
    void writesTheReportAsTextOnItsPaper_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<QString>("shiftRight");
        // The sheet in points as it lies; empty: the printout's paper.
        QTest::addColumn<QSizeF>("sheet");
        QTest::newRow("A4 upright") << 3 << QString() << "" << QSizeF(595.28, 841.89);
        QTest::newRow("A4 landscape") << 4 << QString() << "" << QSizeF(841.89, 595.28);
        QTest::newRow("B5 upright, shifted") << 7 << QString() << "1.5" << QSizeF(515.91, 728.5);
        // The page would run 172 pt past the sheet's right edge.
        QTest::newRow("A4 landscape, shifted beyond its edge")
            << 4 << QString() << "10" << QSizeF(841.89, 595.28);
        QTest::newRow("not a preset") << 7 << "20"
                                      << "1" << QSizeF();
    }

    void writesTheReportAsTextOnItsPaper()
    {
        QFETCH(int, preset);
        QFETCH(QString, widthText);
        QFETCH(QString, shiftRight);
        QFETCH(QSizeF, sheet);
        showReport();
        // The preset is applied first; a width is typed only in the row that has no preset sheet.
        window().outputs()->pageSetup()->applyPreset(preset);
        if (!widthText.isEmpty())
            window().findChild<QLineEdit *>(u"RichTextBox表宽"_s)->setText(widthText);
        // The shift is set in every row, and an empty text means no shift.
        window().outputs()->pageSetup()->shiftRight()->setText(shiftRight);

        const QString path = m_session.path(u"报表.pdf"_s);
        QCOMPARE(exportTo(path), Outcome::Written);
        QCOMPARE(m_session.balloon(), PdfExport::Saved);
        const QStringList files{u"导出.tvx"_s, u"报表.pdf"_s};
        // Only the document and the new PDF are in the folder, so no temporary or partial file is
        // left behind.
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::Files), files);

        const QString text = poppler(u"pdftotext"_s, {path, u"-"_s});
        QVERIFY2(text.contains(Person), qPrintable(text));
        QVERIFY(text.contains(u"干部任免审批表"_s));
        // The label as the form draws it: 姓, two blanks, 名.
        QVERIFY2(text.contains(QRegularExpression(u"姓\\s*名"_s)), qPrintable(text));

        // The control's size in pixels times 15 gives twips at 96 dpi (1440 / 96). The plan's
        // twips divided by 20 give points, so an 800-pixel control gives 12000 twips, or 600 pt.
        const PrintPlan plan(pane()->lumeth()->width() * 15.0, pane()->lumeth()->height() * 15.0,
                             preset % 2 == 0 ? PrintPlan::Landscape : PrintPlan::Portrait,
                             {shiftRight, QString()});
        if (sheet.isEmpty()) {
            // The printout's paper, as it lies: landscape turns the upright sides.
            const QSize paper = plan.paperSize();
            // paperSize is given upright, in twips. Landscape swaps the sides, and dividing by 20
            // turns 11905.6 twips into 595.28 pt.
            sheet = plan.landscape() ? QSizeF(paper.height() / 20.0, paper.width() / 20.0)
                                     : QSizeF(paper.width() / 20.0, paper.height() / 20.0);
        }
        const QString info = poppler(u"pdfinfo"_s, {path});
        const QRegularExpressionMatch size =
            QRegularExpression(uR"(Page size:\s+([\d.]+) x ([\d.]+) pts)"_s).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - sheet.width()) <= 0.5, qPrintable(info));
        QVERIFY2(qAbs(size.captured(2).toDouble() - sheet.height()) <= 0.5, qPrintable(info));
        // \b keeps "Pages: 10" from passing as one page.
        QVERIFY(info.contains(QRegularExpression(u"Pages:\\s+1\\b"_s)));

        // Every word lies on the sheet, none left of the page shift's margin.
        const QString boxes = poppler(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
        // Captures a quoted decimal. arg() fills all four %1 slots, so captures 1 to 4 are xMin,
        // yMin, xMax and yMax in points from the top-left corner.
        const QString number = u"\"([\\d.]+)\""_s;
        const QRegularExpression word(u"<word xMin=%1 yMin=%1 xMax=%1 yMax=%1>"_s.arg(number));
        int words = 0;
        for (const QRegularExpressionMatch &match : word.globalMatch(boxes)) {
            ++words;
            // Left and top edges are held to the plan's margins, converted from twips to points.
            // Right and bottom edges are held to the sheet.
            QVERIFY2(match.captured(1).toDouble() >= plan.marginLeft() / 20 - 0.5,
                     qPrintable(match.captured(0)));
            QVERIFY2(match.captured(2).toDouble() >= plan.marginTop() / 20 - 0.5,
                     qPrintable(match.captured(0)));
            QVERIFY2(match.captured(3).toDouble() <= sheet.width() + 0.5,
                     qPrintable(match.captured(0)));
            QVERIFY2(match.captured(4).toDouble() <= sheet.height() + 0.5,
                     qPrintable(match.captured(0)));
        }
        // More than ten words, so an empty or text-free PDF cannot pass the loop without checking
        // anything.
        QVERIFY(words > 10);
    }

    // The page is laid out as wide as the view lays it out, which stands
    // wider than the control with a strip at each side hidden, and the PDF
    // shows what the view shows: lines break where they break on the
    // screen and in the printout.
    void theSheetShowsWhatTheViewShows()
    {
        showReport();
        // The left word starts 20 px from the page's left edge. The right-aligned word ends 40 px
        // from the page's right edge.
        const QString page =
            u"<html><head><style>body { margin: 0; font-size: 12pt; }"
            " p { margin: 20px 40px 0 20px; }</style></head>"
            "<body><p>左端标记</p><p style=\"text-align: right\">右端标记</p></body></html>"_s;
        QString failure;
        // Replaces the report page shown for person 0; on false, failure holds the reason.
        QVERIFY2(window().reports()->showPersonPage(0, page, &failure), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(u"右端标记"_s), 30000);

        const QString path = m_session.path(u"报表.pdf"_s);
        QCOMPARE(exportTo(path), Outcome::Written);
        const QString boxes = poppler(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
        // side 1 gives a word's xMin and side 2 its xMax. A word that is not found yields 0, which
        // fails the comparisons below.
        const auto edge = [&](const QString &word, int side) {
            const QRegularExpression box(
                uR"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">%1<)re"_s
                    .arg(word));
            return box.match(boxes).captured(side).toDouble();
        };
        // The same plan and paper that the export itself uses, so the two agree on scale and
        // offset.
        const PdfPaper paper = PdfPaper::forPlan(PdfExport::planOf(*pane()));
        const auto onSheet = [&](double shownPixels) {
            // Pixels times 0.75 give points (72 / 96), which are then scaled and moved onto the
            // sheet. For example, 8 px at scale 1 is 6 pt plus the offset.
            return paper.offset.x() + shownPixels * 0.75 * paper.scale;
        };
        // The view hides the page's left 12 pixels and shows the control's width.
        const int shown = pane()->lumeth()->width();
        const double left = edge(u"左端标记"_s, 1);
        const double right = edge(u"右端标记"_s, 2);
        // 20 px of margin minus the 12 px hidden leaves the word 8 shown pixels in.
        QVERIFY2(qAbs(left - onSheet(20 - 12)) < 2, qPrintable(boxes));
        // The view lays the page out 38 pixels wider than the control.
        QVERIFY2(qAbs(right - onSheet(shown + 38 - 40 - 12)) < 2, qPrintable(boxes));
    }

    // The form's Chinese text is set in an embedded TrueType font. Drawn as
    // glyph-program (Type 3) fonts, as the web engine draws CFF faces, every
    // page carries dozens of fonts, and a batch book of many persons grows
    // by megabytes a page.
    void theTextIsSetInEmbeddedTrueTypeFonts()
    {
        showReport();
        const QString path = m_session.path(u"报表.pdf"_s);
        QCOMPARE(exportTo(path), Outcome::Written);
        // pdffonts prints two header lines, the column names and a rule, which mid(2) drops;
        // SkipEmptyParts drops the trailing blank line.
        const QStringList lines =
            poppler(u"pdffonts"_s, {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        // At least one font, or the loop would prove nothing.
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines) {
            // Every font is CID TrueType, so no page uses a Type 3 font.
            QVERIFY2(line.contains(u"CID TrueType"_s), qPrintable(line));
            // The columns emb, sub and uni: embedded, a subset, text kept.
            QVERIFY2(line.contains(u" yes yes yes "_s), qPrintable(line));
        }
    }

    void aNameWithoutExtensionBecomesAPdf()
    {
        showReport();
        // The stub returns the bare name, so the export itself adds the extension; the listing
        // shows that no file without the extension was made.
        QCOMPARE(exportTo(m_session.path(u"报表"_s)), Outcome::Written);
        const QStringList files{u"导出.tvx"_s, u"报表.pdf"_s};
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::Files), files);
        QVERIFY(poppler(u"pdftotext"_s, {m_session.path(u"报表.pdf"_s), u"-"_s}).contains(Person));
    }

    // A filter is a list of description|pattern pairs. With several pairs the first one's
    // extension is used, and *.* adds none.
    void theFileDialogAddsTheExtensionOfItsFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PDF") << u"PDF文件(*.pdf)|*.pdf"_s << u"报表.pdf"_s;
        QTest::newRow("document") << u"MarquellTavrin数据文件(*.tvx)|*.tvx|自定义扩展名(*.*)|*.*"_s
                                  << u"报表.tvx"_s;
        QTest::newRow("any file") << u"所有文件(*.*)|*.*"_s << u"报表"_s;
    }

    // The real file dialog, with a name typed without an extension.
    void theFileDialogAddsTheExtensionOfItsFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        // An empty folder, so the real dialog starts where no name can match an existing file.
        QTemporaryDir folder;
        FileDialogService dialogs(nullptr);
        dialogs.setInitialDirectory(folder.path());
        bool typed = false;
        // Runs once the dialog's own event loop is spinning. If there is no Qt file dialog with
        // its fileNameEdit, it rejects the dialog so that show() returns, and typed stays false.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *name = dialog ? dialog->findChild<QLineEdit *>(u"fileNameEdit"_s) : nullptr;
            if (!name) {
                if (dialog)
                    dialog->reject();
                return;
            }
            name->setText(u"报表"_s);
            typed = true;
            // Return accepts the dialog with the typed name.
            QTest::keyClick(name, Qt::Key_Return);
        });
        // Blocks until the dialog closes.
        const DialogService::Result result = dialogs.show(
            {.title = u"导出"_s, .filter = filter, .fileName = QString(), .save = true});
        QVERIFY(typed);
        QVERIFY(result.accepted);
        QCOMPARE(result.fileName, QDir(folder.path()).filePath(expected));
    }

    // Paths are relative to the session folder; the last two lie under its app folder.
    void neverWritesOverADocumentOrAWorkingFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the open document") << "导出.tvx";
        QTest::newRow("another document") << "其他.tvx";
        QTest::newRow("the working copy") << "app/数据库.mdb";
        QTest::newRow("the report page") << "app/报表.htm";
    }

    void neverWritesOverADocumentOrAWorkingFile()
    {
        QFETCH(QString, target);
        showReport();
        // Makes the second row's target exist. Every row's target must have content before the
        // export.
        QVERIFY(TestDocuments::copyBlank(m_session.path(u"其他.tvx"_s)));
        const QString file = m_session.path(target);
        const QByteArray before = contents(file);
        QVERIFY(!before.isEmpty());
        // Refused means that finished came with false.
        QCOMPARE(exportTo(m_session.path(target)), Outcome::Refused);
        QVERIFY2(m_session.balloon().startsWith(u"不能把PDF文件写成"_s),
                 qPrintable(m_session.balloon()));
        QCOMPARE(contents(file), before);
        // The replace question is never asked, because the refusal comes before it.
        QVERIFY(!window().assistant()->answersShown());
        // No PDF was made in the folder under any name.
        QCOMPARE(QDir(m_session.path(QString())).entryList({u"*.pdf"_s}), QStringList());
    }

    // A target that is a symbolic link is refused whatever it points at,
    // before the question whether to replace it.
    void neverWritesThroughALink_data()
    {
        // Targets of the links, relative to the session folder. The folder 外面 does not exist, so
        // the second link dangles.
        QTest::addColumn<QString>("pointed");
        QTest::newRow("a link to another document") << u"其他.tvx"_s;
        QTest::newRow("a link pointing nowhere outside") << u"外面/leak.pdf"_s;
    }

    void neverWritesThroughALink()
    {
        QFETCH(QString, pointed);
        showReport();
        QVERIFY(TestDocuments::copyBlank(m_session.path(u"其他.tvx"_s)));
        const QString document = m_session.path(u"其他.tvx"_s);
        const QByteArray before = contents(document);
        const QString target = m_session.path(u"报表.pdf"_s);
        // Replaces the would-be PDF with a symbolic link.
        QVERIFY(QFile::link(m_session.path(pointed), target));
        QCOMPARE(exportTo(target), Outcome::Refused);
        QVERIFY2(m_session.balloon().contains(u"是一个链接"_s), qPrintable(m_session.balloon()));
        QVERIFY(!window().assistant()->answersShown());
        // The link is still a link and was not replaced by a file.
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(contents(document), before);
        // Nothing was created through the dangling link.
        QVERIFY(!QFileInfo::exists(m_session.path(u"外面/leak.pdf"_s)));
    }

    void asksBeforeReplacingAFile_data()
    {
        // The index of the answer button: 0 is yes and 1 is no.
        QTest::addColumn<int>("answer");
        QTest::newRow("yes replaces it") << 0;
        QTest::newRow("no keeps it and asks for another name") << 1;
    }

    void asksBeforeReplacingAFile()
    {
        QFETCH(int, answer);
        showReport();
        const QString path = m_session.path(u"旧报表.pdf"_s);
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Twelve bytes that are not a PDF, compared again after the answer.
            old.write("an older PDF");
        }
        m_session.dialogs->choose(path);
        QSignalSpy finished(window().outputs()->pdfExport(), &PdfExport::finished);
        triggerExport();
        // The export waits on the assistant's question instead of writing.
        QTRY_VERIFY(window().assistant()->answersShown());
        QCOMPARE(window().assistant()->pendingQuestion(), Question::导出PDF覆盖文件);
        QCOMPARE(m_session.balloon(), u"文件“旧报表.pdf”已经存在，请问是否覆盖？"_s);
        // The same waiting state as the document questions.
        QCOMPARE(window().findChild<QLabel *>(u"Label提示1"_s)->text(),
                 u"助手正在等待回答问题。"_s);
        // Nothing has been written while the question is open.
        QCOMPARE(contents(path), QByteArray("an older PDF"));

        QVERIFY(m_session.answer(answer));
        // Either answer clears the question and hides the answer buttons.
        QVERIFY(window().assistant()->pendingQuestion().isEmpty());
        QVERIFY(!window().assistant()->answersShown());
        if (answer == 0) {
            QVERIFY(finished.wait(60000));
            // The pdftotext check that follows shows that the old bytes were replaced by a real
            // PDF.
            QVERIFY(finished.first().first().toBool());
            QVERIFY(poppler(u"pdftotext"_s, {path, u"-"_s}).contains(Person));
        } else {
            // The dialog comes again; cancelled, nothing is written.
            QCOMPARE(m_session.dialogs->requests.size(), 2);
            QCOMPARE(contents(path), QByteArray("an older PDF"));
            // Cancelling the second dialog sends no finished signal at all, not even a failure.
            QCOMPARE(finished.size(), 0);
        }
    }

    void aFullDiskKeepsThePreviousPdf()
    {
        // Mounts a small tmpfs, which needs root.
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        showReport();
        const QString path = disk.path(u"报表.pdf"_s);
        {
            // Created before the disk is filled, so the export meets an existing file and asks
            // first.
            QFile previous(path);
            QVERIFY(previous.open(QIODevice::WriteOnly));
            previous.write("the previous PDF");
        }
        QVERIFY(disk.fill());
        m_session.dialogs->choose(path);
        QSignalSpy finished(window().outputs()->pdfExport(), &PdfExport::finished);
        triggerExport();
        QTRY_VERIFY(window().assistant()->answersShown());
        // Yes to replacing, so the write is tried and fails.
        QVERIFY(m_session.answer(0));
        QVERIFY(finished.wait(60000));
        QVERIFY(!finished.first().first().toBool());
        QVERIFY2(
            m_session.balloon().startsWith(u"无法写入PDF文件“报表.pdf”，原有的文件没有改动。"_s),
            qPrintable(m_session.balloon()));
        QCOMPARE(contents(path), QByteArray("the previous PDF"));
        // Only the previous file is on the disk, so no partial or temporary file was left.
        QCOMPARE(disk.files(), QStringList{u"报表.pdf"_s});
    }

    // Shift and width are typed as text. -50, 1e30, 1e308 and 99999999 all give the shift message,
    // and the width 3.01 gives the page-size one. Messages are compared by their start.
    void refusesShiftsAndSizesBeyondLimits_data()
    {
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<QString>("shiftRight");
        QTest::addColumn<QString>("shiftDown");
        QTest::addColumn<QString>("message");
        const QString shift = u"页面平移超出了范围"_s;
        QTest::newRow("far to the left") << QString() << "-50"
                                         << "" << shift;
        QTest::newRow("1e30 right") << QString() << "1e30"
                                    << "" << shift;
        QTest::newRow("1e308 right") << QString() << "1e308"
                                     << "" << shift;
        QTest::newRow("99999999 down") << QString() << ""
                                       << "99999999" << shift;
        QTest::newRow("a page under a pixel wide") << "3.01"
                                                   << ""
                                                   << "" << u"报表页面的大小"_s;
    }

    void refusesShiftsAndSizesBeyondLimits()
    {
        QFETCH(QString, widthText);
        QFETCH(QString, shiftRight);
        QFETCH(QString, shiftDown);
        QFETCH(QString, message);
        showReport();
        if (!widthText.isEmpty())
            window().findChild<QLineEdit *>(u"RichTextBox表宽"_s)->setText(widthText);
        window().outputs()->pageSetup()->shiftRight()->setText(shiftRight);
        window().outputs()->pageSetup()->shiftDown()->setText(shiftDown);
        QSignalSpy finished(window().outputs()->pdfExport(), &PdfExport::finished);
        triggerExport();
        // Counted without waiting: the refusal is sent during trigger().
        QCOMPARE(finished.size(), 1);
        QVERIFY(!finished.first().first().toBool());
        QVERIFY2(m_session.balloon().startsWith(message), qPrintable(m_session.balloon()));
        // Refused before a file is even asked for.
        QVERIFY(m_session.dialogs->requests.isEmpty());
        // Only the document is in the folder.
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::Files),
                 QStringList{u"导出.tvx"_s});
    }

    void aPdfNotDrawnInTimeIsReported()
    {
        showReport();
        // The web engine never answers for a page this small.
        PdfPaper paper;
        paper.page = QSizeF(0.1, 0.1);
        paper.sheet = QSizeF(100, 100);
        QString failure = u"not answered"_s;
        const QString path = m_session.path(u"报表.pdf"_s);
        // Calls the control directly, past the menu's checks that would refuse this size.
        pane()->lumeth()->exportPdf(path, paper, [&](const QString &why) { failure = why; });
        QTRY_VERIFY_WITH_TIMEOUT(failure != u"not answered"_s, 60000);
        QVERIFY2(!failure.isEmpty(), "a PDF of a page too small to draw was written");
        QVERIFY(!QFileInfo::exists(path));
    }

    void aTargetThatCannotBeWrittenLeavesNothing_data()
    {
        QTest::addColumn<QString>("target");
        // The folder 文件夹.pdf is made by the test itself, before the export.
        QTest::newRow("folder missing") << "没有的文件夹/报表.pdf";
        QTest::newRow("a folder") << "文件夹.pdf";
    }

    void aTargetThatCannotBeWrittenLeavesNothing()
    {
        QFETCH(QString, target);
        showReport();
        QVERIFY(QDir(m_session.path(QString())).mkdir(u"文件夹.pdf"_s));
        // Taken after the folder is made, so it is part of the state that must stay the same.
        const QStringList before = QDir(m_session.path(QString())).entryList(QDir::AllEntries);

        QCOMPARE(exportTo(m_session.path(target)), Outcome::Refused);
        QVERIFY(m_session.balloon().startsWith(u"无法写入PDF文件"_s));
        // Nothing was added, not even the missing parent folder.
        QCOMPARE(QDir(m_session.path(QString())).entryList(QDir::AllEntries), before);
        QVERIFY(QFileInfo(m_session.path(u"文件夹.pdf"_s)).isDir());
        // The folder in the PDF's place is left as an empty folder.
        QVERIFY(QDir(m_session.path(u"文件夹.pdf"_s)).isEmpty());
    }
};

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
