// The exchange items' section of the record form in the real main window:
// each item's editor shows the person's item, edits reach the document, and
// they take part in undo, the checks and find as every editor does.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/FindReplace.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/PaneCommands.h"
#include "logic/records/IdentityNumber.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

namespace {

// Editor index that FieldMap assigns to the identity number item; the tests retype it and check
// its mark and the balloon.
constexpr int IdEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);
constexpr int InServiceSchoolEditor =
    FieldMap::editorOfItem(ExchangeItems::InServiceEducationSchool);
// Editor 2 holds the birth date that aBirthDateOtherThanTheNumbersIsPointedOut compares with the
// date inside the identity number.
constexpr int BirthDateEditor = 2;

// Person k is named 人k, so the raw query in itemsFollowTheirPersonAndReachTheFile can pick person
// 2 by the name 人2.
QString personName(int n)
{
    return u"人%1"_s.arg(n);
}

// Each person's school carries their number, so the find test can land on person 3 by searching
// schoolOf(3).
QString schoolOf(int n)
{
    return u"在职学校%1"_s.arg(n);
}

} // namespace

class TestExchangeItemsForm : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    RecordForm &form() { return *window().dataEdit()->form(); }
    // Indexed by editor number, which is why item editors are reached through
    // FieldMap::editorOfItem.
    FieldEditor *editor(int i) { return form().editors[i]; }
    int position() { return window().sources()->position(); }
    void retype(int i, const QString &text) { EditorInput::retype(editor(i), text); }
    // Clicks bar button i; in these tests button 1 moves to the next person and button 0 back to
    // the one before.
    void command(int i) { QTest::mouseClick(form().barButtons[i], Qt::LeftButton); }

    // A document of n persons, 人1 to 人n, person k with the in-service
    // school 在职学校k.
    QString makePersons(int n)
    {
        const QString file = m_session.path(u"名单.tvx"_s);
        TestDocuments::copyBlank(file);
        RecordSources sources;
        // A failed bind gives an empty path, and the test then starts on that.
        if (!sources.bind(file))
            return QString();
        for (int k = 1; k <= n; ++k) {
            // The blank copy already holds one person, so a person is added only from the second
            // on.
            if (k > 1)
                TestDocuments::addPerson(sources, [](int) { return QString(); });
            // Positions are zero based, so person k sits at k - 1.
            sources.goTo(k - 1);
            sources.setFieldText(0, personName(k));
            sources.setItemText(ExchangeItems::InServiceEducationSchool, schoolOf(k));
        }
        // Back at position 0 so the window opens on 人1, which the first checks on schoolOf(1)
        // expect.
        sources.goTo(0);
        sources.updateAll();
        sources.detachAll();
        return file;
    }

private slots:
    void everyItemHasANamedEditorAfterTheFields()
    {
        m_session.started(makePersons(1));
        for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
            FieldEditor *box = editor(FieldMap::editorOfItem(k));
            QVERIFY(box);
            // The object name follows the editor number, as RichTextBox(N), and the accessible
            // description repeats it.
            QCOMPARE(box->objectName(), u"RichTextBox(%1)"_s.arg(FieldMap::editorOfItem(k)));
            QCOMPARE(box->accessibleName(), ExchangeItems::name(k));
            QCOMPARE(box->accessibleDescription(), box->objectName());
        }
        QVERIFY(editor(FieldMap::editorOfItem(ExchangeItems::OtherFamily))->isMultiLine());
        // Below the custom fields.
        QVERIFY(editor(IdEditor)->mapTo(&form(), QPoint()).y() >
                editor(64)->mapTo(&form(), QPoint()).y());
        auto *heading = form().findChild<QLabel *>(u"Label分节(6)"_s);
        QVERIFY(heading);
        QCOMPARE(heading->text(), u"任免审批表其他项目>>>"_s);
    }

    void itemsFollowTheirPersonAndReachTheFile()
    {
        MainWindow &w = m_session.started(makePersons(3));
        QCOMPARE(editor(InServiceSchoolEditor)->fieldText(), schoolOf(1));
        command(1);
        QCOMPARE(editor(0)->fieldText(), personName(2));
        QCOMPARE(editor(InServiceSchoolEditor)->fieldText(), schoolOf(2));

        // Cleared first so that modified() can only turn true through the retype.
        w.documents()->markUnmodified();
        retype(IdEditor, u"320106197005201232"_s);
        QVERIFY(w.documents()->modified());
        // Person 3's empty identity number, then person 2's kept value, shows the edit belongs to
        // person 2 alone.
        command(1);
        QCOMPARE(editor(IdEditor)->fieldText(), QString());
        command(0);
        QCOMPARE(editor(IdEditor)->fieldText(), u"320106197005201232"_s);

        w.documents()->saving().save();
        // Committed before the raw read; the query joins the exchange items table to the main
        // table on rowid to find 人2's row.
        DatabaseFile::commitAll();
        RawFile raw(w.documents()->path());
        QCOMPARE(raw.value(u"SELECT \"身份证号\" FROM \"主表交换项目\" x JOIN \"主表\" m "
                           u"ON m.rowid = x.rowid WHERE m.\"姓名\" = '人2'"_s)
                     .toString(),
                 u"320106197005201232"_s);
    }

    void anItemEditIsUndoneAndRedone()
    {
        m_session.started(makePersons(1));
        retype(InServiceSchoolEditor, u"中央党校"_s);
        EditCommands &edit = *window().dataEdit()->editCommands();
        // Undo must restore both the editor and the value held by the sources.
        edit.EditUndo();
        QCOMPARE(editor(InServiceSchoolEditor)->fieldText(), schoolOf(1));
        QCOMPARE(window().sources()->itemText(ExchangeItems::InServiceEducationSchool),
                 schoolOf(1));
        edit.EditRedo();
        QCOMPARE(editor(InServiceSchoolEditor)->fieldText(), u"中央党校"_s);
    }

    void clipboardSlotsReachTheItems()
    {
        m_session.started(makePersons(1));
        EditCommands &edit = *window().dataEdit()->editCommands();
        // Selects the first four characters of 在职学校1, so the copied slot shows 在职学校.
        EditorInput::select(editor(InServiceSchoolEditor), 0, 4);
        edit.EditCopy();
        QCOMPARE(edit.slotLabel(5)->text(), u"在职学校"_s);
        const int filler = FieldMap::editorOfItem(ExchangeItems::FormFiller);
        // An empty selection at 0 in the form filler editor is where the click on slot 5 pastes.
        EditorInput::select(editor(filler), 0, 0);
        QTest::mouseClick(edit.slotLabel(5), Qt::LeftButton);
        QCOMPARE(editor(filler)->fieldText(), u"在职学校"_s);
        QCOMPARE(window().sources()->itemText(ExchangeItems::FormFiller), u"在职学校"_s);
    }

    void aWrongIdentityNumberIsMarkedAndKeepsThePerson()
    {
        MainWindow &w = m_session.started(makePersons(2));
        // Differs from the number used elsewhere only in its last digit, and fails the check.
        retype(IdEditor, u"320106197005201233"_s);
        QVERIFY(editor(IdEditor)->isMarked());
        QCOMPARE(m_session.balloon(), IdentityNumber::message());
        // The move is refused while the mark stands: position stays 0 and the balloon repeats the
        // message.
        command(1);
        QCOMPARE(position(), 0);
        QCOMPARE(m_session.balloon(), IdentityNumber::message());
        // A 15-digit number is taken, the mark clears, and the next move reaches position 1.
        retype(IdEditor, u"320106700520123"_s);
        QVERIFY(!editor(IdEditor)->isMarked());
        command(1);
        QCOMPARE(position(), 1);
        QCOMPARE(w.dataEdit()->navigator()->lastPosition(), 1);
    }

    void aBirthDateOtherThanTheNumbersIsPointedOut()
    {
        m_session.started(makePersons(1));
        // The number below gives 1970-5-20, one day off this date; the number itself passes, so it
        // is not marked and the balloon names both dates.
        retype(BirthDateEditor, u"1970-5-21"_s);
        retype(IdEditor, u"320106197005201232"_s);
        QVERIFY(!editor(IdEditor)->isMarked());
        const QString said = m_session.balloon();
        QVERIFY2(said.contains(u"1970-5-20"_s) && said.contains(u"1970-5-21"_s), qPrintable(said));
        // Put right, the note goes.
        retype(BirthDateEditor, u"1970-5-20"_s);
        QVERIFY(!m_session.balloon().contains(u"1970-5-21"_s));
    }

    void findReachesTheItems()
    {
        m_session.started(makePersons(3));
        FindReplace &find = *window().dataEdit()->findReplace();
        find.findBox()->setText(schoolOf(3));
        // Command 10 with schoolOf(3) in the find box moves to position 2 and selects the match in
        // the school editor.
        window().paneCommands()->run(10);
        QCOMPARE(position(), 2);
        QCOMPARE(window().dataEdit()->form()->currentEditor(), InServiceSchoolEditor);
        QCOMPARE(editor(InServiceSchoolEditor)->textCursor().selectedText(), schoolOf(3));

        find.findBox()->setText(u"在职学校"_s);
        find.replacementBox()->setText(u"党校"_s);
        window().paneCommands()->run(12);
        DatabaseFile::commitAll();
        QCOMPARE(window().sources()->itemText(ExchangeItems::InServiceEducationSchool),
                 u"党校%1"_s.arg(position() + 1));
    }
};

QTEST_MAIN(TestExchangeItemsForm)
#include "tst_exchangeitemsform.moc"
