// The structure statistics in the real window: a document of thirty persons
// with known values gives those counts as of the cut-off, a followed count
// makes exactly its persons the report's and shows them in the roster, and
// 返回统计 brings back everybody and the statistics.

#include "ReportPageFile.h"
#include "WindowSession.h"
#include "gui/application/ApplicationView.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/application/StatisticsController.h"
#include "logic/base/Names.h"
#include "logic/records/WorkingCopy.h"
#include "logic/statistics/StatisticsPage.h"
#include "reportview/Lumeth.h"
#include "reportview/loader/ReportView.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Persons = 30;
constexpr int Young = 11;
constexpr int Men = 12;

// Person n: the first eleven born 1995 (31 at the cut-off), the others
// 1975 (51); the first twelve men; every other person a party member,
// the last with 政治面貌 left empty; 学历 大学 and, for three, 研究生 in service.
QString textOf(int n, int editor)
{
    switch (editor) {
    case 0:
        return u"干部%1"_s.arg(n + 1, 2, 10, QChar(u'0'));
    case 1:
        return n < Men ? u"男"_s : u"女"_s;
    case 2:
        return n < Young ? u"1995-06-01"_s : u"1975-01-01"_s;
    case 9:
        return u"大学本科"_s;
    case 67:
        return n == Persons - 1 ? QString() : n % 2 == 0 ? u"中共党员"_s : u"群众"_s;
    default:
        return QString();
    }
}

QStringList namesLeft()
{
    TestDocuments::RawFile copy(WorkingCopy::temporaryPath());
    return copy
        .value(u"SELECT group_concat(\"姓名\", ',') FROM "
               u"(SELECT \"姓名\" FROM \"主表\" ORDER BY rowid)"_s)
        .toString()
        .split(u',', Qt::SkipEmptyParts);
}

} // namespace

class TestStatisticsView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }
    StatisticsController *statistics() { return window().application()->statistics(); }

    // The count of row label in table kind as the page links it, and the
    // query of its link; -1 when the page has no such count.
    int linkedCount(int kind, const QString &label, int column, QString *query)
    {
        const auto &table = statistics()->tables().at(kind);
        for (int r = 0; r < table.rows.size(); ++r) {
            if (table.rows[r].label != label)
                continue;
            const QString link = StatisticsPage::link({kind, r, column});
            const QRegularExpression count(u"<a href=\""_s + QRegularExpression::escape(link) +
                                           u"\">(\\d+)</a>"_s);
            const auto match = count.match(reportPageText());
            *query = link.mid(1);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        }
        return -1;
    }

    // Whether the view comes to hold text, for a picture of what it shows.
    bool viewShows(const QString &wanted)
    {
        QWebEnginePage *shown = static_cast<Lumeth *>(pane()->lumeth())->view()->page();
        // Answers may come after the wait: they write into a text of their own.
        const auto text = std::make_shared<QString>();
        return QTest::qWaitFor(
            [&] {
                shown->toPlainText([text](const QString &now) { *text = now; });
                return text->contains(wanted);
            },
            30000);
    }

    void showStatistics()
    {
        QSignalSpy loaded(pane(), &ReportPane::pageLoaded);
        QTest::mouseClick(pane()->statisticsButton, Qt::LeftButton);
        QVERIFY(loaded.wait(30000));
        QVERIFY(reportPageText().contains(u"截至2026年12月31日　共%1人"_s.arg(Persons)));
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void countsAndTheirPersons()
    {
        const QString file =
            TestDocuments::makePeople(m_session.path(u"三十人.tvx"_s), Persons, textOf);
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s),
                          Qt::LeftButton);
        pane()->cutOffBox->setDate(QDate(2026, 12, 31));
        showStatistics();

        QString query;
        QCOMPARE(linkedCount(StructureTables::Sex, u"男"_s, 0, &query), Men);
        QCOMPARE(linkedCount(StructureTables::Sex, u"女"_s, 0, &query), Persons - Men);
        QCOMPARE(linkedCount(StructureTables::Party, u"中共党员"_s, 0, &query), 15);
        QCOMPARE(linkedCount(StructureTables::Party, u"群众"_s, 0, &query), 14);
        QCOMPARE(linkedCount(StructureTables::Party, u"未填写"_s, 0, &query), 1);
        QCOMPARE(linkedCount(StructureTables::AgeBands, u"51-55岁"_s, 0, &query), Persons - Young);
        QCOMPARE(linkedCount(StructureTables::AgeBands, u"合计"_s, 0, &query), Persons);
        // A second press turns to the other page, with 学历; a third back.
        QTest::mouseClick(pane()->statisticsButton, Qt::LeftButton);
        QVERIFY(reportPageText().contains(u"第2页，共2页"_s));
        QCOMPARE(linkedCount(StructureTables::Education, u"大学"_s, 0, &query), Persons);
        QCOMPARE(linkedCount(StructureTables::Education, u"未填写"_s, 1, &query), Persons);
        QTest::mouseClick(pane()->statisticsButton, Qt::LeftButton);
        QCOMPARE(linkedCount(StructureTables::AgeBands, u"35岁及以下"_s, 0, &query), Young);

        // The eleven under 35 become the report's persons, in the roster on one page.
        pane()->perPageBox->setText(u"20"_s);
        QSignalSpy loaded(pane(), &ReportPane::pageLoaded);
        emit pane()->linkFollowed(QUrl(u"?"_s + query));
        QStringList young;
        for (int n = 0; n < Young; ++n)
            young << textOf(n, 0);
        QCOMPARE(namesLeft(), young);
        QCOMPARE(window().reports()->lastPosition(), Young - 1);
        QVERIFY(loaded.wait(30000));
        const QString roster = reportPageText();
        QVERIFY(roster.contains(textOf(0, 0)) && roster.contains(textOf(Young - 1, 0)));
        QVERIFY(!roster.contains(textOf(Young, 0)));
        QVERIFY(pane()->statisticsBackButton->isVisible());
        // The picture once the view holds the roster.
        if (const QString shots = qEnvironmentVariable("ZANTHE_SHOTS"); !shots.isEmpty()) {
            QVERIFY(viewShows(textOf(0, 0)));
            window().screen()->grabWindow(window().winId()).save(shots + u"/37-drill.png"_s);
        }

        // 返回统计: everybody, and the statistics of everybody.
        QTest::mouseClick(pane()->statisticsBackButton, Qt::LeftButton);
        QCOMPARE(namesLeft().size(), Persons);
        QVERIFY(reportPageText().contains(u"共%1人"_s.arg(Persons)));
        QVERIFY(!pane()->statisticsBackButton->isVisible());
        QVERIFY(!QFile::exists(StatisticsController::keptPersonsPath()));
    }

    // Bands of the clerk's own, and the cut-off changed in the bar, show
    // the statistics again instead of a report.
    void bandsAndCutOffChanged()
    {
        const QString file =
            TestDocuments::makePeople(m_session.path(u"三十人.tvx"_s), Persons, textOf);
        m_session.started(file);
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s),
                          Qt::LeftButton);
        pane()->cutOffBox->setDate(QDate(2026, 12, 31));
        showStatistics();
        // Pictures of the page and its PDF for a look by eye, when asked for.
        if (const QString shots = qEnvironmentVariable("ZANTHE_SHOTS"); !shots.isEmpty()) {
            QVERIFY(viewShows(u"干部队伍结构统计"_s));
            window().screen()->grabWindow(window().winId()).save(shots + u"/37-stats.png"_s);
            const QSizeF page = QSizeF(pane()->lumethSize()) * Twips::PerPixel / Twips::PerPoint;
            QString failure = u"(not done)"_s;
            pane()->lumeth()->exportPdf(shots + u"/37-stats.pdf"_s,
                                        {QSizeF(595, 842), page, QPointF(20, 20), 1},
                                        [&failure](const QString &why) { failure = why; });
            QTRY_VERIFY_WITH_TIMEOUT(failure != u"(not done)"_s, 60000);
            QCOMPARE(failure, QString());
        }
        pane()->ageBandsBox->setText(u"30,50"_s);
        emit pane()->ageBandsBox->editingFinished();
        QString query;
        QCOMPARE(linkedCount(StructureTables::AgeBands, u"31-50岁"_s, 0, &query), Young);
        pane()->cutOffBox->setDate(QDate(2027, 12, 31));
        emit pane()->cutOffBox->editingFinished();
        QVERIFY(reportPageText().contains(u"截至2027年12月31日"_s));
        QCOMPARE(linkedCount(StructureTables::AgeBands, u"51岁及以上"_s, 0, &query),
                 Persons - Young);
    }
};

QTEST_MAIN(TestStatisticsView)
#include "tst_statisticsview.moc"
