// The field tests of the record form and their balloon messages.

#include "logic/records/FieldChecks.h"
#include "logic/records/FieldMap.h"
#include "logic/records/IdentityNumber.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Editors with a date check; the same list as the fields marked with a date tool in the field map
// test.
const QList<int> DateEditors{2, 5, 8, 26, 31, 36, 41, 46, 51, 57, 58, 59};
// Editor of the identity number, taken from the field map at compile time.
constexpr int IdEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);

// Shared by the person's birth date and the relation birth dates, editors 26 to 51.
const QString BirthDate = u"出生日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
// Shared by editors 58 and 59; editor 57 has a reporting-date message of its own.
const QString SigningDate = u"签署日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;

} // namespace

class TestFieldChecks : public QObject
{
    Q_OBJECT

private slots:
    void passes_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        // Names each row by editor and text, such as 2 "1975.03", so a failure shows which case
        // broke.
        const auto row = [](int editor, const QString &text, bool valid) {
            QTest::addRow("%d \"%s\"", editor, qPrintable(text)) << editor << text << valid;
        };

        row(1, u"男"_s, true);
        row(1, u"女"_s, true);
        row(1, u""_s, true);
        row(1, u"M"_s, false);
        // Surrounding blanks are not trimmed before the sex check.
        row(1, u" 男"_s, false);
        row(1, u"男 "_s, false);
        row(1, u"男女"_s, false);
        // Year and month alone are a date for the plain date checks.
        row(2, u"1975.03"_s, true);
        row(5, u"1975年3月"_s, true);
        row(8, u"1975-3"_s, true);
        row(26, u"1950.11"_s, true);
        // Month 13 fails even where year and month alone are accepted.
        row(2, u"1975.13"_s, false);
        // Signing and reporting dates stay full dates.
        row(57, u"2024.05"_s, false);
        row(58, u"2024.05"_s, false);
        // An ideographic space alone is neither empty nor one of the two answers.
        row(1, u"　"_s, false);

        for (const int editor : DateEditors) {
            row(editor, u"1970-5-20"_s, true);
            // A two-digit year is accepted.
            row(editor, u"70-5-20"_s, true);
            row(editor, u""_s, true);
            row(editor, u"1970年5月20日"_s, true);
            row(editor, u"1970-13-45"_s, false);
            row(editor, u"abc"_s, false);
            row(editor, u"1234.5"_s, false);
            row(editor, u"男"_s, false);
        }

        // Amounts accept digit grouping with commas and a minus sign, but no unit and no date.
        for (const int editor : {13, 15}) {
            row(editor, u"1234.5"_s, true);
            row(editor, u""_s, true);
            row(editor, u"1,234"_s, true);
            row(editor, u"-3"_s, true);
            row(editor, u"12元"_s, false);
            row(editor, u"abc"_s, false);
            row(editor, u"1970-5-20"_s, false);
        }

        // Untested fields take anything.
        for (const int editor : {0, 3, 14, 25, 67}) {
            row(editor, u"abc"_s, true);
            row(editor, u"12元"_s, true);
            row(editor, u"1970-13-45"_s, true);
        }
        // The identity card number (its own unit has the cases).
        row(IdEditor, u"320106197005201232"_s, true);
        // Differs from the valid number only in its last character, which must fail.
        row(IdEditor, u"320106197005201233"_s, false);
        row(IdEditor, u"abc"_s, false);
        // A null number passes, like every empty field.
        row(IdEditor, QString(), true);
        for (const int editor : {IdEditor + 1, FieldMap::FormEditorCount - 1})
            row(editor, u"abc"_s, true);
        // Editors out of range on either side are untested and take anything.
        row(-1, u"abc"_s, true);
        row(FieldMap::FormEditorCount, u"abc"_s, true);
    }

    void passes()
    {
        QFETCH(int, editor);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(FieldChecks::passes(editor, text), valid);
    }

    // Tested editors map to their balloon text; untested and out-of-range editors give an empty
    // string.
    void message_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("expected");

        const auto row = [](int editor, const QString &expected) {
            QTest::addRow("%d", editor) << editor << expected;
        };
        row(1, u"性别字段填写错误，请填写“男”或者“女”"_s);
        row(2, BirthDate);
        row(5, u"入党日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s);
        row(8, u"参加工作时间字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s);
        row(13, u"职务工资金额字段填写错误，请填写正确的数值"_s);
        row(15, u"级别工资金额字段填写错误，请填写正确的数值"_s);
        for (const int editor : {26, 31, 36, 41, 46, 51})
            row(editor, BirthDate);
        row(57, u"呈报日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s);
        row(58, SigningDate);
        row(59, SigningDate);
        row(IdEditor, IdentityNumber::message());
        for (const int editor : {-1, 0, 3, 14, 25, 67, IdEditor + 1, FieldMap::FormEditorCount})
            row(editor, QString());
    }

    void message()
    {
        QFETCH(int, editor);
        QFETCH(QString, expected);
        QCOMPARE(FieldChecks::message(editor), expected);
    }

    void validationOrder()
    {
        // The order in which the record check visits the tested fields, with the identity number
        // last.
        const QList<int> expected{1, 2, 5, 8, 13, 15, 26, 31, 36, 41, 46, 51, 57, 58, 59, IdEditor};
        QCOMPARE(FieldChecks::validationOrder(), expected);
    }

    // Every tested field is reached by the record check, and has a message.
    void testedFieldsAreTheCheckedOnes()
    {
        // Runs from -1 to FormEditorCount inclusive, so both out-of-range neighbours are covered.
        for (int editor = -1; editor <= FieldMap::FormEditorCount; ++editor) {
            const bool inOrder = FieldChecks::validationOrder().contains(editor);
            QVERIFY2(FieldChecks::isTested(editor) == inOrder, qPrintable(QString::number(editor)));
            // A message exists exactly when the editor is in the validation order.
            QVERIFY2(FieldChecks::message(editor).isEmpty() != inOrder,
                     qPrintable(QString::number(editor)));
        }
    }
};

QTEST_APPLESS_MAIN(TestFieldChecks)
#include "tst_fieldchecks.moc"
