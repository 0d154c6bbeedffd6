// The page shift as the settings store keeps it for the print program.

#include "logic/base/Settings.h"
#include "logic/pagesetup/PageShift.h"
#include "logic/pagesetup/PrintPlan.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPageShift : public QObject
{
    Q_OBJECT

private:
    // Serves as the config home for the whole run, and is removed when the test object is
    // destroyed.
    QTemporaryDir m_home;

    // What the print program, reading the same store, finds under key.
    static QString stored(const QString &key)
    {
        QSettings store(Settings::filePath(), QSettings::IniFormat);
        // Reads the group and key directly, so the test sees the text exactly as it was stored,
        // blanks included.
        return store.value(u"程序状态信息/"_s + key).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before any other slot runs, so that a settings path taken from the config home falls
        // inside the temporary directory.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toLocal8Bit());
    }

    // Declared first, so it runs while nothing has been saved yet. An unset shift reads back as
    // empty texts, and the plan keeps its 1.5 and 2 unit margins.
    void neverWrittenIsNoShift()
    {
        const PageShift shift = PageShift::saved();
        QCOMPARE(shift.right, QString());
        QCOMPARE(shift.down, QString());
        const PrintPlan plan(12000, 9000, PrintPlan::Portrait, shift);
        QCOMPARE(plan.marginLeft(), 1.5 * PrintPlan::TwipsPerShiftUnit);
        QCOMPARE(plan.marginTop(), 2 * PrintPlan::TwipsPerShiftUnit);
    }

    void eachSideIsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("down");
        QTest::newRow("numbers") << u"1.5"_s << u"-2"_s;
        QTest::newRow("with a unit") << u"0.5"_s << u"1厘米"_s;
        QTest::newRow("blanks kept") << u" 3 "_s << u" 0"_s;
        // Saving empty texts reads back as empty, which means no shift.
        QTest::newRow("emptied") << QString() << QString();
    }
    void eachSideIsKeptAsTyped()
    {
        QFETCH(QString, right);
        QFETCH(QString, down);
        PageShift::saveRight(right);
        PageShift::saveDown(down);
        QCOMPARE(stored(u"PL"_s), right);
        QCOMPARE(stored(u"PT"_s), down);
        const PageShift shift = PageShift::saved();
        QCOMPARE(shift.right, right);
        QCOMPARE(shift.down, down);
    }

    void oneSideLeavesTheOther()
    {
        PageShift::saveRight(u"1"_s);
        PageShift::saveDown(u"2"_s);
        // Saving one side writes only its own key, and the other side's value stays as it was.
        PageShift::saveRight(u"4"_s);
        QCOMPARE(stored(u"PT"_s), u"2"_s);
        PageShift::saveDown(u"5"_s);
        QCOMPARE(stored(u"PL"_s), u"4"_s);
    }

    void readsWhatAnotherProgramWrote()
    {
        {
            // The inner scope destroys this QSettings, which writes its values to the file before
            // PageShift reads it.
            QSettings other(Settings::filePath(), QSettings::IniFormat);
            other.setValue(u"程序状态信息/PL"_s, u"0.7"_s);
            other.setValue(u"程序状态信息/PT"_s, u"2厘米"_s);
        }
        const PageShift shift = PageShift::saved();
        QCOMPARE(shift.right, u"0.7"_s);
        QCOMPARE(shift.down, u"2厘米"_s);
    }
};

QTEST_GUILESS_MAIN(TestPageShift)
#include "tst_pageshift.moc"
