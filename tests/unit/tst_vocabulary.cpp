// The placeholder vocabulary: the exchange items follow the placeholders
// templates have always had, fill from their editors, and the filters know
// the items by name.

#include "logic/reports/Filling.h"
#include "logic/reports/Filters.h"
#include "logic/reports/Vocabulary.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int EarlierPlaceholders = 78;
}

class TestVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void itemsFollowTheEarlierPlaceholders()
    {
        const QList<Vocabulary::Placeholder> &all = Vocabulary::placeholders();
        // The rows of the family after the sixth follow the items, then the
        // roster's number and the retirement date, appended in turn.
        QCOMPARE(all.size(), EarlierPlaceholders + ExchangeItems::ItemCount + 3);
        const Vocabulary::Placeholder &family =
            all.at(EarlierPlaceholders + ExchangeItems::ItemCount);
        QCOMPARE(family.text, u"[其他家庭成员行]"_s);
        QCOMPARE(family.kind, Vocabulary::Kind::FamilyRows);
        QCOMPARE(all.at(all.size() - 2).text, u"[序号]"_s);
        QCOMPARE(all.at(all.size() - 2).kind, Vocabulary::Kind::Ordinal);
        QCOMPARE(all.last().text, u"[退休时间]"_s);
        QCOMPARE(all.last().kind, Vocabulary::Kind::Retirement);
        // The earlier ones keep their place: the photo was, and is, the last of them.
        QCOMPARE(all.at(0).text, u"[姓名]"_s);
        QCOMPARE(all.at(EarlierPlaceholders - 1).text, u"[照片]"_s);
        for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
            const Vocabulary::Placeholder &item = all.at(EarlierPlaceholders + k);
            QCOMPARE(item.text, u'[' + ExchangeItems::name(k) + u']');
            QCOMPARE(item.editor, FieldMap::editorOfItem(k));
            // The degree and the title fall back on 学位或专业技术职务.
            const Vocabulary::Kind kind =
                k == ExchangeItems::FullTimeDegree      ? Vocabulary::Kind::Degree
                : k == ExchangeItems::ProfessionalTitle ? Vocabulary::Kind::Title
                                                        : Vocabulary::Kind::Text;
            QCOMPARE(item.kind, kind);
        }
        QCOMPARE(all.at(EarlierPlaceholders + ExchangeItems::InServiceEducationSchool).text,
                 u"[在职教育学历毕业院校系及专业]"_s);
    }

    void itemsFillTheirPlaceholders()
    {
        Filling::Person person;
        person.editors[0] = u"李四"_s;
        person.editors[FieldMap::editorOfItem(ExchangeItems::InServiceEducation)] = u"研究生"_s;
        person.editors[FieldMap::editorOfItem(ExchangeItems::InServiceEducationSchool)] =
            u"中央党校经济管理专业"_s;
        person.editors[FieldMap::editorOfItem(ExchangeItems::FormFiller)] = u"王丽"_s;
        QString text =
            u"[姓名]|[在职教育学历]|[在职教育学历毕业院校系及专业]|[在职教育学位]|[填表人]"_s;
        QVERIFY(Filling::fill(text, person, {}, 100000));
        QCOMPARE(text, u"李四|研究生|中央党校经济管理专业||王丽"_s);
    }

    // The number counts the report's persons from 1, whatever the field
    // values hold.
    void ordinalCountsFromOne_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << 0 << u"1|1"_s;
        QTest::newRow("tenth") << 9 << u"10|10"_s;
    }
    void ordinalCountsFromOne()
    {
        QFETCH(int, position);
        QFETCH(QString, shown);
        Filling::Person person;
        person.position = position;
        person.editors[0] = u"[序号]"_s;
        QString text = u"[序号]|[姓名]"_s;
        QVERIFY(Filling::fill(text, person, {}, 100000));
        QCOMPARE(text, shown);
    }

    void filtersKnowTheItemsByName()
    {
        Filters::Fields fields;
        fields[FieldMap::editorOfItem(ExchangeItems::IdNumber)] = u"320106197005201232"_s;
        fields[FieldMap::editorOfItem(ExchangeItems::InServiceDegree)] = u"管理学硕士"_s;
        const QDate today(2024, 1, 1);
        QCOMPARE(Filters::valueOf(fields, u"在职教育学位"_s, today), u"管理学硕士"_s);
        QVERIFY(Filters::keepsForValue(fields, u"在职教育学位"_s, u"管理学硕士"_s,
                                       Filters::Comparison::Equal, today));
        QVERIFY(!Filters::keepsForValue(fields, u"在职教育学位"_s, u"法学学士"_s,
                                        Filters::Comparison::Equal, today));
        QVERIFY(Filters::keepsForKeyword(fields, TextRules::Pattern(u"硕士"_s), true));
        QVERIFY(!Filters::keepsForKeyword(fields, TextRules::Pattern(u"博士"_s), true));
    }
};

QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
