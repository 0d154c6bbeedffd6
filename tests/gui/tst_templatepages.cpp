// The shipped record-table templates as the report view lays them out: a
// person with a full record and a résumé of several lines fits the page of
// the starting page size, as the paper forms do.

#include "logic/base/Names.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/reports/Filling.h"
#include "logic/reports/Templates.h"
#include "reportview/Lumeth.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using Filling::Person;

namespace {

QString shippedPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("ZANTHE_DATADIR")).filePath(relative);
}

// A full record of usual lengths with a résumé of the given number of lines.
Person fullPerson(int resumeLines)
{
    Person p;
    auto &e = p.editors;
    const QStringList values = {u"张明远"_s,   u"男"_s,       u"1968-3-15"_s, u"汉族"_s,
                                u"山东济南"_s, u"1990-7-1"_s, u"健康"_s,      u"山东章丘"_s,
                                u"1989-8-1"_s, u"大学本科"_s, u"经济学学士"_s};
    for (qsizetype i = 0; i < values.size(); ++i)
        e[size_t(i)] = values[i];
    e[11] = u"山东大学经济系国民经济管理专业"_s;
    e[12] = u"三档"_s;
    e[13] = u"1850"_s;
    e[14] = u"十二级"_s;
    e[15] = u"1320"_s;
    e[16] = u"经济管理，财政金融"_s;
    e[17] = u"临河县人民政府副县长"_s;
    e[18] = u"临河县委常委、县人民政府常务副县长"_s;
    e[19] = u"临河县人民政府副县长"_s;
    QStringList resume;
    for (int k = 0; k < resumeLines; ++k)
        resume
            << u"%1.09--%2.07 临河县计划委员会科员、副主任"_s.arg(1985 + 3 * k).arg(1988 + 3 * k);
    e[20] = resume.join(u"\r\n"_s);
    e[21] = u"1998年被评为全省优秀公务员。"_s;
    e[22] = u"2021年至2023年年度考核均为优秀。"_s;
    e[23] = u"工作需要。"_s;
    for (int k = 0; k < 6; ++k) {
        e[size_t(24 + 5 * k)] = u"李秀兰"_s;
        e[size_t(25 + 5 * k)] = u"妻子"_s;
        e[size_t(26 + 5 * k)] = u"1970-5-20"_s;
        e[size_t(27 + 5 * k)] = u"中共党员"_s;
        e[size_t(28 + 5 * k)] = u"临河县第一中学教师"_s;
    }
    e[54] = u"中共临河县委组织部"_s;
    e[55] = u"同意。"_s;
    e[56] = u"同意任命。"_s;
    e[57] = u"2024-5-20"_s;
    e[58] = u"2024-5-28"_s;
    e[59] = u"2024-6-3"_s;
    e[66] = u"2015年党校中青年干部培训班结业"_s;
    e[67] = u"中共党员"_s;
    return p;
}

// A number the page's own layout gives, asked outside the page's scripts.
double measure(QWebEnginePage *page, const QString &script)
{
    double value = -1;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &result) {
        value = result.toDouble();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return -1;
    return value;
}

// What the page shows as text, asked outside the page's scripts.
QString shownText(QWebEnginePage *page)
{
    QString text;
    bool done = false;
    page->runJavaScript(u"document.body.innerText"_s, QWebEngineScript::ApplicationWorld,
                        [&](const QVariant &result) {
                            text = result.toString();
                            done = true;
                        });
    return QTest::qWaitFor([&] { return done; }, 20000) ? text : QString();
}

// A received résumé of 30 lines, 1,309 characters with its line breaks.
QString receivedResume()
{
    QStringList lines;
    for (int k = 0; k < 30; ++k)
        lines << u"%1.09--%2.07  "_s.arg(1985 + k).arg(1986 + k) +
                     QString(k < 29 ? 22 : 43, u'干') + QString::number(k % 10);
    return lines.join(u"\r\n"_s);
}

} // namespace

class TestTemplatePages : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Shows the page in a control of size: what the control shows, and what
    // the print program prints, ends at the control's foot (the view stands
    // above its top), and the page's last table ends above it.
    static void showsWhole(Lumeth &control, const QSize &size)
    {
        QSignalSpy loaded(&control, &Lumeth::pageLoaded);
        control.resize(size);
        control.show();
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.last().at(0).toBool(), true);
        const double shownFoot = control.height() - control.view()->y();
        const double contentFoot =
            measure(control.view()->page(),
                    u"document.querySelector('table:last-of-type').getBoundingClientRect().bottom "
                    u"+ window.scrollY"_s);
        QVERIFY(contentFoot > 0);
        QVERIFY2(contentFoot <= shownFoot, qPrintable(u"the page ends at %1 px, the control shows "
                                                      u"%2 px"_s.arg(contentFoot)
                                                          .arg(shownFoot)));
    }

private slots:
    void fitsTheStartingPage_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("resumeLines");
        QTest::newRow("basic record sheet, six lines") << u"记录表模板/干部基本档案表.rmj"_s << 6;
        QTest::newRow("basic record sheet, seven lines") << u"记录表模板/干部基本档案表.rmj"_s << 7;
        QTest::newRow("approval form front, six lines")
            << u"记录表模板/干部任免审批表（上）.rmj"_s << 6;
        QTest::newRow("approval form back") << u"记录表模板/干部任免审批表（下）.rmj"_s << 0;
    }

    void fitsTheStartingPage()
    {
        QFETCH(QString, relative);
        QFETCH(int, resumeLines);
        const auto text = Templates::read(shippedPath(relative));
        QVERIFY(text);
        Filling::Context context;
        context.cutOff = QDate(2024, 6, 1);
        const auto filled = Filling::recordTable(*text, fullPerson(resumeLines), {}, context);
        QVERIFY(filled);
        const QString path = m_dir.filePath(u"报表.htm"_s);
        QVERIFY(Templates::writePage(path, *filled));

        Lumeth control(path);
        showsWhole(control,
                   QSize(Twips::toPixels(int(PageSize::controlWidth(PageSize::StartWidthCm))),
                         Twips::toPixels(int(PageSize::controlHeight(PageSize::StartHeightCm)))));
    }

    // The approval form on A4 as the reviewing office checks it: a long
    // received résumé whole on side one, every family member and the 填表人
    // line on side two, each side one page.
    void approvalFormOnA4_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("members");
        QTest::newRow("front, 1,309-character résumé")
            << u"记录表模板/干部任免审批表（上）.rmj"_s << 0;
        QTest::newRow("back, 7 family members") << u"记录表模板/干部任免审批表（下）.rmj"_s << 7;
        QTest::newRow("back, 8 family members") << u"记录表模板/干部任免审批表（下）.rmj"_s << 8;
    }

    void approvalFormOnA4()
    {
        QFETCH(QString, relative);
        QFETCH(int, members);
        Person person = fullPerson(0);
        person.editors[20] = receivedResume();
        QCOMPARE(person.editors[20].size(), 1309);
        QStringList others;
        for (int k = 7; k <= members; ++k)
            others << u"孙辈\t王𠈌%1\t2008-12-20\t群众\t学生"_s.arg(k);
        person.editors[FieldMap::editorOfItem(ExchangeItems::OtherFamily)] = others.join(u"\r\n"_s);
        person.editors[FieldMap::editorOfItem(ExchangeItems::FormFiller)] = u"赵填表"_s;
        // The administrative organ has not signed yet.
        person.editors[59].clear();
        const QSize a4(Twips::toPixels(int(PageSize::controlWidth(21))),
                       Twips::toPixels(int(PageSize::controlHeight(29.7))));
        const auto text = Templates::read(shippedPath(relative));
        QVERIFY(text);
        Filling::Context context;
        context.cutOff = QDate(2026, 12, 13);
        context.pageCm = QSizeF(a4) * Twips::PerPixel / PageSize::TwipsPerCm;
        bool ranOn = false;
        context.resumeRunsOn = [&ranOn] { ranOn = true; };
        const auto filled = Filling::recordTable(*text, person, {}, context);
        QVERIFY(filled);
        QVERIFY(!ranOn);
        const QString path = m_dir.filePath(u"报表.htm"_s);
        QVERIFY(Templates::writePage(path, *filled));
        // Pages to look at, when asked for: print them with Corvane --pdf.
        if (const QString samples = qEnvironmentVariable("ZANTHE_PRINT_SAMPLES");
            !samples.isEmpty())
            Templates::writePage(
                samples + u"/%1-%2.htm"_s.arg(relative.section(u'/', 1)).arg(members), *filled);

        Lumeth control(path);
        showsWhole(control, a4);
        if (QTest::currentTestFailed())
            return;
        const QString shown = shownText(control.view()->page());
        if (members == 0) {
            // The last line of the résumé is on the page, whole.
            QVERIFY(shown.contains(u"2014.09--2015.07"_s));
            QVERIFY(shown.contains(QString(21, u'干') + u'9'));
            QVERIFY(shown.contains(u"1968.03"_s));
            return;
        }
        QCOMPARE(shown.count(u"李秀兰"_s), 6);
        for (int k = 7; k <= members; ++k)
            QVERIFY2(shown.contains(u"王𠈌%1"_s.arg(k)), qPrintable(QString::number(k)));
        QVERIFY(shown.contains(u"填表人：赵填表"_s));
        QVERIFY(shown.contains(u"行政\n机关\n任免\n意见"_s));
        // No date given: the seals' dates are left to be written in by hand.
        QVERIFY(shown.contains(u"年　月　日"_s));
    }
};

QTEST_MAIN(TestTemplatePages)
#include "tst_templatepages.moc"
