// Undo and redo, cut, copy and paste with the multi-clipboard, and find and
// replace across persons, in the real main window.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Toolbar.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/FindReplace.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PopupMenu.h"
#include "logic/records/RecordSources.h"

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

class TestEditFind : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    RecordForm &form() { return *window().dataEdit()->form(); }
    FieldEditor *editor(int i) { return form().editors[i]; }
    EditCommands &edit() { return *window().dataEdit()->editCommands(); }
    FindReplace &find() { return *window().dataEdit()->findReplace(); }
    int position() { return window().sources()->position(); }
    QString balloon() { return m_session.balloon(); }
    // Types through EditorInput, so each call reaches the editor as user input; the undo tests
    // show that each call becomes its own undo step.
    void type(int i, const QString &text) { EditorInput::type(editor(i), text); }
    void select(int i, int from, int length) { EditorInput::select(editor(i), from, length); }

    // Undo counts as offered only when the main menu item under its key is enabled and toolbar
    // button 8 is shown; either one alone is not enough.
    bool undoOffered()
    {
        PopupMenu *menu = window().menus()->mainMenu;
        return menu->isItemEnabled(menu->indexOfKey(u"key撤销"_s)) &&
               !window().toolbar()->button(8)->isHidden();
    }
    // Makes the same two checks as undoOffered, against the redo key and toolbar button 9.
    bool redoOffered()
    {
        PopupMenu *menu = window().menus()->mainMenu;
        return menu->isItemEnabled(menu->indexOfKey(u"key重复"_s)) &&
               !window().toolbar()->button(9)->isHidden();
    }

    // A document whose persons carry the given names; the third field
    // (editor 16, a long field) of person n holds "专长n".
    QString makeNamed(const QStringList &names)
    {
        // Builds the document from a copy of the blank file; a failed bind returns an empty path,
        // which the test then passes to started().
        const QString file = m_session.path(u"名单.tvx"_s);
        TestDocuments::copyBlank(file);
        RecordSources sources;
        if (!sources.bind(file))
            return QString();
        // The first name goes on the person the blank already holds, so the name at index k ends
        // up at position k; each further person gets only a name and empty other fields.
        sources.setFieldText(0, names.value(0));
        for (int k = 1; k < names.size(); ++k) {
            TestDocuments::addPerson(sources, [&](int i) { return i == 0 ? names[k] : QString(); });
        }
        // The pending texts are written with updateAll before detachAll lets go of the file, and
        // only then is the path returned.
        sources.updateAll();
        sources.detachAll();
        return file;
    }

    // A document of two persons, 张一 and 王二, whose long field (editor 16)
    // holds the given texts.
    QString makeLong(const QString &first, const QString &second)
    {
        // Uses the same steps as makeNamed for exactly two persons: the first person's name and
        // long field are set directly, and the second person is added.
        const QString file = m_session.path(u"长文.tvx"_s);
        TestDocuments::copyBlank(file);
        RecordSources sources;
        if (!sources.bind(file))
            return QString();
        sources.setFieldText(0, u"张一"_s);
        sources.setFieldText(16, first);
        TestDocuments::addPerson(sources, [&](int i) {
            return i == 0 ? u"王二"_s : i == 16 ? second : QString();
        });
        sources.updateAll();
        sources.detachAll();
        return file;
    }

    // Text selected in editor i; it is empty when the editor has no selection.
    QString selected(int i) { return editor(i)->textCursor().selectedText(); }

    // Runs a pane command by index; the tests use 10 to step the find, 11 to replace the next
    // match, 12 to replace all and 16 to paste all slots, as their assertions show.
    void pane(int index) { window().paneCommands()->run(index); }

private slots:
    void undoAndRedoInOneField()
    {
        m_session.started();
        QVERIFY(!undoOffered());
        type(0, u"a"_s);
        type(0, u"b"_s);
        QVERIFY(undoOffered());
        // Each type call was its own step, so one undo takes back only b.
        edit().EditUndo();
        QCOMPARE(editor(0)->fieldText(), u"a"_s);
        QVERIFY(redoOffered());
        edit().EditUndo();
        QCOMPARE(editor(0)->fieldText(), QString());
        // Undo writes through to the record source, not only to the editor.
        QCOMPARE(window().sources()->fieldText(0), QString());
        QVERIFY(!undoOffered());
        // Two redos replay both steps in order, which leaves redo empty and undo available again.
        edit().EditRedo();
        edit().EditRedo();
        QCOMPARE(editor(0)->fieldText(), u"ab"_s);
        QVERIFY(!redoOffered());
        QVERIFY(undoOffered());
    }

    void undoInAnotherFieldRestoresItsLoadedText()
    {
        m_session.started(makeNamed({u"原名"_s}));
        type(0, u"改"_s);
        type(3, u"汉族"_s);
        // Undo takes back only the latest step, the typing in editor 3, which returns to its
        // loaded empty text; editor 0 keeps its typed addition.
        edit().EditUndo();
        QCOMPARE(editor(0)->fieldText(), u"原名改"_s);
        QCOMPARE(editor(3)->fieldText(), QString());
    }

    void typingAfterUndoDropsRedo()
    {
        m_session.started();
        type(0, u"a"_s);
        type(0, u"b"_s);
        edit().EditUndo();
        QVERIFY(redoOffered());
        // New typing after an undo discards the redo step; the field reads a plus the new c.
        type(0, u"c"_s);
        QVERIFY(!redoOffered());
        QCOMPARE(edit().history().redoCount(), 0);
        QCOMPARE(editor(0)->fieldText(), u"ac"_s);
    }

    void editorShortcutsRunTheProgramsCommands()
    {
        m_session.started();
        type(0, u"甲"_s);
        type(0, u"乙"_s);
        // The editor's own Ctrl+Z runs the program's undo, so one press leaves only the first
        // typed character.
        QTest::keyClick(editor(0), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor(0)->fieldText(), u"甲"_s);
        select(0, 0, 1);
        QTest::keyClick(editor(0), Qt::Key_C, Qt::ControlModifier);
        // A copy lands in slot 5, the newest slot.
        QCOMPARE(edit().clipboard().slot(5), u"甲"_s);
    }

    void copiesFillTheSlots()
    {
        m_session.started();
        type(0, u"一二三四五六七八九"_s);
        // Nine one-character copies go into eight slots: slot 5 gets the newest, 九, slot 12 the
        // oldest one kept, 二, and 一 drops out; the system clipboard holds only the last copy.
        for (int k = 0; k < 9; ++k) {
            select(0, k, 1);
            edit().EditCopy();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), u"九"_s);
        QCOMPARE(edit().slotLabel(5)->text(), u"九"_s);
        QCOMPARE(edit().slotLabel(12)->text(), u"二"_s);
        // A screen reader reads what a slot holds.
        for (int k = 5; k <= 12; ++k) {
            QCOMPARE(edit().slotLabel(k)->accessibleName(), edit().slotLabel(k)->text());
            // Each slot's description carries its own index; for example, slot 7 gives
            // Label窗格按钮(7).
            QCOMPARE(edit().slotLabel(k)->accessibleDescription(), u"Label窗格按钮(%1)"_s.arg(k));
        }
    }

    void pasteAllJoinsOldestFirst()
    {
        m_session.started();
        type(0, u"甲乙丙"_s);
        // After the three copies, slots 5, 6 and 7 hold 丙, 乙 and 甲; paste-all joins them from the
        // oldest, which gives 甲乙丙.
        for (int k = 0; k < 3; ++k) {
            select(0, k, 1);
            edit().EditCopy();
        }
        // Cleared so that the later modified() check can pass only because of the paste.
        window().documents()->markUnmodified();
        // An empty selection at the start of editor 3 puts the insertion point there for the
        // paste.
        select(3, 0, 0);
        pane(16);
        QCOMPARE(editor(3)->fieldText(), u"甲乙丙"_s);
        QCOMPARE(window().sources()->fieldText(3), u"甲乙丙"_s);
        // Not an undoable change, but a change to the document.
        QCOMPARE(edit().history().entry(1).editor, 0);
        QVERIFY(window().documents()->modified());
    }

    void copyWithNothingSelected()
    {
        m_session.started();
        type(0, u"张三"_s);
        // Nothing is selected, so the copy changes neither the system clipboard nor slot 5.
        edit().EditCopy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(edit().slotLabel(5)->text(), QString());
        // Clicking a slot that holds nothing inserts nothing into the editor.
        QTest::mouseClick(edit().slotLabel(5), Qt::LeftButton);
        QCOMPARE(editor(0)->fieldText(), u"张三"_s);
        // A slot that never held a copy inserts nothing either.
        QTest::mouseClick(edit().slotLabel(6), Qt::LeftButton);
        QCOMPARE(editor(0)->fieldText(), u"张三"_s);
    }

    void cutAndPaste()
    {
        m_session.started();
        type(0, u"王五"_s);
        select(0, 0, 1);
        // The cut removes 王 from the name; the paste then goes to whichever editor has focus, here
        // editor 3, and reaches the record source as well.
        edit().EditCut();
        QCOMPARE(editor(0)->fieldText(), u"五"_s);
        editor(3)->setFocus();
        edit().EditPaste();
        QCOMPARE(editor(3)->fieldText(), u"王"_s);
        QCOMPARE(window().sources()->fieldText(3), u"王"_s);
    }

    void findAcrossPersons()
    {
        // The persons are at positions 0 to 5; 张 appears only in the names of person 2, at start
        // 0, and person 4, at start 1.
        m_session.started(
            makeNamed({u"李一"_s, u"王二"_s, u"张三"_s, u"赵四"_s, u"小张五"_s, u"钱六"_s}));
        find().findBox()->setText(u"张"_s);
        // The first step lands on person 2, selects the match in editor 0 and reports success.
        pane(10);
        QCOMPARE(position(), 2);
        QCOMPARE(window().dataEdit()->form()->currentEditor(), 0);
        QCOMPARE(selected(0), u"张"_s);
        QCOMPARE(balloon(), u"祝贺您，找到了您所需要的内容。"_s);
        pane(10);
        QCOMPARE(position(), 4);
        QCOMPARE(selected(0), u"张"_s);
        QCOMPARE(editor(0)->textCursor().selectionStart(), 1);
        // No person after 4 holds 张, so the step reports failure and winds back to person 0; the
        // test pins the find cursor to field 1, start 1, with no search running and the progress
        // pane hidden.
        pane(10);
        QCOMPARE(balloon(), u"抱歉，没有找到您所需要的内容。"_s);
        QCOMPARE(position(), 0);
        QCOMPARE(find().cursor().field, 1);
        QCOMPARE(find().cursor().start, 1);
        QVERIFY(!find().busy());
        QVERIFY(window().progressPane()->isHidden());
    }

    // A step leaves no highlighted text behind in the fields it passed.
    void findLeavesOnlyTheMatchSelected_data()
    {
        QTest::addColumn<QString>("findText");
        QTest::addColumn<int>("matchEditor");
        // Neither name holds 张, so the only match is the text typed into editor 4 on person 0; 无
        // appears nowhere, so a matchEditor of -1 expects no selection at all.
        QTest::newRow("found in a later field") << u"张"_s << 4;
        QTest::newRow("not found") << u"无"_s << -1;
    }
    void findLeavesOnlyTheMatchSelected()
    {
        QFETCH(QString, findText);
        QFETCH(int, matchEditor);
        m_session.started(makeNamed({u"李一"_s, u"王二"_s}));
        type(4, u"张家口"_s);
        type(11, u"北京大学"_s);
        // Selections are made in editors 11 and 0 first, so the loop below can check that the find
        // step cleared them.
        select(11, 0, 2);
        select(0, 0, 1);
        find().findBox()->setText(findText);
        pane(10);
        // Both rows stay on person 0: the match is on it in one row, and a failed step winds back
        // to it in the other.
        QCOMPARE(position(), 0);
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (i != matchEditor)
                QVERIFY2(!editor(i)->textCursor().hasSelection(), qPrintable(QString::number(i)));
        }
        if (matchEditor >= 0)
            QCOMPARE(selected(matchEditor), findText);
    }

    void shortestMatchAndEmptyFindText()
    {
        m_session.started(makeNamed({u"xaay"_s, u"b"_s}));
        // In xaay the pattern a* selects a single a, the shortest text it matches, rather than aa
        // or aay.
        find().findBox()->setText(u"a*"_s);
        pane(10);
        QCOMPARE(selected(0), u"a"_s);
        find().findBox()->clear();
        // After a rewind, an empty find text finds nothing and the step reports failure.
        find().rewind();
        pane(10);
        QCOMPARE(balloon(), u"抱歉，没有找到您所需要的内容。"_s);
    }

    void searchStartedOnTheLastPerson()
    {
        m_session.started(makeNamed({u"张一"_s, u"王二"_s, u"李三"_s}));
        // Bar button 3 moves to the last person, position 2, as asserted next.
        QTest::mouseClick(form().barButtons[3], Qt::LeftButton);
        QCOMPARE(position(), 2);
        find().findBox()->setText(u"张"_s);
        // The only 张 is on person 0, before the starting person, so the step reports failure
        // instead of wrapping round, and then winds back to person 0.
        pane(10);
        QCOMPARE(balloon(), u"抱歉，没有找到您所需要的内容。"_s);
        QCOMPARE(position(), 0);
    }

    void replaceNextSelectsTheInsertedText()
    {
        m_session.started(makeNamed({u"王一"_s, u"张二张"_s}));
        window().documents()->markUnmodified();
        find().findBox()->setText(u"张"_s);
        find().replacementBox()->setText(u"李"_s);
        // The first replace step moves to person 1, replaces the first 张 and selects the inserted
        // 李; the second step replaces the remaining 张.
        pane(11);
        QCOMPARE(position(), 1);
        QCOMPARE(editor(0)->fieldText(), u"李二张"_s);
        QCOMPARE(selected(0), u"李"_s);
        pane(11);
        QCOMPARE(editor(0)->fieldText(), u"李二李"_s);
        QVERIFY(window().documents()->modified());
    }

    void replaceAllEndsAndReachesTheFile_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("count");
        // The names are 张一, 王二 and 张张三, with three 张 in all; with 张张 as the replacement the count
        // stays 3, so inserted text is not searched again.
        QTest::newRow("plain") << u"李"_s << QStringList{u"李一"_s, u"王二"_s, u"李李三"_s} << 3;
        QTest::newRow("holds the find text")
            << u"张张"_s << QStringList{u"张张一"_s, u"王二"_s, u"张张张张三"_s} << 3;
        // Resuming one after the start skips the 张 that moved up into it.
        QTest::newRow("nothing") << QString() << QStringList{u"一"_s, u"王二"_s, u"张三"_s} << 2;
    }
    void replaceAllEndsAndReachesTheFile()
    {
        QFETCH(QString, replacement);
        QFETCH(QStringList, expected);
        QFETCH(int, count);
        m_session.started(makeNamed({u"张一"_s, u"王二"_s, u"张张三"_s}));
        window().documents()->markUnmodified();
        find().findBox()->setText(u"张"_s);
        find().replacementBox()->setText(replacement);
        // Replace all ends on person 0, marks the document modified and leaves no undo step
        // behind.
        pane(12);
        QCOMPARE(balloon(), u"恭喜，已经替换了所有可能替换的内容，共替换%1处。"_s.arg(count));
        QCOMPARE(position(), 0);
        QCOMPARE(editor(0)->fieldText(), expected[0]);
        QVERIFY(window().documents()->modified());
        QCOMPARE(edit().history().undoCount(), 0);
        // Saving to a new file and reading its rows in rowid order shows that the replacements
        // reached every stored person, not only the one on show.
        const QString file = m_session.path(u"替换后.tvx"_s);
        m_session.dialogs->choose(file);
        window().documents()->liftSaveHold();
        window().documents()->saving().saveAs();
        RawFile raw(file);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(
                raw.value(
                       u"SELECT \"姓名\" FROM \"主表\" ORDER BY rowid LIMIT 1 OFFSET %1"_s.arg(k))
                    .toString(),
                expected[k]);
    }

    // A find that has moved on leaves nothing of the document out.
    void replaceAllStartsFromTheFirstPerson()
    {
        m_session.started(makeNamed({u"张一"_s, u"王二"_s, u"张张三"_s}));
        find().findBox()->setText(u"张"_s);
        // Two find steps leave person 2 on show, past the first match on person 0.
        pane(10);
        pane(10);
        QCOMPARE(position(), 2);
        find().replacementBox()->setText(u"李"_s);
        // Replace all still changes all three 张, on persons 0 and 2, so it does not resume from
        // where the find stopped.
        pane(12);
        QCOMPARE(balloon(), u"恭喜，已经替换了所有可能替换的内容，共替换3处。"_s);
        QCOMPARE(position(), 0);
        QCOMPARE(editor(0)->fieldText(), u"李一"_s);
        QCOMPARE(window().sources()->fieldText(0), u"李一"_s);
        // Moving to the last person shows that its name was replaced too.
        QTest::mouseClick(form().barButtons[3], Qt::LeftButton);
        QCOMPARE(editor(0)->fieldText(), u"李李三"_s);
    }

    // A long field holds LongTextLimit characters; whatever way more text
    // comes, it is refused whole and the user is told.
    void longFieldRefusesTheExcess_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("refused");
        // full is one character short of the limit, so one more character fits and two do not.
        const QString full = QString(FieldMap::LongTextLimit - 1, u'档');
        // Typed keys arrive one at a time: x fills the field and only y is refused.
        QTest::newRow("typed") << full << u"keys"_s << u"xy"_s << u"x"_s << true;
        // A line break counts as two characters, more than the one free place, so nothing is
        // added.
        QTest::newRow("line break, two characters")
            << full << u"enter"_s << QString() << QString() << true;
        // Pasted, composed, inserted, dropped or filled text arrives in one piece and is refused
        // whole, even though its first character would fit.
        QTest::newRow("pasted") << full << u"paste"_s << u"xy"_s << QString() << true;
        QTest::newRow("input method") << full << u"compose"_s << u"汉字"_s << QString() << true;
        QTest::newRow("screen reader inserts")
            << full << u"accessible insert"_s << u"xy"_s << QString() << true;
        QTest::newRow("screen reader sets the whole text")
            << full << u"accessible set"_s << full + u"xy"_s << QString() << true;
        // full plus x is exactly LongTextLimit characters, so setting the whole text is accepted
        // with no message.
        QTest::newRow("screen reader sets what fits")
            << full << u"accessible set"_s << full + u"x"_s << u"x"_s << false;
        QTest::newRow("dropped") << full << u"drop"_s << u"xy"_s << QString() << true;
        QTest::newRow("program fill") << full << u"fill"_s << full + u"xy"_s << QString() << true;
        // Each of these LongTextLimit − 1 characters takes two UTF-16 units but counts as one, so
        // one more x still fits.
        QString wide;
        for (int k = 0; k < FieldMap::LongTextLimit - 1; ++k)
            wide += u"𠀀"_s;
        QTest::newRow("a wide character counts one")
            << wide << u"paste"_s << u"x"_s << u"x"_s << false;
    }
    void longFieldRefusesTheExcess()
    {
        QFETCH(QString, fill);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, added);
        QFETCH(bool, refused);
        m_session.started(makeLong(fill, QString()));
        FieldEditor *box = editor(16);
        box->setFocus();
        // Ctrl+End puts the cursor after the existing text, so every kind of input lands at the
        // end.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        // The balloon text before the input; an accepted input must leave it unchanged.
        const QString before = balloon();
        if (how == u"keys"_s) {
            QTest::keyClicks(box, input);
        } else if (how == u"enter"_s) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (how == u"paste"_s) {
            QGuiApplication::clipboard()->setText(input);
            edit().EditPaste();
        } else if (how == u"accessible insert"_s) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible && accessible->editableTextInterface());
            // Inserts at fill.size(), which is the end of the field counted in UTF-16 units.
            accessible->editableTextInterface()->insertText(fill.size(), input);
        } else if (how == u"accessible set"_s) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible);
            accessible->setText(QAccessible::Value, input);
        } else if (how == u"drop"_s) {
            QMimeData dropped;
            dropped.setText(input);
            const QPoint at = box->cursorRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box->viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box->viewport(), &drop);
        } else if (how == u"fill"_s) {
            box->setFieldText(input);
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(input);
            QCoreApplication::sendEvent(box, &composed);
        }
        // The editor and the record source must agree; a refused input reaches neither of them.
        QCOMPARE(box->fieldText(), fill + added);
        QCOMPARE(window().sources()->fieldText(16), fill + added);
        QCOMPARE(balloon(), refused ? FieldEditing::tooLongMessage(16) : before);
        // Ties the message text to the stated figure of 5000 characters.
        QVERIFY(FieldEditing::tooLongMessage(16).contains(u"最多只能容纳5000个字符"_s));
    }

    // What an input method is still composing is no content yet: a full
    // field shows it without a refusal; the refusal of what is committed
    // leaves the modified mark and the undo history as they were.
    void composingIsNoContentAndRefusalsLeaveNoTrace()
    {
        const QString full = QString(FieldMap::LongTextLimit - 1, u'档');
        m_session.started(makeLong(full, QString()));
        window().documents()->markUnmodified();
        FieldEditor *box = editor(16);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        const QString before = balloon();

        // A preedit string with no attributes only shows text still being composed; the field
        // text, the balloon and the modified mark stay as they were.
        QInputMethodEvent composing(u"hanzi"_s, {});
        QCoreApplication::sendEvent(box, &composing);
        QCOMPARE(box->fieldText(), full);
        QCOMPARE(balloon(), before);
        QVERIFY(!window().documents()->modified());

        // Committing two characters where one place is free is refused: no text is added, there is
        // no modified mark and no undo entry, and the cursor stays at the end.
        QInputMethodEvent committed;
        committed.setCommitString(u"汉字"_s);
        QCoreApplication::sendEvent(box, &committed);
        QCOMPARE(box->fieldText(), full);
        QCOMPARE(balloon(), FieldEditing::tooLongMessage(16));
        QVERIFY(!window().documents()->modified());
        QCOMPARE(edit().history().undoCount(), 0);
        QCOMPARE(box->textCursor().position(), full.size());

        // A single character fits, so it is taken as an ordinary undoable change; undoing it
        // restores the full text in both the editor and the source.
        QInputMethodEvent fitting;
        fitting.setCommitString(u"汉"_s);
        QCoreApplication::sendEvent(box, &fitting);
        QCOMPARE(box->fieldText(), full + u"汉"_s);
        QVERIFY(window().documents()->modified());
        QCOMPARE(edit().history().undoCount(), 1);
        edit().EditUndo();
        QCOMPARE(box->fieldText(), full);
        QCOMPARE(window().sources()->fieldText(16), full);
    }

    // A short field keeps 255 characters: more is refused as in a long field.
    // A value stored longer (a rescued working copy from before the limit) is
    // shown whole and may be shortened, never lengthened.
    void shortFieldKeepsItsLimit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("refused");
        // full is ShortTextLimit − 1 characters, one place short of the limit.
        const QString full = u"张"_s + QString(FieldMap::ShortTextLimit - 2, u'档');
        QTest::newRow("fits") << full << 0 << u"x"_s << full + u"x"_s << false;
        QTest::newRow("one too many") << full << 0 << u"xy"_s << full + u"x"_s << true;
        // over exceeds the limit by four characters; two backspaces leave it still over the limit
        // yet are accepted, while a typed x is refused.
        const QString over = full + u"超出的部分"_s;
        QTest::newRow("over-long, shortened") << over << 2 << QString() << over.chopped(2) << false;
        QTest::newRow("over-long, lengthened") << over << 0 << u"x"_s << over << true;
    }
    void shortFieldKeepsItsLimit()
    {
        QFETCH(QString, stored);
        QFETCH(int, backspaces);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, refused);
        // Both persons have empty texts; editor 0 is the short field under test.
        m_session.started(makeLong(QString(), QString()));
        FieldEditor *box = editor(0);
        // As the form shows a person whose stored name is this long.
        box->setFieldText(stored);
        QCOMPARE(box->fieldText(), stored);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        const QString before = balloon();
        // Backspaces run before any typing, so the shortening row removes characters and types
        // none.
        for (int k = 0; k < backspaces; ++k)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->fieldText(), expected);
        QCOMPARE(window().sources()->fieldText(0), expected);
        QCOMPARE(balloon(), refused ? FieldEditing::tooLongMessage(0) : before);
    }

    // Find and replace never cuts a long field: a replacement that would not
    // fit is left out and counted, on the person on show as on the others.
    void replaceAllLeavesOutWhatWouldNotFit_data()
    {
        QTest::addColumn<bool>("onShow");
        QTest::newRow("person on show") << true;
        QTest::newRow("another person") << false;
    }
    void replaceAllLeavesOutWhatWouldNotFit()
    {
        QFETCH(bool, onShow);
        // full is one character short of LongTextLimit; replacing its 张 with 李李李 adds two
        // characters and would go over the limit.
        const QString full = u"张"_s + QString(FieldMap::LongTextLimit - 2, u'档');
        // onShow puts full in person 0's long field and 张 in person 1's, otherwise the other way
        // round; either way the name 张一 and the lone long-field 张 are replaced, counting 2, and
        // full is left out, counting 1.
        m_session.started(makeLong(onShow ? full : u"张"_s, onShow ? u"张"_s : full));
        find().findBox()->setText(u"张"_s);
        find().replacementBox()->setText(u"李李李"_s);
        pane(12);
        QCOMPARE(
            balloon(),
            u"恭喜，已经替换了所有可能替换的内容，共替换2处。另有1处替换后会超出栏目能容纳的字数（长文本栏目5000字，其他栏目255字），没有替换。"_s);
        QCOMPARE(editor(0)->fieldText(), u"李李李一"_s);
        QCOMPARE(editor(16)->fieldText(), onShow ? full : u"李李李"_s);
        // Moving to the second person shows its long field, either replaced or left whole.
        QTest::mouseClick(form().barButtons[3], Qt::LeftButton);
        QCOMPARE(editor(16)->fieldText(), onShow ? u"李李李"_s : full);
    }
};

QTEST_MAIN(TestEditFind)
#include "tst_editfind.moc"
