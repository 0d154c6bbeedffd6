// The structure statistics: the category rules, age and work bands at a
// cut-off date, the statutory retirement age on both sides of its steps,
// and tables whose totals always equal the persons counted.

#include "logic/records/Retirement.h"
#include "logic/statistics/Categories.h"
#include "logic/statistics/StatisticsPage.h"
#include "logic/statistics/StructureTables.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using StructureTables::Cadre;

namespace {

// The row of table labelled label; null when there is none.
const StructureTables::Row *rowOf(const StructureTables::Table &table, const QString &label)
{
    // Linear scan that returns the first row with a matching label. The pointer refers into
    // table.rows and is valid only while that table lives.
    for (const StructureTables::Row &row : table.rows) {
        if (row.label == label)
            return &row;
    }
    return nullptr;
}

// A Cadre with only birth date and sex set, for the age and retirement cases. Sex defaults to 男.
Cadre born(const QString &birth, const QString &sex = u"男"_s)
{
    Cadre cadre;
    cadre.birth = birth;
    cadre.sex = sex;
    return cadre;
}

} // namespace

// Qt Test fixture: each slot checks one part of the statistics on hand-made Cadre lists, most with
// the cut-off fixed at 2026-12-31.
class TestStructureTables : public QObject
{
    Q_OBJECT

private slots:
    // rule picks which Categories function the row runs through. Text is trimmed ("  女 " gives 女),
    // blank or empty gives 未填写, and unknown free text passes through unchanged (男性, 不详, 党校).
    void categories_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        QTest::newRow("sex") << u"sex"_s << u" 女 "_s << u"女"_s;
        QTest::newRow("sex free text") << u"sex"_s << u"男性"_s << u"男性"_s;
        QTest::newRow("sex empty") << u"sex"_s << u" "_s << u"未填写"_s;
        // Short names gain the 族 suffix: 汉 becomes 汉族 and 回 becomes 回族.
        QTest::newRow("han short") << u"ethnic"_s << u"汉"_s << u"汉族"_s;
        QTest::newRow("hui short") << u"ethnic"_s << u"回"_s << u"回族"_s;
        QTest::newRow("mongol") << u"ethnic"_s << u"蒙古族"_s << u"蒙古族"_s;
        QTest::newRow("ethnic free text") << u"ethnic"_s << u"不详"_s << u"不详"_s;
        QTest::newRow("ethnic empty") << u"ethnic"_s << QString() << u"未填写"_s;
        QTest::newRow("member") << u"party"_s << u"中国共产党党员"_s << u"中共党员"_s;
        // Probationary members count as 中共党员, and any named democratic party folds into 民主党派.
        QTest::newRow("probationary") << u"party"_s << u"中共预备党员"_s << u"中共党员"_s;
        QTest::newRow("democratic party") << u"party"_s << u"九三学社社员"_s << u"民主党派"_s;
        QTest::newRow("minge") << u"party"_s << u"民革党员"_s << u"民主党派"_s;
        QTest::newRow("non-party") << u"party"_s << u"无党派"_s << u"无党派人士"_s;
        QTest::newRow("masses") << u"party"_s << u"群众"_s << u"群众"_s;
        QTest::newRow("league member") << u"party"_s << u"共青团员"_s << u"共青团员"_s;
        QTest::newRow("party empty") << u"party"_s << u""_s << u"未填写"_s;
        QTest::newRow("doctor") << u"education"_s << u"博士研究生"_s << u"研究生"_s;
        QTest::newRow("bachelor") << u"education"_s << u"大学本科"_s << u"大学"_s;
        QTest::newRow("college") << u"education"_s << u"大学专科"_s << u"大专"_s;
        // Levels below 大专, such as 中专 and 高中, share the 中专及以下 group.
        QTest::newRow("technical school") << u"education"_s << u"中专"_s << u"中专及以下"_s;
        QTest::newRow("senior school") << u"education"_s << u"高中"_s << u"中专及以下"_s;
        QTest::newRow("education free text") << u"education"_s << u"党校"_s << u"党校"_s;
        QTest::newRow("education empty") << u"education"_s << u""_s << u"未填写"_s;
    }
    void categories()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(QString, category);
        // Any rule other than sex, ethnic or party falls through to education.
        if (rule == u"sex"_s)
            QCOMPARE(Categories::sex(text), category);
        else if (rule == u"ethnic"_s)
            QCOMPARE(Categories::ethnicGroup(text), category);
        else if (rule == u"party"_s)
            QCOMPARE(Categories::party(text), category);
        else
            QCOMPARE(Categories::education(text), category);
    }

    // higherEducation keeps the higher level of the two. 未填写 loses to any level, and when neither
    // is a level, such as 党校 against 未填写, the full-time value is kept.
    void higherEducation_data()
    {
        QTest::addColumn<QString>("fullTime");
        QTest::addColumn<QString>("inService");
        QTest::addColumn<QString>("highest");
        QTest::newRow("in-service higher") << u"大专"_s << u"研究生"_s << u"研究生"_s;
        QTest::newRow("full-time higher") << u"大学"_s << u"大专"_s << u"大学"_s;
        QTest::newRow("no in-service") << u"大学"_s << u"未填写"_s << u"大学"_s;
        QTest::newRow("full-time unfilled") << u"未填写"_s << u"大学"_s << u"大学"_s;
        QTest::newRow("neither a level") << u"党校"_s << u"未填写"_s << u"党校"_s;
    }
    void higherEducation()
    {
        QFETCH(QString, fullTime);
        QFETCH(QString, inService);
        QFETCH(QString, highest);
        QCOMPARE(Categories::higherEducation(fullTime, inService), highest);
    }

    void bands_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("young") << 20 << u"35岁及以下"_s;
        QTest::newRow("35") << 35 << u"35岁及以下"_s;
        QTest::newRow("36") << 36 << u"36-40岁"_s;
        QTest::newRow("40") << 40 << u"36-40岁"_s;
        QTest::newRow("55") << 55 << u"51-55岁"_s;
        QTest::newRow("56") << 56 << u"56岁及以上"_s;
    }
    void bands()
    {
        QFETCH(int, value);
        QFETCH(QString, label);
        // Five bounds make six bands. Values up to 35 fall in "35岁及以下", each later band runs from
        // the previous bound plus one to its own bound inclusive (36 to 40), and above 55 falls in
        // "56岁及以上".
        const Categories::Bands bands({35, 40, 45, 50, 55}, u"岁"_s);
        QCOMPARE(bands.label(bands.indexOf(value)), label);
    }

    void boundsFromText()
    {
        // Full-width comma and 、 both separate bounds. Descending bounds or text with no numbers
        // give an empty list.
        QCOMPARE(Categories::boundsFrom(u"30，40、50"_s), (QList<int>{30, 40, 50}));
        QVERIFY(Categories::boundsFrom(u"40,30"_s).isEmpty());
        QVERIFY(Categories::boundsFrom(u"无"_s).isEmpty());
    }

    // A birthday on the cut-off day counts the year; a day later it does not.
    void ageBandsAtTheCutOff_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("band");
        // With the cut-off 2026-12-31, a birth on 1990-12-31 turns 36 that day, while 1991-01-01
        // is still 35.
        QTest::newRow("36 on the day") << u"1990-12-31"_s << u"36-40岁"_s;
        QTest::newRow("35 the day before") << u"1991-01-01"_s << u"35岁及以下"_s;
        // A year-and-month birth in the cut-off's month counts as reached, so 1990.12 is 36.
        QTest::newRow("year and month reached") << u"1990.12"_s << u"36-40岁"_s;
        QTest::newRow("56 on the day") << u"1970-12-31"_s << u"56岁及以上"_s;
        QTest::newRow("55 a day short") << u"1971-01-01"_s << u"51-55岁"_s;
        QTest::newRow("empty") << u""_s << u"未填写"_s;
        // Unreadable dates and dates after the cut-off go to 无法识别, kept apart from empty values
        // under 未填写.
        QTest::newRow("free text") << u"不详"_s << u"无法识别"_s;
        QTest::newRow("after the cut-off") << u"2030-01-01"_s << u"无法识别"_s;
    }
    void ageBandsAtTheCutOff()
    {
        QFETCH(QString, birth);
        QFETCH(QString, band);
        StructureTables::Options options;
        options.cutOff = QDate(2026, 12, 31);
        const auto tables = StructureTables::build({born(birth)}, options);
        // persons holds indexes into the Cadre list, so {0} means the single cadre sits in that
        // row's first column.
        const auto *row = rowOf(tables[StructureTables::AgeBands], band);
        QVERIFY(row);
        QCOMPARE(row->cells[0].persons, QList<int>{0});
    }

    // Men at 60 and women at 55 until the steps begin, one month more for
    // every four months of birth, 63 and 58 at the most.
    void retirementAge_data()
    {
        // The rows pin the step rule. Men born from 1965-01 and women from 1970-01 gain one month
        // per started four months of birth. For example, Dec 1968 is 48 months from Jan 1965,
        // giving 12 months and so 61 years 0 months, and Aug 1976 is 140 months, giving 35 months
        // and so 62 years 11 months. The next month reaches the caps of 63 and 58.
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::newRow("man Dec 1964") << u"男"_s << QDate(1964, 12, 31) << 60 << 0;
        QTest::newRow("man Jan 1965") << u"男"_s << QDate(1965, 1, 1) << 60 << 1;
        QTest::newRow("man Apr 1965") << u"男"_s << QDate(1965, 4, 30) << 60 << 1;
        QTest::newRow("man May 1965") << u"男"_s << QDate(1965, 5, 1) << 60 << 2;
        QTest::newRow("man Dec 1968") << u"男"_s << QDate(1968, 12, 15) << 61 << 0;
        QTest::newRow("man Aug 1976") << u"男"_s << QDate(1976, 8, 31) << 62 << 11;
        QTest::newRow("man Sep 1976") << u"男"_s << QDate(1976, 9, 1) << 63 << 0;
        QTest::newRow("man 1990") << u"男"_s << QDate(1990, 6, 1) << 63 << 0;
        QTest::newRow("woman Dec 1969") << u"女"_s << QDate(1969, 12, 31) << 55 << 0;
        QTest::newRow("woman Jan 1970") << u"女"_s << QDate(1970, 1, 1) << 55 << 1;
        QTest::newRow("woman May 1970") << u"女"_s << QDate(1970, 5, 1) << 55 << 2;
        QTest::newRow("woman Aug 1981") << u"女"_s << QDate(1981, 8, 31) << 57 << 11;
        QTest::newRow("woman Sep 1981") << u"女"_s << QDate(1981, 9, 1) << 58 << 0;
    }
    void retirementAge()
    {
        QFETCH(QString, sex);
        QFETCH(QDate, birth);
        QFETCH(int, years);
        QFETCH(int, months);
        // statutoryAge returns an optional-like value. Both sexes here have one.
        const auto age = Retirement::statutoryAge(sex, birth);
        QVERIFY(age);
        QCOMPARE(age->years, years);
        QCOMPARE(age->months, months);
    }

    void retirementDate_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QDate>("date");
        // Before the steps, retirement falls on the same day 60 years on. Born 1965-01-15, a man
        // retires at 60 years 1 month, on 2025-02-15.
        QTest::newRow("man before the steps") << u"男"_s << u"1964-03-15"_s << QDate(2024, 3, 15);
        QTest::newRow("man first step") << u"男"_s << u"1965-01-15"_s << QDate(2025, 2, 15);
        // A woman born 1975.06 is 66 months from Jan 1970, giving 17 months and so 56 years 5
        // months. That leads to 2031-11, on day 1 because the birth has no day.
        QTest::newRow("woman year and month") << u"女"_s << u"1975.06"_s << QDate(2031, 11, 1);
        QTest::newRow("unknown sex") << u""_s << u"1975-06-01"_s << QDate();
        QTest::newRow("no birth date") << u"女"_s << u"不详"_s << QDate();
    }
    void retirementDate()
    {
        QFETCH(QString, sex);
        QFETCH(QString, birth);
        QFETCH(QDate, date);
        // An unknown sex or unreadable birth gives no value, mapped to an invalid QDate for the
        // comparison.
        QCOMPARE(Retirement::date(sex, birth).value_or(QDate()), date);
    }

    // Every table counts each person once a column, free text and empty
    // values in rows of their own; details are parts, not added again.
    void totalsEqualPersons()
    {
        // Sixty cadres built by cycling lists of lengths 4, 5, 6, 5 and 4, so values combine
        // unevenly. Every list holds an empty entry, and most hold a free-text one.
        QList<Cadre> cadres;
        const QStringList sexes = {u"男"_s, u"女"_s, u""_s, u"男性"_s};
        const QStringList groups = {u"汉族"_s, u"回族"_s, u"藏"_s, u""_s, u"其他"_s};
        const QStringList parties = {u"中共党员"_s, u"中共预备党员"_s, u"群众"_s, u"共青团员"_s,
                                     u""_s,         u"民盟盟员"_s};
        const QStringList births = {u"1990-01-01"_s, u"1965.03"_s, u""_s, u"不详"_s,
                                    u"1975-07-07"_s};
        const QStringList schools = {u"大学"_s, u"研究生"_s, u""_s, u"党校"_s};
        for (int n = 0; n < 60; ++n) {
            // The in-service school cycles on n / 2 rather than n, and the last field takes births
            // at n + 1, so these differ from their neighbours.
            cadres << Cadre{sexes[n % sexes.size()],        groups[n % groups.size()],
                            parties[n % parties.size()],    births[n % births.size()],
                            schools[n % schools.size()],    schools[(n / 2) % schools.size()],
                            births[(n + 1) % births.size()]};
        }
        StructureTables::Options options;
        options.cutOff = QDate(2026, 12, 31);
        for (const StructureTables::Table &table : StructureTables::build(cadres, options)) {
            // Each table must end with its total row.
            const StructureTables::Row &total = table.rows.last();
            QVERIFY2(total.total, qPrintable(table.title));
            // For each column, counts are summed over rows that are neither 其中 detail nor total.
            // The persons check ensures no cadre index appears in two of those rows.
            for (int c = 0; c < total.cells.size(); ++c) {
                int sum = 0;
                QSet<int> seen;
                for (const StructureTables::Row &row : table.rows) {
                    if (row.detail || row.total)
                        continue;
                    sum += row.cells[c].count;
                    for (int person : row.cells[c].persons)
                        QVERIFY2(!seen.contains(person), qPrintable(table.title));
                    seen.unite(QSet<int>(row.cells[c].persons.begin(), row.cells[c].persons.end()));
                }
                // The cross table's sex columns each hold a part of the persons.
                if (table.header.at(c + 1) == u"合计"_s || table.rows.last().cells.size() < 3 ||
                    table.header.first() == u"学历"_s) {
                    QCOMPARE(sum, int(cadres.size()));
                    QCOMPARE(total.cells[c].count, int(cadres.size()));
                    QCOMPARE(total.cells[c].percent, 100.0);
                } else {
                    QCOMPARE(total.cells[c].count, sum);
                }
            }
        }
    }

    void rowsOfTheSmallTables()
    {
        // Three cadres: the third has no birth date or schools, and the first has an in-service
        // 研究生 above a full-time 大学.
        QList<Cadre> cadres = {
            {u"男"_s, u"汉族"_s, u"中共党员"_s, u"1980-01-01"_s, u"大学"_s, u"研究生"_s, {}},
            {u"女"_s, u"回族"_s, u"中共预备党员"_s, u"1990-01-01"_s, u"大专"_s, u""_s, {}},
            {u"女"_s, u"藏族"_s, u"共青团员"_s, u""_s, u""_s, u""_s, {}},
        };
        StructureTables::Options options;
        options.cutOff = QDate(2026, 12, 31);
        const auto tables = StructureTables::build(cadres, options);
        // Returns -1 for a missing row, so an absent label fails the comparison instead of reading
        // as zero.
        const auto count = [&](int kind, const QString &label, int column = 0) {
            const auto *row = rowOf(tables[kind], label);
            return row ? row->cells[column].count : -1;
        };
        QCOMPARE(count(StructureTables::Sex, u"女"_s), 2);
        // 回族 and 藏族 both count as 少数民族, with a 其中 detail row for 回族.
        QCOMPARE(count(StructureTables::Ethnic, u"少数民族"_s), 2);
        QCOMPARE(count(StructureTables::Ethnic, u"其中：回族"_s), 1);
        QCOMPARE(count(StructureTables::Party, u"中共党员"_s), 2);
        QCOMPARE(count(StructureTables::Party, u"其中：中共预备党员"_s), 1);
        QCOMPARE(count(StructureTables::Party, u"共青团员"_s), 1);
        // The 群众 row is listed with 0 even though no cadre has that value.
        QCOMPARE(count(StructureTables::Party, u"群众"_s), 0);
        // Column 1 follows the in-service values (one 研究生, two empty), and column 2 the higher of
        // the two schools, where the first cadre's 研究生 wins over 大学.
        QCOMPARE(count(StructureTables::Education, u"研究生"_s, 1), 1);
        QCOMPARE(count(StructureTables::Education, u"研究生"_s, 2), 1);
        QCOMPARE(count(StructureTables::Education, u"未填写"_s, 1), 2);
        // No column for other values of 性别 when there are none: 男, 女, 合计.
        QCOMPARE(tables[StructureTables::AgeBySex].header.size(), 4);
        QCOMPARE(count(StructureTables::AgeBySex, u"36-40岁"_s, 1), 1);
        QCOMPARE(count(StructureTables::AgeBySex, u"36-40岁"_s, 2), 1);
        QCOMPARE(count(StructureTables::AgeBySex, u"46-50岁"_s, 0), 1);
        // Ages 46 and 36 at the cut-off average to 41.0. The cadre without a birth date is left
        // out of the mean.
        QCOMPARE(tables[StructureTables::AgeBands].note, u"平均年龄 41.0岁"_s);
        // The unfilled rows follow the values as written.
        QCOMPARE(tables[StructureTables::AgeBands].rows.at(6).label, u"未填写"_s);
    }

    void retirementWithinTwelveMonths()
    {
        // The cut-off 2026-12-31: a man born 1966-06 retires at 60 and 5
        // months, in November 2026 (reached); one born 1968-03 at 60 and 10
        // months, in January 2029 (after twelve months); a woman born
        // 1971-09 at 55 and 6 months, in March 2027 (within them).
        const QList<Cadre> cadres = {born(u"1966-06-01"_s), born(u"1968-03-31"_s),
                                     born(u"1971-09-15"_s, u"女"_s), born(u"1971-09-15"_s, u""_s)};
        StructureTables::Options options;
        options.cutOff = QDate(2026, 12, 31);
        // The fourth cadre has the women's birth date but an empty sex, so it can only land under
        // 无法计算.
        const auto table = StructureTables::build(cadres, options)[StructureTables::RetirementSoon];
        QCOMPARE(rowOf(table, u"已达到退休年龄"_s)->cells[0].persons, QList<int>{0});
        QCOMPARE(rowOf(table, u"12个月内达到"_s)->cells[0].persons, QList<int>{2});
        QCOMPARE(rowOf(table, u"12个月后达到"_s)->cells[0].persons, QList<int>{1});
        QCOMPARE(rowOf(table, u"无法计算（性别或出生日期不明）"_s)->cells[0].persons,
                 QList<int>{3});
    }

    // Every count on the page is a link back to its own cell, and the
    // charts are well-formed SVG even when a value holds markup.
    void pageLinksAndCharts()
    {
        // The first cadre's party holds a tag, a %1 placeholder and an ampersand, to test escaping
        // in both the tables and the charts.
        const QList<Cadre> cadres = {
            {u"男"_s, u"汉族"_s, u"<b>%1&"_s, u"1980-01-01"_s, u"大学"_s, {}, {}},
            {u"女"_s, u"回族"_s, u"群众"_s, u"1990-01-01"_s, u"大专"_s, u"大学"_s, {}},
        };
        StructureTables::Options options;
        options.cutOff = QDate(2026, 12, 31);
        const auto tables = StructureTables::build(cadres, options);
        QString page;
        // The page is the concatenation of every part from 0 to PageCount − 1.
        for (int part = 0; part < StatisticsPage::PageCount; ++part)
            page += StatisticsPage::html(tables, options.cutOff, 2, part);
        QVERIFY(page.contains(u"截至2026年12月31日"_s));
        QVERIFY(!page.contains(u"<b>%1&"_s));
        int links = 0;
        // A count link is "?query" with the number as its text. cellOfLink maps the query back to
        // a table, row and column whose count must match.
        static const QRegularExpression href(u"<a href=\"\\?([^\"]+)\">(\\d+)</a>"_s);
        for (auto match = href.globalMatch(page); match.hasNext(); ++links) {
            const auto found = match.next();
            const auto place = StatisticsPage::cellOfLink(found.captured(1), tables);
            QVERIFY(place);
            const auto &cell = tables[place->table].rows[place->row].cells[place->column];
            QCOMPARE(QString::number(cell.count), found.captured(2));
        }
        int cells = 0;
        for (const auto &table : tables) {
            for (const auto &row : table.rows)
                cells += int(row.cells.size());
        }
        // Zero counts are linked too, since \d+ matches 0, so there is one link per cell across
        // all tables.
        QCOMPARE(links, cells);
        for (qsizetype at = page.indexOf(u"<svg"_s); at >= 0;
             at = page.indexOf(u"<svg"_s, at + 1)) {
            // Each chart is sliced from "<svg" to the end of its "</svg>" (six characters) and
            // must parse as well-formed XML.
            const qsizetype end = page.indexOf(u"</svg>"_s, at);
            QXmlStreamReader svg(page.mid(at, end + 6 - at));
            while (!svg.atEnd())
                svg.readNext();
            QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        }
        // A table number past the tables, a query with only two numbers, and an unknown key all
        // map to no cell.
        QVERIFY(!StatisticsPage::cellOfLink(u"persons=99.0.0"_s, tables));
        QVERIFY(!StatisticsPage::cellOfLink(u"persons=0.0"_s, tables));
        QVERIFY(!StatisticsPage::cellOfLink(u"other=0.0.0"_s, tables));
    }
};

QTEST_GUILESS_MAIN(TestStructureTables)
#include "tst_structuretables.moc"
