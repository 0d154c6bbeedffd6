// Cut and copy follow the selection of the current field editor as the
// pointer moves over the window: toolbar buttons 4 and 5 slide in and out
// and the four menu entries are enabled with them.

#include "EditorInput.h"
#include "WindowSession.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Toolbar.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/frame/SelectionTracking.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/MainWindow.h"
#include "logic/base/Names.h"

#include <QScrollArea>

using namespace Qt::StringLiterals;

// Each test starts a fresh window session in init and ends it in cleanup, while the program setup
// in the temporary config folder is done once for the whole test case.
class TestSelectionTracking : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    Toolbar *toolbar() const { return m_session.window->toolbar(); }
    // Indexes the record form's editors directly; index 0 is the field every test here types a
    // name into.
    FieldEditor *editor(int i) const { return m_session.window->dataEdit()->form()->editors[i]; }

    // Cut and copy as the four menu entries and the two buttons show them.
    bool cutCopyOffered() const
    {
        // Both flags start true and are only ever cleared: menus stays true only if all four
        // entries are enabled, and greyed stays true only if all four are disabled.
        bool menus = true;
        bool greyed = true;
        const AppMenus *m = m_session.window->menus();
        for (const PopupMenu *menu : {m->mainMenu, m->editorMenu}) {
            for (const QString &key : {u"key剪切"_s, u"key复制"_s}) {
                const bool enabled = menu->isItemEnabled(menu->indexOfKey(key));
                menus = menus && enabled;
                greyed = greyed && !enabled;
            }
        }
        // isVisibleTo asks about the buttons relative to the toolbar widget, while the hidden
        // check uses isHidden, so the buttons must be explicitly hidden to count as gone.
        const bool shown = toolbar()->button(ToolButton::Cut)->isVisibleTo(toolbar()->widget()) &&
                           toolbar()->button(ToolButton::Copy)->isVisibleTo(toolbar()->widget());
        const bool hidden = toolbar()->button(ToolButton::Cut)->isHidden() &&
                            toolbar()->button(ToolButton::Copy)->isHidden();
        if (menus && shown)
            return true;
        if (greyed && hidden)
            return false;
        // Reached only when the menus and the buttons do not agree, or the menu entries disagree
        // among themselves; the warning shows up in the test log.
        qWarning("cut and copy are half offered");
        return !menus;
    }

    // A point of widget where it, and none of its children or anything over
    // it, takes the pointer.
    static QPoint bareSpot(QWidget *widget)
    {
        // The scan steps three pixels at a time from (1,1), maps each point into the top-level
        // window and asks childAt for the deepest widget there; a match means no child or sibling
        // covers that point.
        QWidget *top = widget->window();
        for (int y = 1; y < widget->height(); y += 3) {
            for (int x = 1; x < widget->width(); x += 3) {
                if (top->childAt(widget->mapTo(top, QPoint(x, y))) == widget)
                    return {x, y};
            }
        }
        // Returned when every sampled point is covered, which the test checks for before moving.
        return {-1, -1};
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void movesOfferCutAndCopyWhileTextIsSelected_data()
    {
        QTest::addColumn<QString>("area");
        QTest::newRow("field editor") << u"editor"_s;
        QTest::newRow("background") << u"background"_s;
        QTest::newRow("record form") << u"form"_s;
        QTest::newRow("toolbar button") << u"toolbar"_s;
    }
    void movesOfferCutAndCopyWhileTextIsSelected()
    {
        QFETCH(QString, area);
        MainWindow &window = m_session.started();
        QTRY_VERIFY(window.viewShown(0));
        FieldEditor *name = editor(0);
        EditorInput::retype(name, u"张三丰"_s);
        QTRY_COMPARE(window.dataEdit()->form()->currentEditor(), 0);

        // Any area not matched by the first three names falls through to the New button; the
        // static_cast gives the conditional a common QWidget type.
        QWidget *target = area == u"editor"_s       ? name->viewport()
                          : area == u"background"_s ? static_cast<QWidget *>(window.background())
                          : area == u"form"_s ? window.dataEdit()->form()->scrollArea->widget()
                                              : toolbar()->button(ToolButton::New);
        const QPoint spot = bareSpot(target);
        QVERIFY2(spot.x() >= 0, "no bare spot to move over");

        // Nothing selected: the buttons go and the gaps close.
        QTextCursor cursor = name->textCursor();
        cursor.clearSelection();
        name->setTextCursor(cursor);
        QTest::mouseMove(target, spot);
        QTRY_VERIFY(!cutCopyOffered());
        const int pasteLeft = toolbar()->left(ToolButton::Paste);
        // A hidden button collapses onto its neighbour's place, so Paste's left equals Cut's left.
        QCOMPARE(pasteLeft, toolbar()->left(ToolButton::Cut));

        // Selected: both come back, each pushing the later buttons one width on.
        EditorInput::select(name, 0, 2);
        // The point is shifted by a pixel so that tracking sees a new place and does not skip the
        // move.
        QTest::mouseMove(target, spot + QPoint(1, 1));
        QTRY_VERIFY(cutCopyOffered());
        // Positions are in twips: Copy sits one width of 480 after Cut, and Paste moves by two
        // widths, 960, from where it was with both hidden.
        QCOMPARE(toolbar()->left(ToolButton::Copy), toolbar()->left(ToolButton::Cut) + 480);
        QCOMPARE(toolbar()->left(ToolButton::Paste), pasteLeft + 960);
        QCOMPARE(toolbar()->button(ToolButton::Paste)->x(),
                 Twips::toPixels(toolbar()->left(ToolButton::Paste)));
        // The place is not kept while text is selected: the same place again still offers.
        QCOMPARE(window.selectionTracking()->lastPosition(), QPoint(spot.x() * 15, spot.y() * 15));

        cursor = name->textCursor();
        cursor.clearSelection();
        name->setTextCursor(cursor);
        // This point differs from both earlier points, so the cleared selection is seen.
        QTest::mouseMove(target, spot + QPoint(2, 0));
        QTRY_VERIFY(!cutCopyOffered());
        QCOMPARE(toolbar()->left(ToolButton::Paste), pasteLeft);
    }

    void theSamePlaceChangesNothing()
    {
        MainWindow &window = m_session.started();
        QTRY_VERIFY(window.viewShown(0));
        SelectionTracking *tracking = window.selectionTracking();
        // With nothing selected this place is remembered.
        tracking->pointerMoved(300, 450);
        QVERIFY(!cutCopyOffered());
        EditorInput::retype(editor(0), u"李四"_s);
        EditorInput::select(editor(0), 0, 1);
        QTRY_COMPARE(window.dataEdit()->form()->currentEditor(), 0);
        // Same place as the remembered one: nothing is looked at, so cut and copy stay off even
        // though text is selected.
        tracking->pointerMoved(300, 450);
        QVERIFY(!cutCopyOffered());
        // A new place, so the selection is read and cut and copy appear.
        tracking->pointerMoved(300, 465);
        QVERIFY(cutCopyOffered());
        // With text selected the same place offers again: it was not remembered.
        tracking->pointerMoved(300, 465);
        QVERIFY(cutCopyOffered());
        // Moves made while text was selected leave the remembered place at the first one.
        QCOMPARE(tracking->lastPosition(), QPoint(300, 450));
    }

    void disabledButtonsStayAsTheyAre_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("hide");
        QTest::newRow("hiding a shown button") << int(ToolButton::FindReplace) << true;
        QTest::newRow("showing a hidden button") << int(ToolButton::Print) << false;
    }
    void disabledButtonsStayAsTheyAre()
    {
        QFETCH(int, button);
        QFETCH(bool, hide);
        MainWindow &window = m_session.started();
        QTRY_VERIFY(window.viewShown(0));
        Toolbar *bar = toolbar();
        // FindReplace must start shown and Print start hidden for the rows to test what they name.
        QCOMPARE(bar->button(button)->isHidden(), !hide);
        bar->setButtonEnabled(button, false);
        // Snapshot of every button's left and hidden flag, compared after the hide or show of the
        // disabled button.
        std::array<int, ToolButton::Count> lefts{};
        std::array<bool, ToolButton::Count> hidden{};
        for (int n = 0; n < ToolButton::Count; ++n) {
            lefts[n] = bar->left(n);
            hidden[n] = bar->button(n)->isHidden();
        }
        if (hide)
            bar->HideToolButton(button);
        else
            bar->ShowToolButton(button);
        for (int n = 0; n < ToolButton::Count; ++n) {
            QCOMPARE(bar->left(n), lefts[n]);
            QCOMPARE(bar->button(n)->isHidden(), hidden[n]);
        }
    }
};

QTEST_MAIN(TestSelectionTracking)
#include "tst_selectiontracking.moc"
