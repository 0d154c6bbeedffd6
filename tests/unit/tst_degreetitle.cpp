// 学位或专业技术职务 split into the degree and the professional title.

#include "logic/records/DegreeTitle.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDegreeTitle : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the whole field, the separate degree and title items, and the degree and
    // title expected from them.
    void split_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("degreeItem");
        QTest::addColumn<QString>("titleItem");
        QTest::addColumn<QString>("degree");
        QTest::addColumn<QString>("title");
        const QString none;
        QTest::newRow("empty") << none << none << none << none << none;
        QTest::newRow("学士") << u"学士"_s << none << none << u"学士"_s << none;
        QTest::newRow("硕士") << u"硕士"_s << none << none << u"硕士"_s << none;
        QTest::newRow("博士") << u"博士"_s << none << none << u"博士"_s << none;
        // A discipline in front of 学士, 硕士 or 博士, or a text ending in 学位, still counts as a degree.
        // Blanks around the field are trimmed.
        QTest::newRow("discipline and degree")
            << u"法学学士"_s << none << none << u"法学学士"_s << none;
        QTest::newRow("ending in 学位")
            << u"工程硕士专业学位"_s << none << none << u"工程硕士专业学位"_s << none;
        QTest::newRow("blank around a degree")
            << u" 管理学博士 "_s << none << none << u"管理学博士"_s << none;
        // Text that is not read as a degree goes to the professional title.
        QTest::newRow("professional title")
            << u"高级工程师"_s << none << none << none << u"高级工程师"_s;
        // 博士后 and 博士生导师 contain 博士 yet come out as titles, so a degree is not found by a plain
        // substring match.
        QTest::newRow("博士后 is no degree") << u"博士后"_s << none << none << none << u"博士后"_s;
        QTest::newRow("院士") << u"院士"_s << none << none << none << u"院士"_s;
        QTest::newRow("degree inside a title")
            << u"博士生导师"_s << none << none << none << u"博士生导师"_s;
        // Non-empty items replace what the field would give, for the degree and the title alike.
        QTest::newRow("items win over a degree")
            << u"法学学士"_s << u"法学硕士"_s << u"讲师"_s << u"法学硕士"_s << u"讲师"_s;
        QTest::newRow("items win over a title")
            << u"高级工程师"_s << u"工学学士"_s << u"教授"_s << u"工学学士"_s << u"教授"_s;
        // With only the degree item filled, the title still comes from the field.
        QTest::newRow("only the degree item filled")
            << u"高级工程师"_s << u"工学学士"_s << none << u"工学学士"_s << u"高级工程师"_s;
        // Items holding only blanks count as empty, so the field decides.
        QTest::newRow("blank items count as empty")
            << u"法学学士"_s << u"  "_s << u" "_s << u"法学学士"_s << none;
    }
    void split()
    {
        QFETCH(QString, field);
        QFETCH(QString, degreeItem);
        QFETCH(QString, titleItem);
        QFETCH(QString, degree);
        QFETCH(QString, title);
        QCOMPARE(DegreeTitle::degree(field, degreeItem), degree);
        QCOMPARE(DegreeTitle::professionalTitle(field, titleItem), title);
    }
};

QTEST_APPLESS_MAIN(TestDegreeTitle)
#include "tst_degreetitle.moc"
