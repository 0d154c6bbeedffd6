/*
 * Checks PrintArguments::read, which turns a text of width, a star, height, the letter O and an
 * orientation into whole numbers. Accepted rows compare the width, height and orientation read
 * back. Refused rows need an error that names the faulty part and also shows the expected form, so
 * the user sees what to type.
 */
#include "logic/pagesetup/PrintArguments.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPrintArguments : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
};

void TestPrintArguments::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<int>("orientation");

    // Orientation is 1 or 2; the blank before each number is optional, as the next rows show.
    QTest::newRow("as the control writes it") << u" 12000* 9000O1"_s << 12000LL << 9000LL << 1;
    QTest::newRow("landscape") << u" 12000* 9000O2"_s << 12000LL << 9000LL << 2;
    QTest::newRow("no blanks") << u"12000*9000O2"_s << 12000LL << 9000LL << 2;
    QTest::newRow("blanks everywhere") << u"  8618 *  12303  O 1 "_s << 8618LL << 12303LL << 1;
    // Fractions are cut toward zero: 15138.9 gives 15138. Exponent notation is read too: 0.999e4
    // gives 9990, and a height of 1.5 gives 1.
    QTest::newRow("fractions round down") << u" 15138.9* 10432.8O2"_s << 15138LL << 10432LL << 2;
    QTest::newRow("fraction just below a whole") << u" 0.999e4* 1.5O1"_s << 9990LL << 1LL << 1;
    // The orientation is truncated the same way, so 1.9 counts as 1.
    QTest::newRow("orientation with a fraction") << u" 100* 200O1.9"_s << 100LL << 200LL << 1;
    // 245760 is the largest size taken; 245761 is refused in refused_data.
    QTest::newRow("largest size") << u" 245760* 245760O1"_s << 245760LL << 245760LL << 1;
}

void TestPrintArguments::read()
{
    QFETCH(QString, text);
    const PrintArguments::Reading reading = PrintArguments::read(text);
    // On failure the message carries the reader's own error text.
    QVERIFY2(reading.ok(), qPrintable(reading.error));
    QTEST(reading.width, "width");
    QTEST(reading.height, "height");
    QTEST(reading.orientation, "orientation");
}

void TestPrintArguments::refused_data()
{
    QTest::addColumn<QString>("text");
    // A word the message must carry, so the user knows which part is wrong.
    QTest::addColumn<QString>("names");

    // Checks run star first, then O, then the numbers, so a text with several faults reports the
    // first of these.
    QTest::newRow("empty") << QString() << u"“*”"_s;
    QTest::newRow("a word") << u"abc"_s << u"“*”"_s;
    QTest::newRow("no star") << u" 12000 9000O1"_s << u"“*”"_s;
    // The O is looked for only after the star, so one before it counts as missing.
    QTest::newRow("O only before the star") << u"O1 12000* 9000"_s << u"“O”"_s;
    QTest::newRow("no O") << u" 12000* 9000"_s << u"“O”"_s;
    QTest::newRow("lower-case o") << u" 12000* 9000o1"_s << u"“O”"_s;
    QTest::newRow("nothing after O") << u" 12000* 9000O"_s << u"方向"_s;
    QTest::newRow("orientation 3") << u" 12000* 9000O3"_s << u"方向"_s;
    QTest::newRow("orientation 0") << u" 12000* 9000O0"_s << u"方向"_s;
    QTest::newRow("orientation a word") << u" 12000* 9000Ox"_s << u"方向"_s;
    QTest::newRow("orientation negative") << u" 12000* 9000O-1"_s << u"方向"_s;
    // The star is checked before the orientation, so O3 alone reports the star and not the bad
    // orientation.
    QTest::newRow("O3 alone") << u"O3"_s << u"“*”"_s;
    QTest::newRow("width missing") << u"* 9000O1"_s << u"宽度"_s;
    QTest::newRow("width a word") << u"wide* 9000O1"_s << u"宽度"_s;
    QTest::newRow("width with a unit") << u"12000tw* 9000O1"_s << u"宽度"_s;
    QTest::newRow("width zero") << u" 0* 9000O1"_s << u"宽度"_s;
    // 0.5 truncates to 0, which is refused like zero itself.
    QTest::newRow("width below one") << u" 0.5* 9000O1"_s << u"宽度"_s;
    QTest::newRow("width negative") << u"-12000* 9000O1"_s << u"宽度"_s;
    QTest::newRow("width too large") << u" 245761* 9000O1"_s << u"宽度"_s;
    // 1e400 does not fit a double.
    QTest::newRow("width beyond a double") << u" 1e400* 9000O1"_s << u"宽度"_s;
    QTest::newRow("height missing") << u" 12000*O1"_s << u"高度"_s;
    QTest::newRow("height a word") << u" 12000*tallO1"_s << u"高度"_s;
    QTest::newRow("height negative") << u" 12000*-1O1"_s << u"高度"_s;
    QTest::newRow("height too large") << u" 12000* 1e9O1"_s << u"高度"_s;
    // A second O leaves the orientation text unreadable.
    QTest::newRow("a second O") << u" 12000* 9000O1O"_s << u"方向"_s;
}

void TestPrintArguments::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, names);
    const PrintArguments::Reading reading = PrintArguments::read(text);
    QVERIFY(!reading.ok());
    QVERIFY2(reading.error.contains(names), qPrintable(reading.error));
    // Every refusal shows the form the text should have.
    QVERIFY2(reading.error.contains(u" 12000* 9000O1"_s), qPrintable(reading.error));
}

QTEST_GUILESS_MAIN(TestPrintArguments)
#include "tst_printarguments.moc"
