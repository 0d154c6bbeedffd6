// The record form in the real main window: moving between persons, adding
// and deleting them, field checks, presets, the date/age tool and the photo,
// and what each of them leaves in the document file.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/commands/AppMenus.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/DateTool.h"
#include "gui/form/DateToolPanel.h"
#include "gui/form/EditCommands.h"
#include "gui/form/FieldEditing.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/PhotoController.h"
#include "gui/form/PresetPanel.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/UiNames.h"
#include "logic/records/FieldChecks.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

// Name stored for the nth person; every name check compares against it, so for n = 3 the form must
// show 人3.
QString personName(int n)
{
    return u"人%1"_s.arg(n);
}

// Résumé for the nth person: the prefix 简历n： and then 300 copies of 历, so for n = 1 it is 304
// characters. That is enough to spill into more than one table, and deletePerson reads characters
// 127 to 253 back from 主表辅助1.
QString resume(int n)
{
    return u"简历%1："_s.arg(n) + QString(300, u'历');
}

} // namespace

// Record-form tests on the real main window. Each test builds its own document with makePersons()
// and opens it with open() or m_session.started(). From then on it acts only through the form's
// buttons, editors and panels.
class TestRecordEditing : public WindowTest
{
    Q_OBJECT

private:
    // Dereferences m_session.window, so every helper below is usable only after open() or
    // m_session.started().
    MainWindow &window() { return *m_session.window; }
    RecordForm &form() { return *window().dataEdit()->form(); }
    // Editors are indexed by field number, the same index used by sources()->fieldText(),
    // FieldChecks::message() and the preset and date-tool button lists.
    FieldEditor *editor(int i) { return form().editors[i]; }
    // lastPosition() is zero-based, so adding one gives the person count, including a new person
    // still pending (three after adding to two).
    int count() { return window().dataEdit()->navigator()->lastPosition() + 1; }
    // Zero-based: the 50th person is position 49.
    int position() { return window().sources()->position(); }
    QString balloon() { return m_session.balloon(); }
    // type() adds to what the editor holds: typing ·改 into 人2 gives 人2·改. retype() below replaces
    // the whole text instead.
    void type(int i, const QString &text) { EditorInput::type(editor(i), text); }
    void retype(int i, const QString &text) { EditorInput::retype(editor(i), text); }
    // Bar buttons by index, as the tests use them: 0 previous, 1 next, 2 first, 3 last, 4 add, 5
    // delete.
    bool buttonOn(int i) { return form().barButtons[i]->isEnabled(); }

    // A document of n persons, 人1 to 人n, each with a résumé long enough
    // to reach the second auxiliary table.
    QString makePersons(const QString &fileName, int n)
    {
        // The file starts as a copy of the blank document and is filled through a separate
        // RecordSources, before any window touches it. An empty string comes back if binding
        // fails.
        const QString file = m_session.path(fileName);
        TestDocuments::copyBlank(file);
        RecordSources sources;
        if (!sources.bind(file))
            return QString();
        // Person 1 is written into the record already current after bind(). Each further person is
        // added with addPerson, whose callback gives field 0 the name, field 20 the résumé and
        // every other field empty text.
        sources.setFieldText(0, personName(1));
        sources.setFieldText(20, resume(1));
        for (int k = 2; k <= n; ++k) {
            TestDocuments::addPerson(sources, [k](int i) {
                return i == 0 ? personName(k) : i == 20 ? resume(k) : QString();
            });
        }
        // Writes all records and then detaches, so the file holds all n persons before the window
        // opens it.
        sources.updateAll();
        sources.detachAll();
        return file;
    }

    // Every test document made this way is called 名单.tvx inside the session's directory.
    MainWindow &open(int persons) { return m_session.started(makePersons(u"名单.tvx"_s, persons)); }

    // Fails with the button's index when it is disabled, so a test never clicks a dead button and
    // then checks a result that could not have happened.
    void command(int i)
    {
        QVERIFY2(buttonOn(i), qPrintable(u"record button %1 is off"_s.arg(i)));
        QTest::mouseClick(form().barButtons[i], Qt::LeftButton);
    }

    // Field 0 holds the person's name.
    QString shownName() { return editor(0)->fieldText(); }

    // The delete button, its question answered 是.
    void deleteShown()
    {
        // Delete only asks; answer index 0 is 是, as deleteAsksFirst shows with yes ? 0 : 1.
        command(5);
        QCOMPARE(window().assistant()->pendingQuestion(), Question::删除当前记录);
        answer(0);
    }

    // Saves the document, commits every open database file, then reads one value with raw SQL from
    // the saved file. The result reflects the file, not the form.
    QString saveAndRead(const QString &sql)
    {
        window().documents()->saving().save();
        DatabaseFile::commitAll();
        return RawFile(window().documents()->path()).value(sql).toString();
    }

private slots:
    // The position label pads each number, as in " 1/ 3". On the first person, previous and first
    // are off and every other button is on.
    void formShowsTheFirstPerson()
    {
        open(3);
        QCOMPARE(shownName(), personName(1));
        QCOMPARE(editor(20)->fieldText(), resume(1));
        QTRY_COMPARE(form().positionLabel->text(), u" 1/ 3"_s);
        QVERIFY(!buttonOn(0) && !buttonOn(2));
        QVERIFY(buttonOn(1) && buttonOn(3) && buttonOn(4) && buttonOn(5));
    }

    // Steps through five persons with next, checking each résumé loads with its person. On the
    // last one, next and last go off, and first goes back to resume(1).
    void longTextsFollowTheirPerson()
    {
        open(5);
        for (int n = 2; n <= 5; ++n) {
            command(1);
            QCOMPARE(shownName(), personName(n));
            QCOMPARE(editor(20)->fieldText(), resume(n));
        }
        QVERIFY(!buttonOn(1) && !buttonOn(3));
        command(2);
        QCOMPARE(editor(20)->fieldText(), resume(1));
    }

    // A second add while the new person is still empty is refused with a balloon, and no fourth
    // person appears.
    void addThenAddAgainIsRefused()
    {
        open(2);
        command(4);
        QCOMPARE(count(), 3);
        QCOMPARE(shownName(), QString());
        QTRY_COMPARE(form().positionLabel->text(), u" 3/ 3"_s);
        command(4);
        QVERIFY(balloon().startsWith(u"别着急，您现在的记录还什么也没有填呢！"_s));
        QCOMPARE(count(), 3);
    }

    // leaveBy is the button that leaves the empty new person. Previous (0) lands on 人3 and first
    // (2) on 人1.
    void emptyNewPersonIsDropped_data()
    {
        QTest::addColumn<int>("leaveBy");
        QTest::addColumn<QString>("shown");
        QTest::newRow("previous") << 0 << personName(3);
        QTest::newRow("first") << 2 << personName(1);
    }
    // Three rows in each of the four tables of the working copy show that the dropped person left
    // nothing behind anywhere.
    void emptyNewPersonIsDropped()
    {
        QFETCH(int, leaveBy);
        QFETCH(QString, shown);
        open(3);
        command(4);
        command(leaveBy);
        QVERIFY(balloon().startsWith(u"由于您未对刚刚添加的记录填写任何新内容"_s));
        QCOMPARE(count(), 3);
        QCOMPARE(shownName(), shown);
        // Back on 人3, the last person again, next and last are off once more.
        if (leaveBy == 0)
            QVERIFY(!buttonOn(1) && !buttonOn(3));
        window().documents()->saving().storeAllRecords();
        DatabaseFile::commitAll();
        RawFile raw(Documents::workingCopyPath());
        for (const QString &table : {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(raw.value(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(), 3);
    }

    // A new person counts as filled in if only a photo was given, without any typed text.
    void newPersonWithContentIsStored_data()
    {
        QTest::addColumn<bool>("photoOnly");
        QTest::newRow("typed name") << false;
        QTest::newRow("photo only") << true;
    }
    void newPersonWithContentIsStored()
    {
        QFETCH(bool, photoOnly);
        open(2);
        command(4);
        if (photoOnly) {
            const QString picture = m_session.path(u"照片.png"_s);
            QImage image(90, 120, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QVERIFY(image.save(picture));
            m_session.dialogs->choose(picture);
            // photoButtons[1] opens the file dialog, which the session answers with the path given
            // to dialogs->choose().
            QTest::mouseClick(form().photoButtons[1], Qt::LeftButton);
            QVERIFY(form().hasPhoto());
        } else {
            type(0, u"新人"_s);
        }
        // Leaving by previous keeps the new person. They become position 2, the third person, and
        // no "dropped" balloon appears.
        command(0);
        QCOMPARE(count(), 3);
        QCOMPARE(position(), 2);
        QCOMPARE(shownName(), photoOnly ? QString() : u"新人"_s);
        QVERIFY(!balloon().startsWith(u"由于"_s));
        QVERIFY(window().documents()->modified());
        const QString file = window().documents()->path();
        window().documents()->saving().save();
        RawFile raw(file);
        for (const QString &table : {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(raw.value(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(), 3);
        // count("照片") counts only rows whose photo is not null, so it is 1 only in the photo case.
        QCOMPARE(raw.value(u"SELECT count(\"照片\") FROM \"主表\""_s).toInt(), photoOnly ? 1 : 0);
    }

    // Deleting the pending new person brings back 人3 with the count still three. Moving on
    // afterwards must not claim a person was dropped.
    void addThenDelete()
    {
        open(3);
        command(4);
        deleteShown();
        QCOMPARE(count(), 3);
        QCOMPARE(shownName(), personName(3));
        command(0);
        QVERIFY(!balloon().startsWith(u"由于"_s));
        QCOMPARE(shownName(), personName(2));
    }

    // With a single person there is nowhere to move and nothing may be deleted; only add stays on.
    void onePersonHasNoMovesAndNoDelete()
    {
        open(1);
        for (int i : {0, 1, 2, 3, 5})
            QVERIFY2(!buttonOn(i), qPrintable(QString::number(i)));
        QVERIFY(buttonOn(4));
        QTRY_COMPARE(form().positionLabel->text(), u" 1/ 1"_s);
    }

    // at is how often next is pressed before deleting. Deleting the first shows 人2; deleting the
    // fifth (人5) shows 人4. left is the expected order of names in the saved file.
    void deletePerson_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 0 << personName(2)
                               << QStringList{personName(2), personName(3), personName(4),
                                              personName(5), personName(6)};
        QTest::newRow("fifth") << 4 << personName(4)
                               << QStringList{personName(1), personName(2), personName(3),
                                              personName(4), personName(6)};
    }
    void deletePerson()
    {
        QFETCH(int, at);
        QFETCH(QString, shown);
        QFETCH(QStringList, left);
        open(6);
        for (int k = 0; k < at; ++k)
            command(1);
        deleteShown();
        QCOMPARE(shownName(), shown);
        QCOMPARE(count(), 5);
        QVERIFY(window().documents()->modified());
        const QString file = window().documents()->path();
        window().documents()->saving().save();
        RawFile raw(file);
        QStringList names;
        // Names are read in rowid order, the order the main table stores persons.
        for (int k = 0; k < 5; ++k) {
            names << raw.value(
                            u"SELECT \"姓名\" FROM \"主表\" ORDER BY rowid LIMIT 1 OFFSET %1"_s.arg(
                                k))
                         .toString();
            // Every person keeps their own résumé pieces.
            const int n = names.last().mid(1).toInt();
            // The number after 人 finds the person's résumé. Row k of 主表辅助1 must hold characters
            // 127 to 253 of that résumé, so the auxiliary rows stay paired with their person after
            // a delete.
            QCOMPARE(raw.value(u"SELECT \"简历\" FROM \"主表辅助1\" ORDER BY rowid LIMIT 1 "
                               u"OFFSET %1"_s.arg(k))
                         .toString(),
                     resume(n).mid(127, 127));
        }
        QCOMPARE(names, left);
    }

    // The delete button asks first, naming the person; 否 leaves everything
    // as it was, 是 deletes, and the file changes only when it is saved.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("否") << false;
        QTest::newRow("是") << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, yes);
        const QString file = makePersons(u"名单.tvx"_s, 3);
        // \U0002020C lies outside the Basic Multilingual Plane and takes two UTF-16 units in a
        // QString. The question must still quote the name whole.
        const QString name = u"王\U0002020C"_s;
        // Written straight into the file's second row before the window opens it, so the form
        // loads this name for person 2.
        QVERIFY(RawFile(file).exec(
            u"UPDATE \"主表\" SET \"姓名\" = '%1' WHERE rowid = "
            u"(SELECT rowid FROM \"主表\" ORDER BY rowid LIMIT 1 OFFSET 1)"_s.arg(name)));
        // Commits first so the raw read sees whatever the program has written so far.
        const auto storedNames = [&file] {
            DatabaseFile::commitAll();
            return RawFile(file)
                .value(u"SELECT group_concat(\"姓名\", ',') FROM "
                       u"(SELECT \"姓名\" FROM \"主表\" ORDER BY rowid)"_s)
                .toString();
        };
        // Either answer must leave these names in the file; only the later save changes it.
        const QString before = personName(1) + u',' + name + u',' + personName(3);
        m_session.started(file);
        command(1);
        QCOMPARE(shownName(), name);

        command(5);
        QCOMPARE(balloon(), u"确实要删除“王𠈌”的全部信息吗？"_s);
        QCOMPARE(window().assistant()->pendingQuestion(), Question::删除当前记录);
        QVERIFY(window().assistant()->answersShown());
        // Nothing is gone while the question waits.
        QCOMPARE(count(), 3);
        QVERIFY(!window().documents()->modified());

        answer(yes ? 0 : 1);
        QVERIFY(window().assistant()->pendingQuestion().isEmpty());
        QVERIFY(!window().assistant()->answersShown());
        QCOMPARE(storedNames(), before);
        if (!yes) {
            QCOMPARE(count(), 3);
            QCOMPARE(shownName(), name);
            QVERIFY(!window().documents()->modified());
            // After 否 the delete button stays on, so the question can be asked again.
            QVERIFY(buttonOn(5));
            return;
        }
        QCOMPARE(count(), 2);
        QCOMPARE(shownName(), personName(1));
        QVERIFY(window().documents()->modified());
        window().documents()->saving().save();
        QCOMPARE(storedNames(), personName(1) + u',' + personName(3));
    }

    // A person without a name is asked about as the current record.
    void deleteQuestionWithoutAName()
    {
        // Emptying the name gives the unnamed question; answer 1 is 否, so both persons remain.
        open(2);
        retype(0, QString());
        command(5);
        QCOMPARE(balloon(), u"确实要删除当前记录的全部信息吗？"_s);
        answer(1);
        QCOMPARE(count(), 2);
    }

    // For 50 persons the scroller's value 99 maps to position 49 and 0 to position 0.
    void scrollerPositions()
    {
        open(50);
        form().personScroll->setValue(99);
        QCOMPARE(position(), 49);
        QCOMPARE(shownName(), personName(50));
        form().personScroll->setValue(0);
        QCOMPARE(position(), 0);
        QCOMPARE(shownName(), personName(1));
        // A record command sets the scroller without moving again.
        command(3);
        // Value() is the project's ScrollBar accessor. The last button sets it to 99, and the
        // position must stay 49.
        QCOMPARE(form().personScroll->Value(), 99);
        QCOMPARE(position(), 49);
    }

    // Field 1 accepts only 男 or 女. A wrong value marks the editor and keeps the form on the same
    // person when next is pressed.
    void invalidSexBlocksLeaving()
    {
        open(3);
        type(1, u"M"_s);
        QVERIFY(editor(1)->isMarked());
        QCOMPARE(balloon(), u"性别字段填写错误，请填写“男”或者“女”"_s);
        command(1);
        QCOMPARE(shownName(), personName(1));
        QCOMPARE(balloon(), u"性别字段填写错误，请填写“男”或者“女”"_s);
        // Fixed, the person can be left.
        retype(1, u"男"_s);
        QVERIFY(!editor(1)->isMarked());
        command(1);
        QCOMPARE(shownName(), personName(2));
    }

    // Field 58 is typed before field 2; ValidateRecord() fails, and the balloon names the birth
    // date.
    void validationReportsTheFirstFailingField()
    {
        open(2);
        type(58, u"无效"_s);
        type(2, u"1970-13-45"_s);
        QVERIFY(!window().dataEdit()->editing()->ValidateRecord());
        QCOMPARE(balloon(), u"出生日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s);
    }

    // A bad date already in the file loads unmarked. The check only runs when the person is left,
    // which then marks the field and keeps 人1 shown.
    void storedInvalidFieldShowsPlainButBlocks()
    {
        const QString file = makePersons(u"坏日期.tvx"_s, 2);
        QVERIFY(RawFile(file).exec(u"UPDATE \"主表\" SET \"出生日期\" = 'abc'"_s));
        m_session.started(file);
        QCOMPARE(editor(2)->fieldText(), u"abc"_s);
        QVERIFY(!editor(2)->isMarked());
        command(1);
        QCOMPARE(shownName(), personName(1));
        QVERIFY(editor(2)->isMarked());
        QVERIFY(balloon().startsWith(u"出生日期字段填写错误"_s));
    }

    // Moving between persons loads their fields without setting modified; only the first typed
    // character does.
    void loadingNeverMarksModified()
    {
        open(3);
        command(1);
        command(3);
        QVERIFY(!window().documents()->modified());
        type(0, u"改"_s);
        QVERIFY(window().documents()->modified());
    }

    // The preset entry is inserted at the caret, here after 汉族, giving 汉族少数民族. Focus stays on
    // field 3, and the record source has the new text at once.
    void presetInsertsAtTheCaret()
    {
        open(1);
        type(3, u"汉族"_s);
        QTest::mouseClick(form().presetButtons.value(3), Qt::LeftButton);
        PresetPanel *panel = window().dataEdit()->editing()->panel(3);
        QVERIFY(panel && panel->isVisible());
        FlatButton *entry = nullptr;
        for (FlatButton *button : panel->entries()) {
            if (button->caption().trimmed() == u"少数民族"_s)
                entry = button;
        }
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(editor(3)->fieldText(), u"汉族少数民族"_s);
        QCOMPARE(window().dataEdit()->form()->currentEditor(), 3);
        QCOMPARE(window().sources()->fieldText(3), u"汉族少数民族"_s);
    }

    // A person being added reaches the working copy once typing pauses, so a
    // killed program leaves them for the rescue; given up again, they go from
    // it too.
    void newPersonReachesTheWorkingCopy_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("left empty") << false;
        QTest::newRow("deleted") << true;
    }

    void newPersonReachesTheWorkingCopy()
    {
        QFETCH(bool, deleted);
        open(3);
        // Both lambdas read the working copy directly, not the window's state.
        const auto persons = [] {
            return RawFile(Documents::workingCopyPath())
                .value(u"SELECT count(*) FROM \"主表\""_s)
                .toInt();
        };
        const auto lastName = [] {
            return RawFile(Documents::workingCopyPath())
                .value(u"SELECT \"姓名\" FROM \"主表\" ORDER BY rowid DESC LIMIT 1"_s)
                .toString();
        };
        command(4);
        QVERIFY(window().dataEdit()->navigator()->newPersonPending());
        EditorInput::type(editor(0), u"新来的"_s);
        // Polled, because the new person reaches the working copy only after typing pauses.
        QTRY_COMPARE(persons(), 4);
        QCOMPARE(lastName(), u"新来的"_s);
        // Still the new person: the counter and the record buttons say so.
        QVERIFY(window().dataEdit()->navigator()->newPersonPending());
        // lastPosition() 3 means four persons are counted while the new one is pending.
        QCOMPARE(window().dataEdit()->navigator()->lastPosition(), 3);
        if (deleted) {
            deleteShown();
        } else {
            // Emptying the name and leaving by first drops the person, just as deleting does.
            // Either way the working copy goes back to three persons.
            EditorInput::retype(editor(0), QString());
            command(2);
        }
        QTRY_COMPARE(persons(), 3);
        QCOMPARE(window().dataEdit()->navigator()->lastPosition(), 2);
        QVERIFY(!window().dataEdit()->navigator()->newPersonPending());
        QVERIFY(lastName() != u"新来的"_s);
    }

    // A check message goes once the field is put right.
    void checkMessageGoesWhenTheFieldIsRight_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("right");
        QTest::newRow("birth date") << 2 << u"三月"_s << u"1970-3-1"_s;
        QTest::newRow("sex") << 1 << u"未知"_s << u"女"_s;
    }

    void checkMessageGoesWhenTheFieldIsRight()
    {
        QFETCH(int, field);
        QFETCH(QString, wrong);
        QFETCH(QString, right);
        open(1);
        EditorInput::retype(editor(field), wrong);
        // Each field's check message comes from FieldChecks::message(), and the welcome text
        // returns once the value is valid.
        QCOMPARE(balloon(), FieldChecks::message(field));
        EditorInput::retype(editor(field), right);
        QCOMPARE(balloon(), Assistant::WelcomeText);
    }

    void dateTool()
    {
        open(1);
        DateTool *tool = window().dataEdit()->dateTool();
        // today is replaced so every conversion below has a fixed reference date.
        tool->today = [] { return QDate(2026, 12, 12); };
        QTest::mouseClick(form().dateToolButtons.value(2), Qt::LeftButton);
        QVERIFY(tool->panel()->isVisible());
        QCOMPARE(window().dataEdit()->form()->currentEditor(), 2);
        // The years box accepts 45岁 with its unit as well as a bare number.
        tool->panel()->yearsBox->setText(u"45岁"_s);
        QTest::mouseClick(tool->panel()->yearsToDateButton, Qt::LeftButton);
        QCOMPARE(editor(2)->fieldText(), u"1981-6-15"_s);
        QCOMPARE(window().sources()->fieldText(2), u"1981-6-15"_s);
        QCOMPARE(balloon(), u"恭喜,成功转换!"_s);
        tool->panel()->yearsBox->clear();
        // With the box cleared, converting the date back yields the bare 45.
        QTest::mouseClick(tool->panel()->dateToYearsButton, Qt::LeftButton);
        QCOMPARE(tool->panel()->yearsBox->text(), u"45"_s);
        // The tool acts on the field last clicked into.
        editor(5)->setFocus();
        QTest::mouseClick(tool->panel()->todayButton, Qt::LeftButton);
        // The today button writes the short form 26-12-12 into field 5, the field last focused.
        QCOMPARE(editor(5)->fieldText(), u"26-12-12"_s);
        QVERIFY(window().documents()->modified());
        // An empty date cannot be converted; the box keeps its text.
        editor(8)->setFocus();
        QTest::mouseClick(tool->panel()->dateToYearsButton, Qt::LeftButton);
        QCOMPARE(balloon(), u"转换错误!"_s);
        QCOMPARE(tool->panel()->yearsBox->text(), u"45"_s);
        // The failed conversion leaves the chosen date pattern at 0.
        QCOMPARE(tool->chosenPattern(), 0);
    }

    // With a field that holds no date last clicked, the tool writes into the
    // date field whose button opened it, never over the name.
    void dateToolWritesOnlyIntoDateFields()
    {
        open(1);
        DateTool *tool = window().dataEdit()->dateTool();
        tool->today = [] { return QDate(2026, 12, 12); };
        const QString name = editor(0)->fieldText();
        // The tool is opened from field 5's button, and then focus moves to the name field.
        QTest::mouseClick(form().dateToolButtons.value(5), Qt::LeftButton);
        editor(0)->setFocus();
        QCOMPARE(window().dataEdit()->form()->currentEditor(), 0);
        tool->panel()->yearsBox->setText(u"45"_s);
        QTest::mouseClick(tool->panel()->yearsToDateButton, Qt::LeftButton);
        QCOMPARE(editor(0)->fieldText(), name);
        QCOMPARE(editor(5)->fieldText(), u"1981-6-15"_s);
        editor(0)->setFocus();
        QTest::mouseClick(tool->panel()->todayButton, Qt::LeftButton);
        QCOMPARE(editor(0)->fieldText(), name);
        QCOMPARE(editor(5)->fieldText(), u"26-12-12"_s);
    }

    void photoFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stored");
        // The 5472 by 3648 picture is stored only after being scaled down to at most MaxSide on
        // each side. The text file and the cut JPEG are both refused.
        QTest::newRow("jpeg") << u"jpeg"_s << true;
        QTest::newRow("huge jpeg") << u"huge"_s << true;
        QTest::newRow("text file") << u"text"_s << false;
        QTest::newRow("truncated jpeg") << u"truncated"_s << false;
    }
    void photoFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, stored);
        open(1);
        const QString file = m_session.path(u"照片.jpg"_s);
        if (kind == u"text"_s) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("这不是图片");
        } else {
            QImage image(kind == u"huge"_s ? QSize(5472, 3648) : QSize(300, 400),
                         QImage::Format_RGB32);
            image.fill(QColor(200, 120, 60));
            QVERIFY(image.save(file, "JPG"));
            if (kind == u"truncated"_s) {
                QFile cut(file);
                QVERIFY(cut.open(QIODevice::ReadWrite));
                // Cutting the JPEG to 300 bytes keeps its start but loses most of the image data.
                QVERIFY(cut.resize(300));
            }
        }
        m_session.dialogs->choose(file);
        QTest::mouseClick(form().photoButtons[1], Qt::LeftButton);
        QCOMPARE(form().hasPhoto(), stored);
        const QByteArray bytes = window().sources()->photo();
        // The record source holds photo bytes exactly when the form shows a photo.
        QCOMPARE(!bytes.isEmpty(), stored);
        if (stored) {
            const QImage back = QImage::fromData(bytes);
            QVERIFY(back.width() <= PhotoController::MaxSide &&
                    back.height() <= PhotoController::MaxSide);
            QVERIFY(window().documents()->modified());
        }
    }

    void photoCancelAndClear()
    {
        open(1);
        const QString picture = m_session.path(u"照片.png"_s);
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        m_session.dialogs->choose(picture);
        QTest::mouseClick(form().photoButtons[1], Qt::LeftButton);
        QVERIFY(form().hasPhoto());
        const QString file = window().documents()->path();
        // Clearing modified here means the next check sees only the clearing of the photo.
        window().documents()->markUnmodified();
        // A cancelled dialog clears the photo, and that is a change.
        QTest::mouseClick(form().photoButtons[1], Qt::LeftButton);
        QVERIFY(!form().hasPhoto());
        QVERIFY(window().sources()->photo().isEmpty());
        QVERIFY(window().documents()->modified());
    }

    void editsReachTheDocumentFile()
    {
        open(2);
        command(1);
        type(0, u"·改"_s);
        // Line breaks in the résumé are stored as \r\n.
        type(20, u"\r\n第二行"_s);
        QCOMPARE(saveAndRead(u"SELECT \"姓名\" FROM \"主表\" ORDER BY rowid LIMIT 1 OFFSET 1"_s),
                 personName(2) + u"·改"_s);
        QVERIFY(!window().documents()->modified());
        const QString file = window().documents()->path();
        // A fresh RecordSources on the saved file steps every person source to the second person.
        // Field 20, put back together from its tables, must be the old résumé plus the new line.
        RecordSources check;
        QVERIFY(check.bind(file));
        for (DataSource *source : check.personSources())
            QVERIFY(source->Recordset().moveNext());
        QCOMPARE(check.fieldText(20), resume(2) + u"\r\n第二行"_s);
    }

    // A screen reader or an automation tool sets the whole résumé. What the
    // field cannot store is refused whole: the résumé on show and in the
    // file stays as it was. What fits is kept whole, every line of it.
    void screenReaderSetsTheResume_data()
    {
        // Each of the 30 lines is lineLength characters. asValue picks QAccessible::Value over
        // replaceText(), and kept says whether the text is accepted.
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<bool>("asValue");
        QTest::addColumn<bool>("kept");
        // 5,100 characters and 29 line breaks of two: past the limit of 5,000.
        QTest::newRow("5158 stored characters, through the editable text") << 170 << false << false;
        QTest::newRow("5158 stored characters, as the value") << 170 << true << false;
        // 450 characters and 29 line breaks of two: what the four tables hold.
        QTest::newRow("508 stored characters, through the editable text") << 15 << false << true;
        QTest::newRow("508 stored characters, as the value") << 15 << true << true;
        // 42 × 30 = 1260 characters plus 29 breaks of two: 1318.
        QTest::newRow("1318 stored characters, through the editable text") << 42 << false << true;
        QTest::newRow("1318 stored characters, as the value") << 42 << true << true;
    }
    void screenReaderSetsTheResume()
    {
        QFETCH(int, lineLength);
        QFETCH(bool, asValue);
        QFETCH(bool, kept);
        open(2);
        FieldEditor *box = editor(20);
        QCOMPARE(box->fieldText(), resume(1));
        QStringList lines;
        // The year and 年 take 5 characters, so each line is exactly lineLength long.
        for (int k = 1; k <= 30; ++k)
            lines << u"%1年"_s.arg(1990 + k) + QString(lineLength - 5, u'历');
        const QString text = lines.join(u'\n');
        // Joined with \n there are 29 single-character breaks on top of the 30 lines.
        QCOMPARE(text.size() - 29, 30 * lineLength);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
        if (asValue)
            accessible->setText(QAccessible::Value, text);
        else
            accessible->editableTextInterface()->replaceText(
                0, accessible->textInterface()->characterCount(), text);

        // Accepted text is stored with \r\n breaks, each counting two: 15 × 30 + 58 = 508. Refused
        // text leaves resume(1) on show.
        const QString expected = kept ? lines.join(u"\r\n"_s) : resume(1);
        QCOMPARE(box->fieldText(), expected);
        // The accessible value is the stored text converted back into the editor's form, not the
        // stored text itself.
        QCOMPARE(accessible->text(QAccessible::Value), FieldEditor::editorText(expected));
        QCOMPARE(balloon() == FieldEditing::tooLongMessage(20), !kept);
        QCOMPARE(window().documents()->modified(), kept);

        // Leaving the person and saving.
        command(1);
        window().documents()->saving().save();
        DatabaseFile::commitAll();
        RecordSources check;
        QVERIFY(check.bind(window().documents()->path()));
        // Read back through a separate RecordSources, so this checks the saved file rather than
        // the form.
        QCOMPARE(check.fieldText(20), expected);
    }

    void editsReachTheWorkingCopySoon()
    {
        open(2);
        type(0, u"·改"_s);
        type(20, u"补充"_s);
        // Without a move or a save: what a killed program leaves for the rescue.
        QTRY_COMPARE(firstName(Documents::workingCopyPath()), personName(1) + u"·改"_s);
        QVERIFY(window().documents()->modified());
        // So is a person still being added, once typing pauses.
        command(4);
        type(0, u"未完"_s);
        // Right after typing, the edits are still waiting; the working copy gains the third person
        // only once they are written.
        QVERIFY(window().dataEdit()->editing()->editsWaiting());
        QTRY_COMPARE(
            RawFile(Documents::workingCopyPath()).value(u"SELECT count(*) FROM \"主表\""_s).toInt(),
            3);
    }

    // Text that arrives without a key press is the user's typing all the
    // same, also after a command left the program's flags raised.
    void untypedInputIsTyping_data()
    {
        QTest::addColumn<bool>("afterRefusedAdd");
        QTest::addColumn<bool>("byInputMethod");
        QTest::newRow("input method after a refused add") << true << true;
        QTest::newRow("input method after the scroller") << false << true;
        QTest::newRow("middle-click paste after a refused add") << true << false;
        QTest::newRow("middle-click paste after the scroller") << false << false;
    }
    void untypedInputIsTyping()
    {
        QFETCH(bool, afterRefusedAdd);
        QFETCH(bool, byInputMethod);
        open(3);
        // Two adds leave the refused-add state, with the program's own-edit flag raised.
        if (afterRefusedAdd) {
            command(4);
            command(4);
            QVERIFY(balloon().startsWith(u"别着急"_s));
        } else {
            // Onto the person already shown: the scroller leaves the form alone.
            form().personScroll->setValue(form().personScroll->Value() == 10 ? 11 : 10);
            QCOMPARE(position(), 0);
        }
        // The flag must be up before the input arrives, so the test shows it does not hide the
        // user's text.
        QVERIFY(window().editorWrites().raised(EditorWrites::ProgrammaticEdit));
        // Clearing modified means the check at the end sees only this input.
        window().documents()->markUnmodified();

        FieldEditor *sex = editor(1);
        form().ensureVisible(1);
        sex->setFocus();
        QTRY_VERIFY(sex->hasFocus());
        if (byInputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(u"M"_s);
            QApplication::sendEvent(sex, &commit);
        } else {
            // Middle-click paste needs a selection clipboard, which some platforms lack.
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("no selection clipboard on this platform");
            QGuiApplication::clipboard()->setText(u"M"_s, QClipboard::Selection);
            QTest::mouseClick(sex->viewport(), Qt::MiddleButton, {}, QPoint(4, 4));
        }
        QCOMPARE(sex->fieldText(), u"M"_s);
        QVERIFY(sex->isMarked());
        QCOMPARE(balloon(), u"性别字段填写错误，请填写“男”或者“女”"_s);
        // The input makes exactly one undo step.
        QCOMPARE(window().dataEdit()->editCommands()->history().undoCount(), 1);
        QVERIFY(window().documents()->modified());
    }

    void editMenuOnRightButton()
    {
        open(1);
        // A right click on the name editor opens the 编辑 submenu of the editor menu. It is closed
        // again so no popup stays open after the test.
        QTest::mouseClick(editor(0)->viewport(), Qt::RightButton);
        PopupMenu *menu = window().menus()->editorMenu;
        QMenu *popup = menu->menu(menu->indexOfKey(u"key编辑"_s));
        QTRY_VERIFY(popup && popup->isVisible());
        popup->close();
    }
};

QTEST_MAIN(TestRecordEditing)
#include "tst_recordediting.moc"
