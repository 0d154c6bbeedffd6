// The record filters: which persons a keyword or a field value keeps, and
// the pass that deletes the others from a copy with its tables in step.

#include "TestDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Filters.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Filters::Comparison;
using Filters::Fields;

// Registers Comparison as a meta-type so value_data can hold it in a column and value can fetch
// it.
Q_DECLARE_METATYPE(Filters::Comparison)

namespace {

// Builds the Fields of one person from editor and text pairs; editors left out stay absent, and a
// repeated editor keeps the last text given.
Fields person(std::initializer_list<std::pair<int, QString>> values)
{
    Fields fields;
    for (const auto &[editor, text] : values)
        fields[editor] = text;
    return fields;
}

// Fixed day that ages are counted to, so the age rows hold on any day: a birth on 1950-3-1 is 52
// on this date, and one on 55-3-1, read as 1955, is 47.
const QDate In2002(2002, 6, 1);

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private slots:
    // Each row puts name in editor 0, and contains picks whether a match keeps the person or drops
    // it. The rows show ? standing for one character, # for a digit, a lone [ taken literally and
    // letter case mattering, and an empty keyword or [] does not keep this person even with
    // contains set.
    void keyword_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("kept");
        QTest::newRow("contains") << u"张"_s << u"王张三"_s << true << true;
        QTest::newRow("does not contain") << u"张"_s << u"王张三"_s << false << false;
        QTest::newRow("absent, contains") << u"李"_s << u"王张三"_s << true << false;
        QTest::newRow("absent, does not contain") << u"李"_s << u"王张三"_s << false << true;
        QTest::newRow("empty keyword") << QString() << u"王张三"_s << true << false;
        QTest::newRow("pattern") << u"王?三"_s << u"王张三"_s << true << true;
        QTest::newRow("digit") << u"#号"_s << u"3号楼"_s << true << true;
        QTest::newRow("unbalanced bracket") << u"[张"_s << u"[张三"_s << true << true;
        QTest::newRow("empty list") << u"[]"_s << u"王张三"_s << true << false;
        QTest::newRow("case") << u"ab"_s << u"AB"_s << true << false;
    }

    void keyword()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, name);
        QFETCH(bool, contains);
        QFETCH(bool, kept);
        const TextRules::Pattern pattern(keyword);
        QCOMPARE(Filters::keepsForKeyword(person({{0, name}}), pattern, contains), kept);
    }

    // The keyword is absent from the name in editor 0 and equals only the text held in editor 61,
    // yet the person is kept, so that editor's text is searched as well.
    void customFieldNameMatchesEverybody()
    {
        const Fields fields = person({{0, u"王五"_s}, {61, u"特长"_s}});
        QVERIFY(Filters::keepsForKeyword(fields, TextRules::Pattern(u"特长"_s), true));
    }

    // Each row fills one editor and names its field the way a filter would; rows reaching the same
    // editor by different names show both spellings are accepted. 98-3-1 is read as 1998 and is 4
    // on the fixed day; dates compared as text put 1970-12-1 below 1970-5-20 because 1 sorts
    // before 5; an unknown name counts as 0; empty text is less than 5.
    void value_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Comparison>("comparison");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("kept");
        QTest::newRow("age 52 > 50")
            << u"年龄"_s << 2 << u"1950-3-1"_s << Comparison::Greater << u"50"_s << true;
        QTest::newRow("age 47 > 50")
            << u"年龄"_s << 2 << u"55-3-1"_s << Comparison::Greater << u"50"_s << false;
        QTest::newRow("later two digits")
            << u"年龄"_s << 2 << u"98-3-1"_s << Comparison::Equal << u"4"_s << true;
        QTest::newRow("dates as text")
            << u"出生日期"_s << 2 << u"1970-12-1"_s << Comparison::Less << u"1970-5-20"_s << true;
        QTest::newRow("unknown name is 0")
            << u"职级"_s << 0 << u"x"_s << Comparison::Greater << u"1"_s << false;
        QTest::newRow("unknown name equals 0")
            << u"职级"_s << 0 << u"x"_s << Comparison::Equal << u"0"_s << true;
        QTest::newRow("empty is text")
            << u"职务工资金额"_s << 13 << QString() << Comparison::Less << u"5"_s << true;
        QTest::newRow("uncountable age is empty")
            << u"党龄"_s << 5 << u"不详"_s << Comparison::Equal << QString() << true;
        QTest::newRow("exponent") << u"职务工资金额"_s << 13 << u"1e3"_s << Comparison::Equal
                                  << u"1000"_s << true;
        QTest::newRow("blanks around")
            << u"职务工资金额"_s << 13 << u" 12 "_s << Comparison::Equal << u"12"_s << true;
        QTest::newRow("thousands")
            << u"职务工资金额"_s << 13 << u"1,234"_s << Comparison::Greater << u"1000元"_s << true;
        QTest::newRow("menu name") << u"熟悉何种技术以及由何特长"_s << 16 << u"书法"_s
                                   << Comparison::Equal << u"书法"_s << true;
        QTest::newRow("field name")
            << u"级别工资级别 "_s << 14 << u"九级"_s << Comparison::Equal << u"九级"_s << true;
        QTest::newRow("menu relation") << u"社会关系2的工作单位"_s << 33 << u"县委"_s
                                       << Comparison::Equal << u"县委"_s << true;
        QTest::newRow("field relation")
            << u"关系工作单位2"_s << 33 << u"县委"_s << Comparison::NotEqual << u"县委"_s << false;
        QTest::newRow("relation age")
            << u"社会关系3的年龄"_s << 36 << u"1972-1-1"_s << Comparison::Equal << u"30"_s << true;
    }

    void value()
    {
        QFETCH(QString, name);
        QFETCH(int, editor);
        QFETCH(QString, text);
        QFETCH(Comparison, comparison);
        QFETCH(QString, wanted);
        QFETCH(bool, kept);
        QCOMPARE(Filters::keepsForValue(person({{editor, text}}), name, wanted, comparison, In2002),
                 kept);
    }

    // Six persons are written, each with a long editor 20 text holding a line break, then narrow
    // keeps two; reading them back checks that every table lost the same records in the same
    // order.
    void narrowKeepsTheTablesInStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"副本.tmp"_s);
        QVERIFY(TestDocuments::copyBlank(path));
        // 450 characters around a CR LF pair, with the person's number appended later so each copy
        // can be told apart after narrowing.
        const QString longText = QString(300, u'史') + u"\r\n"_s + QString(150, u'记');
        {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            // The blank document's one person, then five more.
            QVERIFY(sources.setFieldText(0, u"甲"_s));
            QVERIFY(sources.updateAll());
            for (int n = 1; n <= 5; ++n) {
                QVERIFY(TestDocuments::addPerson(sources, [&](int editor) {
                    if (editor == 0)
                        return u"人%1"_s.arg(n);
                    return editor == 20 ? longText + QString::number(n) : QString();
                }));
            }
            QVERIFY(sources.updateAll());
            // The bindings are released and destroyed at the closing brace, before narrow opens
            // the same file.
            sources.detachAll();
        }
        // The predicate sees each person's Fields and returns true to keep; here 人2 and 人5
        // survive, so 2 are kept and 4 of the 6 deleted.
        const auto outcome = Filters::narrow(path, [](const Fields &fields) {
            return fields[0] == u"人2"_s || fields[0] == u"人5"_s;
        });
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.kept, 2);
        QCOMPARE(outcome.deleted, 4);

        RecordSources sources;
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.lastPosition(), 1);
        QCOMPARE(sources.fieldText(0), u"人2"_s);
        QCOMPARE(sources.fieldText(20), longText + u"2"_s);
        // Every person source is moved on, not just one, so all tables stand on the second kept
        // record before fieldText reads from them.
        for (DataSource *source : sources.personSources())
            QVERIFY(source->Recordset().moveNext());
        QCOMPARE(sources.fieldText(0), u"人5"_s);
        QCOMPARE(sources.fieldText(20), longText + u"5"_s);
    }

    void narrowOfAMissingFileFails()
    {
        QTemporaryDir dir;
        // A file that does not exist yields ok false even with a predicate that keeps everyone.
        QVERIFY(
            !Filters::narrow(dir.filePath(u"没有.tmp"_s), [](const Fields &) { return true; }).ok);
    }
};

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
