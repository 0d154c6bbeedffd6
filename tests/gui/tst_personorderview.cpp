// The order of the persons in the real window: the report's persons put in
// the order of the office's list of posts, that order saved into the
// document, which opens in it; 上移 and 下移 of the person on show.

#include "WindowTest.h"
#include "gui/application/ApplicationView.h"
#include "gui/application/OrderController.h"
#include "gui/application/PostListDialog.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/Commands.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/UiNames.h"
#include "logic/records/PersonOrder.h"
#include "logic/records/WorkingCopy.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The editor index that makePeople fills with the post and that the tests read back; editor 0
// holds the name.
constexpr int PostEditor = 17;
// Person Pn gets posts[n].
const QStringList posts = {u"科员"_s, u"县长"_s, u"县委书记"_s, u"副县长"_s, u"局长"_s};
// The expected order for the office list set below: P2, P1 and P3 come first by their posts; P0
// and P4, whose posts 科员 and 局长 are not in the list, follow in their original order.
const QStringList byRank = {u"P2"_s, u"P1"_s, u"P3"_s, u"P0"_s, u"P4"_s};

// Reads the main table's names in rowid order as one comma-joined value. An empty table gives a
// list with one empty string.
QStringList namesIn(const QString &file)
{
    return TestDocuments::RawFile(file)
        .value(u"SELECT group_concat(姓名) FROM (SELECT 姓名 FROM 主表 ORDER BY rowid)"_s)
        .toString()
        .split(u',');
}

} // namespace

class TestPersonOrderView : public WindowTest
{
    Q_OBJECT

private:
    // Editor 0's text, the name of the person on show in the form.
    QString shownName() { return m_window->dataEdit()->form()->editors[0]->fieldText(); }

    void runMenu(const QString &key)
    {
        PopupMenu *menu = m_window->menus()->mainMenu;
        // Goes through the command handler with the entry's index, as a click on the menu would.
        m_window->commands()->mainMenuClicked(menu->indexOfKey(key));
    }

    // View 0 is the form and view 1 the data-application view with the report pane.
    void switchView(int view)
    {
        QTest::mouseClick(
            m_window->findChild<FlatButton *>(u"SmartNetButton视图切换(%1)"_s.arg(view)),
            Qt::LeftButton);
    }

private slots:
    void documentReorderedByRankOpensInThatOrder()
    {
        const QString document = path(u"班子.tvx"_s);
        QVERIFY(
            !TestDocuments::makePeople(document, int(posts.size()), [](int n, int editor) {
                 return editor == 0 ? u"P%1"_s.arg(n) : editor == PostEditor ? posts[n] : QString();
             }).isEmpty());
        MainWindow &w = started(document);
        switchView(1);
        ReportPane *pane = w.reports()->pane();
        QTRY_VERIFY(pane->isVisible());

        // The office's posts, highest first, in their dialog.
        OrderController *order = w.application()->order();
        QTest::mouseClick(pane->postListButton, Qt::LeftButton);
        PostListDialog *list = order->postDialog();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        // One post per line, highest first.
        list->postsBox->setPlainText(u"书记\n县长\n副书记\n副县长\n"_s);
        QTest::mouseClick(list->findChild<QPushButton *>(u"Button职务顺序确定"_s), Qt::LeftButton);
        // After OK the dialog is gone, and postDialog returns null.
        QTRY_VERIFY(!order->postDialog());
        // The list is read back from storage, so it persists beyond the dialog.
        QCOMPARE(PostListDialog::storedPosts(),
                 (QStringList{u"书记"_s, u"县长"_s, u"副书记"_s, u"副县长"_s}));

        // Rank alone decides the order, with no second key.
        pane->sortKeys[0]->setCurrentIndex(int(PersonOrder::Key::Rank));
        pane->sortKeys[1]->setCurrentIndex(int(PersonOrder::Key::None));
        QTest::mouseClick(pane->sortButton, Qt::LeftButton);
        // Sorting rewrites only the temporary copy, and the sources move to the first person in
        // the new order.
        QCOMPARE(namesIn(WorkingCopy::temporaryPath()), byRank);
        QCOMPARE(w.sources()->fieldText(0), u"P2"_s);
        // The report alone is in that order until it is saved into the document.
        QCOMPARE(namesIn(WorkingCopy::workingPath()),
                 (QStringList{u"P0"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s}));
        QVERIFY(!w.documents()->modified());

        // Saving the order copies it into the working copy and marks the document modified.
        QTest::mouseClick(pane->saveOrderButton, Qt::LeftButton);
        QVERIFY(w.documents()->modified());
        QCOMPARE(namesIn(WorkingCopy::workingPath()), byRank);
        switchView(0);
        QTRY_COMPARE(shownName(), u"P2"_s);
        // The toolbar's Save writes the document and clears the modified flag.
        w.commands()->toolbarClicked(ToolButton::Save);
        QTRY_VERIFY(!w.documents()->modified());

        // Opened again, the form steps through the persons in that order.
        w.lifecycle()->allowExit();
        m_window.reset();
        MainWindow &again = started(document);
        QStringList stepped{shownName()};
        for (int k = 1; k < posts.size(); ++k) {
            again.dataEdit()->navigator()->runCommand(RecordNavigator::Next);
            stepped << shownName();
        }
        QCOMPARE(stepped, byRank);
        // The post travels with its person: P4, last in the order, still has 局长.
        QCOMPARE(again.dataEdit()->form()->editors[PostEditor]->fieldText(), u"局长"_s);
    }

    void personOnShowMovesUpAndDown()
    {
        const QString document = path(u"三人.tvx"_s);
        QVERIFY(!TestDocuments::makePeople(document, 3, [](int n, int editor) {
                     return editor == 0            ? u"P%1"_s.arg(n)
                            : editor == PostEditor ? u"V%1"_s.arg(n)
                                                   : QString();
                 }).isEmpty());
        MainWindow &w = started(document);
        RecordNavigator *navigator = w.dataEdit()->navigator();
        // The first person cannot move up; the balloon says so and nothing is changed.
        runMenu(u"key上移人员"_s);
        QCOMPARE(balloon(), u"当前人员已在最前面。"_s);
        QVERIFY(!w.documents()->modified());

        // P0 stays on show and moves to position 2, with its post going with it.
        runMenu(u"key下移人员"_s);
        QCOMPARE(shownName(), u"P0"_s);
        QCOMPARE(navigator->counterText(), u" 2/ 3"_s);
        QCOMPARE(w.dataEdit()->form()->editors[PostEditor]->fieldText(), u"V0"_s);
        QVERIFY(w.documents()->modified());
        // Committed once the program is back in its event loop.
        QTRY_COMPARE(namesIn(WorkingCopy::workingPath()), (QStringList{u"P1"_s, u"P0"_s, u"P2"_s}));
        runMenu(u"key下移人员"_s);
        QCOMPARE(navigator->counterText(), u" 3/ 3"_s);
        // With P0 moved to the end, P1 is now the first person.
        navigator->runCommand(RecordNavigator::First);
        QCOMPARE(shownName(), u"P1"_s);
        QCOMPARE(w.dataEdit()->form()->editors[PostEditor]->fieldText(), u"V1"_s);
        QTRY_COMPARE(namesIn(WorkingCopy::workingPath()), (QStringList{u"P1"_s, u"P2"_s, u"P0"_s}));
    }
};

QTEST_MAIN(TestPersonOrderView)
#include "tst_personorderview.moc"
