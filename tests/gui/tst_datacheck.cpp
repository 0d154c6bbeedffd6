// 信息校核 in the main window: twelve persons with five planted faults give
// exactly those five findings on a page of the report view, and following
// one lands in the item's editor in 数据编辑.

#include "ReportPageFile.h"
#include "TestDocuments.h"
#include "WindowSession.h"
#include "gui/application/DataCheckController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchDialog.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/AppMenus.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "logic/check/FindingsPage.h"
#include "logic/records/PhotoBytes.h"
#include "reportview/Lumeth.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Twelve persons, numbered 0 to 11 in code, so each Fault's person indexes this range.
constexpr int Persons = 12;
const QString SoundResume = u"1998.09--2002.07　南京大学学习\r\n2002.07--2010.01　某局科员\r\n"
                            u"2010.01--　某局科长"_s;

// The planted faults: person, editor, and the rule that finds it.
struct Fault
{
    int person;
    int editor;
    QString key;
};
// The listed order is the page order the findings test expects, persons 1, 3, 5, 7 and 9.
const QList<Fault> Faults = {
    {1, 3, u"required"_s},                         // 民族 empty
    {3, 5, u"date.party18"_s},                     // joined the party at 16
    {5, 20, u"resume.sequence"_s},                 // a gap of a year in the résumé
    {7, 26, u"date.relatives"_s},                  // a father ten years older
    {9, CheckRules::PhotoEditor, u"photo.size"_s}, // a photo too small to print
};

// textOf returns the planted value when the editor is the faulty one for this person, and
// otherwise the sound value every person shares. For example, textOf(3, 5) gives "1996.07", but
// textOf(3, 2) misses the fault and gives "1980-05-20".
QString textOf(int person, int editor)
{
    for (const Fault &f : Faults) {
        if (f.person != person)
            continue;
        // A non-matching editor is mapped to -2, which reaches no case, so the loop goes on to the
        // sound values. The photo fault has no case here, because photoOf plants it.
        switch (editor == f.editor ? editor : -2) {
        case 3:
            return QString();
        case 5:
            return u"1996.07"_s;
        case 20:
            return u"1998.09--2002.07　学习\r\n2003.07--　工作"_s;
        case 26:
            return u"1970-01-01"_s;
        default:
            break;
        }
    }
    switch (editor) {
    case 0:
        // Names count from 1, so person 1 is "校核人员2" and person 9 is "校核人员10".
        return u"校核人员%1"_s.arg(person + 1);
    case 1:
        return u"男"_s;
    case 2:
        return u"1980-05-20"_s;
    case 3:
        return u"汉族"_s;
    case 4:
    case 7:
        return u"江苏南京"_s;
    case 5:
        return u"2000.07"_s;
    case 8:
        return u"2002.07"_s;
    case 17:
        return u"科长"_s;
    case 20:
        return SoundResume;
    case 24:
        return u"张一"_s;
    case 25:
        return u"父亲"_s;
    case 26:
        return u"1950-03-01"_s;
    case 67:
        return u"中共党员"_s;
    default:
        return QString();
    }
}

QByteArray photoOf(int person)
{
    // Only the last fault's person, 9, gets the 100×120 picture; everyone else gets 300×400.
    const QSize size = person == Faults.last().person ? QSize(100, 120) : QSize(300, 400);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return PhotoBytes::fromImage(image);
}

bool fillPerson(RecordSources &sources, int person)
{
    // Custom-name editors are skipped. Every other editor is set, and editors with no case in
    // textOf get an empty text.
    for (int i = 0; i < FieldMap::EditorCount; ++i)
        if (!FieldMap::isCustomName(i) && !sources.setFieldText(i, textOf(person, i)))
            return false;
    // The && chain stops at the first setter that fails and reports false.
    return sources.setItemText(ExchangeItems::FormFiller, u"李四"_s) &&
           sources.setItemText(ExchangeItems::AgesCountedAt, u"2020.01.01"_s) &&
           sources.setPhoto(photoOf(person));
}

// Returns an empty QString on any failure, which checkFromMenu tests for.
QString makeDocument(const QString &path)
{
    if (!TestDocuments::copyBlank(path))
        return QString();
    RecordSources sources;
    // Person 0 goes into the blank's first record and is saved before the others are added.
    if (!sources.bind(path) || !fillPerson(sources, 0) || !sources.updateAll())
        return QString();
    // Each further person gets a new record in every person source, the "p" marker and its texts.
    // Afterwards each source goes back to its first record before the next person is added.
    for (int n = 1; n < Persons; ++n) {
        for (DataSource *source : sources.personSources())
            if (!source->Recordset().addNew())
                return QString();
        sources.setMarker(u"p"_s);
        if (!fillPerson(sources, n))
            return QString();
        for (DataSource *source : sources.personSources())
            if (!source->Recordset().moveFirst())
                return QString();
    }
    // This writes what is still pending and releases the file before the window is started on it.
    sources.updateAll();
    sources.detachAll();
    return path;
}

} // namespace

// Unlike WindowTest-based tests, each test here begins and ends its own WindowSession through init
// and cleanup.
class TestDataCheck : public QObject
{
    Q_OBJECT

private:
    // The configuration folder lives for the whole run and is handed to setUpProgram once.
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    // The title of the page the report view loaded last.
    QString m_loadedTitle;
    // Gives "objectName:ClassName", or "none" when nothing has focus; it is printed when a focus
    // check fails.
    static QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() + u":"_s + w->metaObject()->className() : u"none"_s;
    }

    // The document open in 数据编辑 and 信息校核 chosen from the menu.
    void checkFromMenu()
    {
        const QString file = makeDocument(m_session.path(u"部务会.tvx"_s));
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        PopupMenu *menu = window().menus()->mainMenu;
        QAction *action = menu->action(menu->indexOfKey(u"key信息校核"_s));
        QVERIFY(action && action->isEnabled());
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F7));
        // The title is cleared before each trigger, so a title left from an earlier load cannot
        // satisfy a later wait.
        m_loadedTitle.clear();
        connect(window().reports()->pane(), &ReportPane::pageLoaded, this, [this] {
            if (auto *view = qobject_cast<Lumeth *>(window().reports()->pane()->lumeth()))
                m_loadedTitle = view->view()->title();
        });
        action->trigger();
        // View 1 is the report view; view 0, awaited after a link is followed, is the data editor.
        QTRY_VERIFY(window().viewShown(1));
        QTRY_VERIFY(reportPageText().contains(u"信息校核"_s));
        // The clerk's next click is in the window.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        WindowSession::setUpProgram(m_config);
    }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void plantedFaultsAreFoundAndReached()
    {
        checkFromMenu();
        const QString page = reportPageText();
        // The five planted faults make three errors and two reminders.
        QVERIFY2(page.contains(u"错误3条，提醒2条"_s), qPrintable(page.left(2000)));
        // The page is HTML, so the & between person and item is escaped as &amp;.
        static const QRegularExpression links(u"href=\"\\?person=(\\d+)&amp;item=(-?\\d+)\""_s);
        QList<std::pair<int, int>> found;
        for (auto it = links.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const std::pair target(m.captured(1).toInt(), m.captured(2).toInt());
            // A finding's link can repeat, so only the first occurrence of each pair is kept, in
            // page order. The comparison with Faults therefore checks both the set and the order.
            if (!found.contains(target))
                found << target;
        }
        QList<std::pair<int, int>> planted;
        for (const Fault &f : Faults)
            planted << std::pair(f.person, f.editor);
        QCOMPARE(found, planted);

        // The first link of the page, taken through the view with the keyboard.
        auto *view = qobject_cast<Lumeth *>(window().reports()->pane()->lumeth());
        QVERIFY(view);
        // The page can take long to load, so the wait allows 20 seconds for the pageLoaded signal.
        QTRY_COMPARE_WITH_TIMEOUT(m_loadedTitle, u"信息校核"_s, 20000);
        // A picture of the page for whoever asks.
        if (const QString shot = qEnvironmentVariable("ZANTHE_FINDINGS_SHOT"); !shot.isEmpty())
            QVERIFY(view->grab().save(shot));
        // The web view may hand its focus to a proxy widget, which then has to receive the keys.
        QWidget *page0 = view->view()->focusProxy() ? view->view()->focusProxy() : view->view();
        page0->setFocus();
        QTRY_VERIFY2(page0->hasFocus(), qPrintable(focusName()));
        // Tab reaches the first link, person 1's 民族, and Return follows it. That is why editors[3]
        // must get focus and editors[0] shows "校核人员2".
        QTest::keyClick(page0, Qt::Key_Tab);
        QTest::keyClick(page0, Qt::Key_Return);
        QTRY_VERIFY(window().viewShown(0));
        RecordForm *form = window().dataEdit()->form();
        QTRY_VERIFY(form->editors[3]->hasFocus());
        QCOMPARE(form->editors[0]->toPlainText(), u"校核人员2"_s);
    }

    // The batch dialog tells the findings of its persons and opens them;
    // the batch itself stays free to start.
    void batchDialogTellsTheFindings()
    {
        checkFromMenu();
        QTest::mouseClick(window().reports()->pane()->batchButton, Qt::LeftButton);
        QTRY_VERIFY(window().outputs()->batchOutput()->dialog() &&
                    window().outputs()->batchOutput()->dialog()->isVisible());
        BatchDialog *dialog = window().outputs()->batchOutput()->dialog();
        auto *counts = dialog->findChild<QLabel *>(u"Label批量输出校核"_s);
        QVERIFY(counts);
        QVERIFY2(counts->text().contains(u"错误3条，提醒2条"_s), qPrintable(counts->text()));
        auto *start = dialog->findChild<QPushButton *>(u"Command批量输出开始"_s);
        // Findings do not block the batch: its start button stays enabled.
        QVERIFY(start && start->isEnabled());
        m_loadedTitle.clear();
        auto *open = dialog->findChild<QPushButton *>(u"Command批量输出校核"_s);
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        // Opening the findings closes the dialog, so dialog() returns null, and the findings page
        // loads again.
        QTRY_VERIFY(!window().outputs()->batchOutput()->dialog());
        QTRY_COMPARE_WITH_TIMEOUT(m_loadedTitle, u"信息校核"_s, 20000);
    }

    void photoFindingLandsOnThePhotoBox()
    {
        checkFromMenu();
        window().outputs()->dataCheck()->follow(
            QUrl::fromLocalFile(ReportMaker::pagePath()).resolved(QUrl(u"?person=9&item=-1"_s)));
        QTRY_VERIFY(window().viewShown(0));
        RecordForm *form = window().dataEdit()->form();
        QTRY_VERIFY2(form->photoButtons[1]->hasFocus(), qPrintable(focusName()));
        QCOMPARE(form->editors[0]->toPlainText(), u"校核人员10"_s);
    }
};

QTEST_MAIN(TestDataCheck)
#include "tst_datacheck.moc"
