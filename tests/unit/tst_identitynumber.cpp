// The identity card number's check and the birth date it carries.

#include "logic/records/IdentityNumber.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each _data slot fills a table whose rows QtTest feeds one at a time into the slot of the same
// name without the suffix. check tests IdentityNumber::passes and birthDate together, and
// birthDateConflict has its own table.
class TestIdentityNumber : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QDate>("birth");
        // An empty number counts as passing but carries no birth date, so an unfilled field is not
        // reported as wrong.
        QTest::newRow("empty") << QString() << true << QDate();
        QTest::newRow("valid") << u"440524198001010013"_s << true << QDate(1980, 1, 1);
        QTest::newRow("valid, another") << u"320106197005201232"_s << true << QDate(1970, 5, 20);
        QTest::newRow("X check digit") << u"11010519491231002X"_s << true << QDate(1949, 12, 31);
        QTest::newRow("x check digit") << u"11010519491231002x"_s << true << QDate(1949, 12, 31);
        // Only the last character differs from the valid row, so this row isolates the check-digit
        // comparison.
        QTest::newRow("bad check digit") << u"440524198001010014"_s << false << QDate();
        QTest::newRow("X where a digit belongs") << u"44052419800101001X"_s << false << QDate();
        QTest::newRow("digit where X belongs") << u"110105194912310020"_s << false << QDate();
        // A 15-digit number holds a two-digit year and no check digit: 700520 is expected to read
        // as 1970-05-20.
        QTest::newRow("15 digits") << u"320106700520123"_s << true << QDate(1970, 5, 20);
        QTest::newRow("15 with a letter") << u"32010670052012X"_s << false << QDate();
        QTest::newRow("17 characters") << u"44052419800101001"_s << false << QDate();
        QTest::newRow("19 characters") << u"4405241980010100130"_s << false << QDate();
        QTest::newRow("letter inside") << u"44052419800A010013"_s << false << QDate();
        // A leading blank makes the number fail, so callers get no trimming from passes.
        QTest::newRow("blank around") << u" 440524198001010013"_s << false << QDate();
        QTest::newRow("full-width digits")
            << u"４４０５２４１９８００１０１００１３"_s << false << QDate();
    }
    void check()
    {
        QFETCH(QString, number);
        QFETCH(bool, passes);
        QFETCH(QDate, birth);
        QCOMPARE(IdentityNumber::passes(number), passes);
        // birthDate returns an optional; value_or(QDate()) turns "no date" into an invalid QDate,
        // so failing rows compare equal to the table's QDate().
        QCOMPARE(IdentityNumber::birthDate(number).value_or(QDate()), birth);
    }

    void birthDateConflict_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("conflict");
        // The typed birth date may be full, have a two-digit year or use Chinese characters; each
        // must match the date held in the number.
        QTest::newRow("same date") << u"320106197005201232"_s << u"1970-5-20"_s << false;
        QTest::newRow("same, two-digit year") << u"320106197005201232"_s << u"70-5-20"_s << false;
        QTest::newRow("same, Chinese form")
            << u"320106197005201232"_s << u"1970年5月20日"_s << false;
        QTest::newRow("another day") << u"320106197005201232"_s << u"1970-5-21"_s << true;
        QTest::newRow("15 digits, another year") << u"320106700520123"_s << u"1971-5-20"_s << true;
        // No conflict is reported when nothing is typed, when the typed text cannot be read as a
        // date, or when the number fails its own check.
        QTest::newRow("no birth date typed") << u"320106197005201232"_s << QString() << false;
        QTest::newRow("birth date unreadable") << u"320106197005201232"_s << u"abc"_s << false;
        QTest::newRow("number fails") << u"320106197005201233"_s << u"1971-5-20"_s << false;
    }
    void birthDateConflict()
    {
        QFETCH(QString, number);
        QFETCH(QString, typed);
        QFETCH(bool, conflict);
        const QString said = IdentityNumber::birthDateConflict(number, typed);
        // An empty string means no conflict, and any text is the message to show.
        QCOMPARE(!said.isEmpty(), conflict);
        if (conflict) {
            // A conflict message must quote the text the user typed and name the identity-number
            // field.
            QVERIFY2(said.contains(typed), qPrintable(said));
            QVERIFY2(said.contains(u"身份证号"_s), qPrintable(said));
        }
    }
};

QTEST_GUILESS_MAIN(TestIdentityNumber)
#include "tst_identitynumber.moc"
