// What the approval form prints of a person: ages in full years to the
// person's 计算年龄时间 or the report's cut-off, dates in a template's own
// pattern, the résumé with its hanging indent and its face stepped down to
// stay on side one, every family member, the degree and the title apart.

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/reports/Filling.h"
#include "logic/reports/ResumeLayout.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Filling::Person;

namespace {

constexpr int Birth = 2;
constexpr int PartyDate = 5;
constexpr int Degree = 10;
constexpr int Resume = 20;

int item(ExchangeItems::Item which)
{
    return FieldMap::editorOfItem(which);
}

QString filled(const QString &text, const Person &person, const Filling::Context &context = {})
{
    QString page = text;
    Filling::fill(page, person, context);
    return page;
}

Filling::Context cutOff(const QDate &date)
{
    Filling::Context context;
    context.cutOff = date;
    return context;
}

// A résumé of count lines, each a period and text characters of text.
QString resume(int count, int text)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int year = 1990 + i;
        lines << u"%1.09--%2.07  "_s.arg(year).arg(year + 1) + QString(text, u'职');
    }
    return lines.join(u"\r\n"_s);
}

// The face size the résumé was set in, 0 when it keeps the template's.
double faceOf(const QString &page)
{
    static const QRegularExpression size(uR"(class="resume" style="[^"]*font-size: ([0-9.]+)pt)"_s);
    const auto match = size.match(page);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

} // namespace

class TestFormFilling : public QObject
{
    Q_OBJECT

private slots:
    // Ages are counted to 计算年龄时间 when the person has one, else to the
    // report's cut-off; relatives' ages the same way.
    void agesCountedTo_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("countedAt");
        QTest::addColumn<QDate>("cutOff");
        QTest::addColumn<QString>("age");

        const QDate today(2026, 12, 13);
        QTest::newRow("cut-off, birthday to come")
            << u"1978-12-18"_s << QString() << today << u"47"_s;
        QTest::newRow("cut-off, birthday passed")
            << u"1978-12-18"_s << QString() << QDate(2026, 12, 31) << u"48"_s;
        QTest::newRow("counted at, from a file")
            << u"1978-12-18"_s << u"20250101"_s << today << u"46"_s;
        QTest::newRow("counted at, as typed")
            << u"1978-12-18"_s << u"2026.12.18"_s << QDate(2020, 1, 1) << u"48"_s;
        QTest::newRow("counted at unreadable: cut-off")
            << u"1978-12-18"_s << u"待定"_s << today << u"47"_s;
        QTest::newRow("year and month")
            << u"1978.12"_s << QString() << QDate(2026, 11, 30) << u"47"_s;
    }

    void agesCountedTo()
    {
        QFETCH(QString, birth);
        QFETCH(QString, countedAt);
        QFETCH(QDate, cutOff);
        QFETCH(QString, age);
        Person person;
        person.editors[Birth] = birth;
        person.editors[26] = birth;
        person.editors[item(ExchangeItems::AgesCountedAt)] = countedAt;
        QCOMPARE(filled(u"[年龄]|[社会关系1的年龄]"_s, person, ::cutOff(cutOff)), age + u'|' + age);
    }

    // A date placeholder naming its own pattern holds whatever option is set.
    void datePatternPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("shown");

        QTest::newRow("year.month over option 0") << u"[出生日期:yyyy.mm]"_s << 0 << u"1978.03"_s;
        QTest::newRow("year.month, no option") << u"[出生日期:yyyy.mm]"_s << -1 << u"1978.03"_s;
        QTest::newRow("plain placeholder keeps the option")
            << u"[出生日期]"_s << 0 << u"1978年3月18日"_s;
        QTest::newRow("Chinese pattern") << u"[入党时间:yyyy年m月]"_s << 7 << u"2005年7月"_s;
        QTest::newRow("both forms in one text")
            << u"[出生日期:yyyy.mm]/[出生日期]"_s << 7 << u"1978.03/1978.03.18"_s;
        QTest::newRow("not a pattern stays") << u"[出生日期:abc]"_s << 0 << u"[出生日期:abc]"_s;
        QTest::newRow("unclosed stays") << u"[出生日期:yyyy.mm"_s << 0 << u"[出生日期:yyyy.mm"_s;
        QTest::newRow("empty date in characters: blanks to fill by hand")
            << u"[呈报日期:yyyy年m月d日]"_s << 0 << u"　　年　月　日"_s;
        QTest::newRow("empty date in figures: nothing")
            << u"[呈报日期:yyyy.mm.dd]"_s << 0 << QString();
    }

    void datePatternPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(int, option);
        QFETCH(QString, shown);
        Person person;
        person.editors[Birth] = u"1978-3-18"_s;
        person.editors[PartyDate] = u"2005.7.1"_s;
        Filling::Context context;
        context.datePattern = option;
        QCOMPARE(filled(text, person, context), shown);
    }

    // The day of the statutory retirement age, from 性别 and the birth date,
    // written as the report's dates or in the template's own pattern.
    void retirementDate_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("man, first step")
            << u"男"_s << u"1965-1-15"_s << u"[退休时间]"_s << u"2025年2月15日"_s;
        QTest::newRow("woman cadre, own pattern")
            << u"女"_s << u"1975.06"_s << u"[退休时间:yyyy.mm]"_s << u"2031.11"_s;
        QTest::newRow("man before the steps")
            << u"男"_s << u"1960-5-1"_s << u"[退休时间]"_s << u"2020年5月1日"_s;
        QTest::newRow("no sex, nothing") << u""_s << u"1965-1-15"_s << u"[退休时间]"_s << QString();
        QTest::newRow("no birth date, nothing")
            << u"女"_s << u"不详"_s << u"[退休时间:yyyy.mm]"_s << QString();
    }
    void retirementDate()
    {
        QFETCH(QString, sex);
        QFETCH(QString, birth);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Person person;
        person.editors[1] = sex;
        person.editors[Birth] = birth;
        QCOMPARE(filled(text, person), shown);
    }

    // 学位或专业技术职务 holds a degree or a title: each goes to its own
    // placeholder unless the exchange item is filled.
    void degreeAndTitleApart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("degreeItem");
        QTest::addColumn<QString>("titleItem");
        QTest::addColumn<QString>("shown");

        QTest::newRow("degree in the field")
            << u"法学学士"_s << QString() << QString() << u"法学学士|"_s;
        QTest::newRow("title in the field")
            << u"高级工程师"_s << QString() << QString() << u"|高级工程师"_s;
        QTest::newRow("items win")
            << u"高级工程师"_s << u"工学硕士"_s << u"正高级工程师"_s << u"工学硕士|正高级工程师"_s;
    }

    void degreeAndTitleApart()
    {
        QFETCH(QString, field);
        QFETCH(QString, degreeItem);
        QFETCH(QString, titleItem);
        QFETCH(QString, shown);
        Person person;
        person.editors[Degree] = field;
        person.editors[item(ExchangeItems::FullTimeDegree)] = degreeItem;
        person.editors[item(ExchangeItems::ProfessionalTitle)] = titleItem;
        QCOMPARE(filled(u"[全日制教育学位]|[专业技术职务]"_s, person), shown);
    }

    // Every member after the sixth becomes a row of five cells, the age
    // counted like the six rows'.
    void familyRowsAfterTheSixth()
    {
        Person person;
        person.editors[item(ExchangeItems::OtherFamily)] =
            u"孙子\t王𠈌\t2008-12-20\t群众\t学生\r\n\t\t\t\t\r\n孙女\t王小\t\t\t"_s;
        const QString page = filled(u"<table>[其他家庭成员行]</table>|[其他家庭成员]"_s, person,
                                    cutOff(QDate(2026, 12, 13)));
        QCOMPARE(page.count(u"<tr"_s), 2);
        QCOMPARE(page.count(u"<td"_s), 10);
        QVERIFY(page.contains(u"<td>孙子</td><td>王𠈌</td><td>17</td><td>群众</td>"_s));
        QVERIFY(page.contains(u"<p>学生</p>"_s));
        QVERIFY(page.contains(u"<td>孙女</td><td>王小</td><td></td>"_s));
        // The item itself is still there as text.
        QVERIFY(page.contains(u"|孙子\t王𠈌"_s));
    }

    void noFamilyRowsWithoutMembers()
    {
        QCOMPARE(filled(u"<table>[其他家庭成员行]</table>"_s, Person()), u"<table></table>"_s);
    }

    // Continuation lines stand under the text, not under the period.
    void resumeLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("continuation");

        QTest::newRow("closed period") << u"1990.09--1994.07  北京大学法律系学习"_s
                                       << u"1990.09--1994.07"_s << u"北京大学法律系学习"_s << false;
        QTest::newRow("open period")
            << u"2020.01--  县委书记"_s << u"2020.01--"_s << u"县委书记"_s << false;
        QTest::newRow("one dash, full-width blank")
            << u"1994.7-1998.12　科员"_s << u"1994.7-1998.12"_s << u"科员"_s << false;
        QTest::newRow("indented continuation") << u"                  （其间：党校学习）"_s
                                               << QString() << u"（其间：党校学习）"_s << true;
        QTest::newRow("no period")
            << u"（2001.03 任副科长）"_s << QString() << u"（2001.03 任副科长）"_s << false;
    }

    void resumeLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, period);
        QFETCH(QString, text);
        QFETCH(bool, continuation);
        const QList<ResumeLayout::Line> lines = ResumeLayout::lines(line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().period, period);
        QCOMPARE(lines.first().text, text);
        QCOMPARE(lines.first().continuation, continuation);
    }

    // On side one a long résumé steps the face down before it runs on; only
    // when even the smallest face is too large is the clerk told.
    void resumeFitsSideOne_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("characters");
        QTest::addColumn<double>("face");
        QTest::addColumn<bool>("runsOn");

        QTest::newRow("short: the form's face") << 8 << 20 << 10.0 << false;
        // 30 lines, 1,309 characters in all: a received résumé.
        QTest::newRow("1,309 characters") << 30 << 27 << 10.0 << false;
        QTest::newRow("long: a smaller face") << 34 << 30 << 9.0 << false;
        QTest::newRow("longer: the smallest face") << 38 << 30 << 8.0 << false;
        QTest::newRow("too long: runs on") << 80 << 60 << 8.0 << true;
    }

    void resumeFitsSideOne()
    {
        QFETCH(int, lines);
        QFETCH(int, characters);
        QFETCH(double, face);
        QFETCH(bool, runsOn);
        Person person;
        person.editors[Resume] = resume(lines, characters);
        bool told = false;
        Filling::Context context;
        context.resumeRunsOn = [&told] { told = true; };
        const QString page = filled(u"<p>[简历:适应一页]</p>"_s, person, context);
        QCOMPARE(faceOf(page), face);
        QCOMPARE(told, runsOn);
        // Every line is on the page, its period and its text side by side.
        QCOMPARE(page.count(u"<span>"_s), 2 * lines);
    }

    // Custom-field rows below the résumé leave it less room.
    void appendedRowsShrinkTheBox()
    {
        const QSizeF page(18.0, 25.7);
        QCOMPARE(ResumeLayout::frontBox(page, 0).height() -
                     ResumeLayout::frontBox(page, 2).height(),
                 2.0);
        QVERIFY(ResumeLayout::frontBox(page, 0).width() > 14);
    }

    // Elsewhere the résumé keeps the template's face and every line.
    void plainResumeKeepsItsFace()
    {
        Person person;
        person.editors[Resume] = resume(80, 60);
        const QString page = filled(u"[简历]"_s, person);
        QCOMPARE(faceOf(page), 0.0);
        QCOMPARE(page.count(u"<span>"_s), 2 * 80);
    }

    void noResumeNoMarkup() { QCOMPARE(filled(u"<p>[简历]</p>"_s, Person()), u"<p></p>"_s); }
};

QTEST_APPLESS_MAIN(TestFormFilling)
#include "tst_formfilling.moc"
