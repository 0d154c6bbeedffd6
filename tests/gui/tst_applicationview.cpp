// The data-application view in the real window: the switch from the record
// form and back, the approval form of the current person as the page file,
// the roster's pages, the report scroller, and the web view made only when
// reports are first shown.

#include "EditorInput.h"
#include "ReportPageFile.h"
#include "WindowTest.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchDialog.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ViewSwitch.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/ScrollBar.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Templates.h"
#include "reportview/Lumeth.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTextDocument>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Builds the name that editor 0 holds for person n and that the page and roster show. For example,
// nameOf(5) gives 干部5; the roster test looks for these names between '>' and '<'.
QString nameOf(int n)
{
    return u"干部%1"_s.arg(n);
}

} // namespace

// Each slot starts a session on a generated document through m_session and switches views with the
// window's own buttons. It then checks the report pane, the record form and the shared record
// position against one another.
class TestApplicationView : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }
    // The position held by window().sources(), which the report side reads. The tests expect it to
    // equal the form's person index across both switches.
    int reportPosition() { return window().sources()->position(); }

    // A document of count persons named 干部0 onwards; person 0 is also given
    // a rare character and markup where the form shows them.
    QString makePeople(int count)
    {
        // The callback is asked for each editor of each person, and an empty string leaves that
        // field blank. The first test treats an empty returned path as a failed build.
        return TestDocuments::makePeople(
            m_session.path(u"名单.tvx"_s), count, [](int person, int editor) {
                if (editor == 0)
                    return nameOf(person);
                if (person == 0 && editor == 4)
                    return u"福建𠈌村"_s;
                if (person == 0 && editor == 20)
                    return u"<script>document.title='运行了'</script>1990年参加工作"_s;
                return QString();
            });
    }

    void clickView(int v)
    {
        // Buttons are found by object name with the view number in it: 0 is the record form and 1
        // is the report view. If the button is missing, the test fails before any click.
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(%1)"_s.arg(v));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void nextPerson(int times)
    {
        // Each call runs the navigator's Next command once. With times 0 the form stays on person
        // 0, which the data rows rely on.
        for (int i = 0; i < times; ++i)
            window().dataEdit()->navigator()->runCommand(RecordNavigator::Next);
    }

private slots:
    void switchShowsTheFormOfThePersonAndComesBack()
    {
        const QString file = makePeople(12);
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        // Start-up makes no web view: its process costs time and memory.
        QVERIFY(!pane()->hasLumeth());
        // After five steps from person 0, the form shows person 5, so the report must open on that
        // same person.
        nextPerson(5);
        QCOMPARE(window().dataEdit()->form()->editors[0]->fieldText(), nameOf(5));

        clickView(1);
        QVERIFY(window().viewShown(1));
        // The web view exists only after the first switch to view 1, not after start-up.
        QVERIFY(pane()->hasLumeth());
        QCOMPARE(reportPosition(), 5);
        const QString page = reportPageText();
        QVERIFY(page.contains(u"干部任免审批表"_s));
        QVERIFY(page.contains(nameOf(5)));
        // Building and showing the page must not count as an edit of the document.
        QVERIFY(!window().documents()->modified());

        // Coming back must leave the form on the person it had, with the shared position
        // unchanged.
        clickView(0);
        QVERIFY(window().viewShown(0));
        QCOMPARE(window().dataEdit()->form()->editors[0]->fieldText(), nameOf(5));
        QCOMPARE(reportPosition(), 5);
    }

    // An append box reacts to every change of its value, whatever made it:
    // a click, the keyboard, a screen reader's toggle.
    void appendBoxesFollowEveryChange_data()
    {
        // The how column picks the way the box is changed: a mouse click, a key press, or the
        // accessibility toggle action.
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << u"mouse"_s;
        QTest::newRow("space bar") << u"space"_s;
        QTest::newRow("screen reader's toggle") << u"toggle"_s;
    }
    void appendBoxesFollowEveryChange()
    {
        QFETCH(QString, how);
        const QString value = u"一九九八年荣立三等功"_s;
        // Person 0 gets a value in editor 60 and a heading in editor 61. The value is expected on
        // the page only while the first append box is ticked.
        m_session.started(TestDocuments::makePeople(m_session.path(u"名单.tvx"_s), 2,
                                                    [&](int person, int editor) {
                                                        if (editor == 0)
                                                            return nameOf(person);
                                                        if (person == 0 && editor == 61)
                                                            return u"立功情况"_s;
                                                        if (person == 0 && editor == 60)
                                                            return value;
                                                        return QString();
                                                    }));
        clickView(1);
        QVERIFY(!reportPageText().contains(value));
        QCheckBox *box = pane()->appendChecks[0];
        const auto change = [&] {
            if (how == u"mouse"_s) {
                // The click lands 4 pixels from the left edge, at half height, so it hits the
                // box's indicator end rather than its far right.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            } else if (how == u"space"_s) {
                QTest::keyClick(box, Qt::Key_Space);
            } else {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
                QVERIFY(accessible && accessible->actionInterface());
                // The toggle runs through the accessibility layer, with no mouse or key event, so
                // the box must react to the value change itself.
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
        };
        change();
        QVERIFY(box->isChecked());
        // The page is rebuilt asynchronously, so the check is polled until QTRY's default timeout.
        QTRY_VERIFY(reportPageText().contains(value));
        // A second change of the same kind must untick the box and take the value off the page
        // again.
        change();
        QVERIFY(!box->isChecked());
        QTRY_VERIFY(!reportPageText().contains(value));
    }

    // A click on the position label, or its press action, reloads the
    // editors from the person on show.
    void positionLabelReloadsTheEditors_data()
    {
        // The byScreenReader column chooses between a mouse click on the label and its accessible
        // press action.
        QTest::addColumn<bool>("byScreenReader");
        QTest::newRow("click") << false;
        QTest::newRow("screen reader's press") << true;
    }
    void positionLabelReloadsTheEditors()
    {
        QFETCH(bool, byScreenReader);
        m_session.started(makePeople(3));
        clickView(1);
        FieldEditor *name = window().dataEdit()->form()->editors[0];
        QCOMPARE(name->fieldText(), nameOf(0));
        // Out of step with the person, as nothing the user does leaves it.
        name->document()->blockSignals(true);
        name->setPlainText(u"走样"_s);
        name->document()->blockSignals(false);

        ClickLabel *label = pane()->positionLabel;
        if (byScreenReader) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
            QVERIFY(accessible && accessible->actionInterface());
            // The label must have an accessible name, or a screen reader would have nothing to
            // announce before the press.
            QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        }
        // The press or click must bring back the stored name, and the reload must not mark the
        // document as modified.
        QCOMPARE(name->fieldText(), nameOf(0));
        QVERIFY(!window().documents()->modified());
    }

    void pageCarriesRareCharactersAndInertMarkup()
    {
        m_session.started(makePeople(2));
        clickView(1);
        const QString page = reportPageText();
        // Person 0's birthplace holds a character outside the basic plane, which must reach the
        // page whole.
        QVERIFY(page.contains(u"福建𠈌村"_s));
        // Markup typed into a field reaches the page as it is, but the view runs no script.
        QVERIFY(page.contains(u"<script>document.title='运行了'</script>"_s));
        auto *view = static_cast<Lumeth *>(pane()->lumeth());
        // A non-empty title means the page has loaded. Any script on it would by then have had the
        // chance to set the title to 运行了.
        QTRY_VERIFY_WITH_TIMEOUT(!view->view()->page()->title().isEmpty(), 20000);
        QVERIFY(view->view()->page()->title() != u"运行了"_s);
    }

    void reportAreaShowsItsBackgroundUntilThePageIsThere()
    {
        m_session.started(makePeople(1));
        clickView(1);
        ReportView *control = pane()->lumeth();
        QVERIFY(control);
        // Right after the switch the page is still loading: where it will
        // stand, the pane's own grey, and nothing black.
        const QColor paneGrey(128, 128, 128);
        // The grab is taken at once, before the page can have painted.
        const QImage first = control->grab().toImage();
        QCOMPARE(first.pixelColor(first.rect().center()), paneGrey);
        // A pixel counts as black when its HSV value is below 24 out of 255, so near-black shades
        // are caught too.
        int black = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x)
                black += first.pixelColor(x, y).value() < 24;
        }
        QCOMPARE(black, 0);
        // Then the page itself.
        QTRY_VERIFY_WITH_TIMEOUT(
            control->grab().toImage().pixelColor(first.rect().center()) != paneGrey, 20000);
    }

    void rosterPagesThroughEveryone()
    {
        m_session.started(makePeople(7));
        clickView(1);
        // The second bar tab opens the roster, and its pane must become visible.
        QTest::mouseClick(pane()->barTabs[1], Qt::LeftButton);
        QVERIFY(!pane()->tabPanes[1]->isHidden());
        // The default page size " 5": persons 0 to 4, then 5 and 6, then 0 to 4.
        const auto rows = [] {
            QStringList names;
            const QString page = reportPageText();
            for (int n = 0; n < 7; ++n) {
                if (page.contains(u">"_s + nameOf(n) + u"<"_s))
                    names << nameOf(n);
            }
            return names;
        };
        QCOMPARE(rows().size(), 5);
        QVERIFY(rows().contains(nameOf(0)));
        // The sixth pane button goes to the next page: from persons 0 to 4 to persons 5 and 6,
        // then back to a full page of five.
        QTest::mouseClick(pane()->paneButtons[5], Qt::LeftButton);
        QCOMPARE(rows(), (QStringList{nameOf(5), nameOf(6)}));
        QTest::mouseClick(pane()->paneButtons[5], Qt::LeftButton);
        QCOMPARE(rows().size(), 5);
        // After the fifth pane button, the page lists exactly persons 0 and 1, so the text 2.9
        // yields two rows per page, not three.
        pane()->perPageBox->setText(u"2.9"_s);
        QTest::mouseClick(pane()->paneButtons[4], Qt::LeftButton);
        QCOMPARE(rows(), (QStringList{nameOf(0), nameOf(1)}));
    }

    void scrollerStepsAndMaps()
    {
        m_session.started(makePeople(10));
        clickView(1);
        // On person 0 of ten, only the forward step button is enabled.
        QVERIFY(!pane()->stepButtons[0]->isEnabled());
        QVERIFY(pane()->stepButtons[1]->isEnabled());
        // Nine steps forward go from person 0 to person 9, the last, where the scroller reads 99,
        // which is 99 × 10 / 10.
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(pane()->stepButtons[1], Qt::LeftButton);
        QCOMPARE(reportPosition(), 9);
        QCOMPARE(pane()->personScroll->Value(), 99);
        QVERIFY(!pane()->stepButtons[1]->isEnabled());
        QVERIFY(pane()->stepButtons[0]->isEnabled());
        QVERIFY(reportPageText().contains(nameOf(9)));
        // Setting the scroller directly moves the person: 50 selects person 4 and 0 selects person
        // 0.
        pane()->personScroll->setValue(50);
        QCOMPARE(reportPosition(), 4);
        QVERIFY(reportPageText().contains(nameOf(4)));
        pane()->personScroll->setValue(0);
        QCOMPARE(reportPosition(), 0);
        // The clock writes the position label.
        QTRY_COMPARE(pane()->positionLabel->text(), u" 1/ 10"_s);
    }

    void reportShowsThePersonOfTheForm_data()
    {
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        // The value a step to that person gives the scroller: 99 (p + 1) / 4.
        QTest::addColumn<int>("scroller");
        QTest::newRow("first") << 0 << u" 1/ 4"_s << false << true << 24;
        QTest::newRow("middle") << 1 << u" 2/ 4"_s << true << true << 49;
        QTest::newRow("last") << 3 << u" 4/ 4"_s << true << false << 99;
    }
    void reportShowsThePersonOfTheForm()
    {
        QFETCH(int, person);
        QFETCH(QString, label);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(int, scroller);
        m_session.started(makePeople(4));
        nextPerson(person);
        clickView(1);
        QCOMPARE(reportPosition(), person);
        QVERIFY(reportPageText().contains(nameOf(person)));
        QTRY_COMPARE(pane()->positionLabel->text(), label);
        QCOMPARE(pane()->stepButtons[0]->isEnabled(), previous);
        QCOMPARE(pane()->stepButtons[1]->isEnabled(), next);
        QCOMPARE(pane()->personScroll->Value(), scroller);

        // Nudging the scroller by one keeps the person on show.
        pane()->personScroll->setValue(scroller + 1);
        QCOMPARE(reportPosition(), person);
        QVERIFY(reportPageText().contains(nameOf(person)));

        // A step goes to the neighbour the enabled button names.
        const int step = next ? 1 : 0;
        QTest::mouseClick(pane()->stepButtons[step], Qt::LeftButton);
        QCOMPARE(reportPosition(), next ? person + 1 : person - 1);
        QVERIFY(reportPageText().contains(nameOf(reportPosition())));
    }

    void recordTableAfterRosterPagesFollowsTheScroller()
    {
        m_session.started(makePeople(7));
        clickView(1);
        QTest::mouseClick(pane()->barTabs[1], Qt::LeftButton);
        // The first page of five leaves the persons on person 5.
        QTest::mouseClick(pane()->barTabs[0], Qt::LeftButton);
        QCOMPARE(reportPosition(), 5);
        QVERIFY(reportPageText().contains(nameOf(5)));
        QVERIFY(pane()->stepButtons[0]->isEnabled());
        QVERIFY(pane()->stepButtons[1]->isEnabled());
        // With person 5 of seven, the scroller reads 99 × 6 / 7 = 84 in integer arithmetic.
        QCOMPARE(pane()->personScroll->Value(), 99 * 6 / 7);
    }

    void emptyNewPersonIsNotReported()
    {
        m_session.started(makePeople(3));
        // Add leaves a new, empty person pending in the form, not yet counted.
        window().dataEdit()->navigator()->runCommand(RecordNavigator::Add);
        QVERIFY(window().dataEdit()->navigator()->newPersonPending());
        clickView(1);
        // Of three existing persons, the last position is 2, so the pending empty person gets no
        // report.
        QCOMPARE(window().reports()->lastPosition(), 2);
        clickView(0);
        QCOMPARE(window().dataEdit()->navigator()->lastPosition(), 2);
        // The four person tables of the working copy stay in step.
        TestDocuments::RawFile working(Documents::workingCopyPath());
        for (const QString &table : {u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(working.value(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(),
                     working.value(u"SELECT count(*) FROM \"主表\""_s).toInt());
    }

    void invalidPersonStaysInTheForm()
    {
        m_session.started(makePeople(2));
        FieldEditor *birth = window().dataEdit()->form()->editors[2];
        // Editor 2 is the birth date, and text that is not a date makes the switch fail
        // validation.
        EditorInput::type(birth, u"不是日期"_s);
        clickView(1);
        // Neither the view nor the data switched: still on the working copy.
        QVERIFY(window().viewShown(0));
        QVERIFY(!window().viewShown(1));
        QVERIFY(m_session.balloon().startsWith(u"出生日期字段填写错误"_s));
        QCOMPARE(window().sources()->position(), 0);
        // No page file is written when the switch is refused.
        QVERIFY(!QFile::exists(ReportMaker::pagePath()));
        clickView(0);
        // The invalid text is kept in the form for the user to correct.
        QCOMPARE(birth->fieldText(), u"不是日期"_s);
    }

    void missingDefaultTemplateSaysSo()
    {
        m_session.started(makePeople(1));
        clickView(1);
        // The template file is removed after the first page is shown, so only the later load of
        // default 3 finds it missing.
        QVERIFY(QFile::remove(AppDir::file(u"记录表模板/干部基本档案表.rmj"_s)));
        const QString before = window().reports()->recordTemplateText();
        // The failed load reports TemplateMissingMessage and leaves the previous template text in
        // place.
        window().reports()->loadDefault(3);
        QCOMPARE(m_session.balloon(), ReportMaker::TemplateMissingMessage);
        QCOMPARE(window().reports()->recordTemplateText(), before);
        // Default 2 still loads. Both the page title and the template label name the lower half of
        // the approval form.
        window().reports()->loadDefault(2);
        QVERIFY(reportPageText().contains(u"<title>干部任免审批表（下）</title>"_s));
        QCOMPARE(pane()->recordTemplateLabel->text(), u"干部任免审批表（下）"_s);
    }

    // Without the report view control's library the program runs on: the
    // clerk is told why no report shows, and printing and PDF export do
    // nothing rather than fail.
    void missingReportControlIsToldAndHarmsNothing()
    {
        const QString file = makePeople(3);
        m_session.started(file);
        int attempts = 0;
        // The factory stands in for creating the view: every call fails, fills why with a loader
        // message, and is counted in attempts.
        pane()->setViewFactory(
            [&attempts](const QString &, const ReportView::Host &, QString *why) {
                ++attempts;
                *why = u"libLumeth.so: cannot open shared object file"_s;
                return nullptr;
            });
        nextPerson(1);
        clickView(1);
        QVERIFY(window().viewShown(1));
        QVERIFY(!pane()->hasLumeth());
        // The balloon appears asynchronously and must carry both the fixed message and the reason
        // the factory gave.
        QTRY_VERIFY(m_session.balloon().contains(u"报表显示控件无法加载"_s));
        QVERIFY(m_session.balloon().contains(u"libLumeth.so"_s));
        QVERIFY(attempts > 0);

        // Menu keys are turned into main-menu indexes and sent through Commands, the same path a
        // menu click takes.
        const auto menuClick = [this](const QString &key) {
            window().commands()->mainMenuClicked(window().menus()->mainMenu->indexOfKey(key));
        };
        // Printing, PDF export and batch PDF export each try to make the view again, so attempts
        // grows. No batch dialog may open.
        const int before = attempts;
        menuClick(u"key打印"_s);
        menuClick(u"key导出PDF"_s);
        menuClick(u"key批量导出PDF"_s);
        QVERIFY(!window().findChild<BatchDialog *>());
        QTRY_VERIFY(attempts > before);
        QVERIFY(m_session.balloon().contains(u"报表显示控件无法加载"_s));

        clickView(0);
        QVERIFY(window().viewShown(0));
        // The form is still on person 1, and nothing in the failed report path marks the document
        // as modified.
        QCOMPARE(window().dataEdit()->form()->editors[0]->fieldText(), nameOf(1));
        QVERIFY(!window().documents()->modified());
    }
};

// QTEST_MAIN creates the application and runs every private slot. Each slot with a _data partner
// runs once per data row.
QTEST_MAIN(TestApplicationView)
#include "tst_applicationview.moc"
