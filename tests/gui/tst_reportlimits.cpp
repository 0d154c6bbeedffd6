// Reports from templates and records that would overwhelm the program: a
// template path that is a pipe, a roster page that would pass the page limit.
// The balloon says what went wrong and the page on show stays as it was.

#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "logic/reports/Filling.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray pageBytes()
{
    QFile file(ReportMaker::pagePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReportLimits : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }

    void showReports(int persons)
    {
        const QString document = TestDocuments::makePeople(
            m_session.path(u"名单.tvx"_s), persons, [](int person, int editor) {
                return editor == 0 ? u"干部%1"_s.arg(person) : QString();
            });
        QVERIFY(!document.isEmpty());
        m_session.started(document);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(QFile::exists(ReportMaker::pagePath()));
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void aTemplateThatIsAPipeIsRefusedAtOnce()
    {
        showReports(1);
        const QString path = AppDir::file(u"记录表模板/干部基本档案表.rmj"_s);
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const QByteArray before = pageBytes();
        QElapsedTimer clock;
        clock.start();
        window().reports()->loadDefault(3);
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(m_session.balloon(), ReportMaker::TemplateMissingMessage);
        QCOMPARE(pageBytes(), before);
    }

    // A UTF-8 roster whose row is a megabyte, a thousand persons a page: the
    // page would pass the limit, so it is not made.
    void aRosterPagePastTheLimitIsRefused()
    {
        showReports(80);
        QFile roster(AppDir::file(u"全局表模板/领导干部花名册.rmq"_s));
        QVERIFY(roster.open(QIODevice::WriteOnly | QIODevice::Truncate));
        roster.write("\xEF\xBB\xBF<html><body><table>\r\n  <tr>\r\n<td>姓名</td>\r\n  </tr>\r\n"
                     "  <tr>\r\n<td>[分隔符]</td>\r\n  </tr>\r\n  <tr>\r\n<td>[姓名]</td><td>");
        roster.write(QByteArray(1024 * 1024, 'x'));
        roster.write("</td>\r\n  </tr>\r\n</table></body></html>\r\n");
        roster.close();
        window().reports()->pane()->perPageBox->setText(u"1000"_s);

        window().reports()->loadDefault(5);
        QCOMPARE(m_session.balloon(), Filling::pageTooLargeMessage());
        QVERIFY(!pageBytes().contains(QByteArray(1024, 'x')));

        // A sane page size makes the page.
        window().reports()->pane()->perPageBox->setText(u"5"_s);
        QTest::mouseClick(window().reports()->pane()->paneButtons[4], Qt::LeftButton);
        const QByteArray page = pageBytes();
        QCOMPARE(page.count("<tr><td>"), 5);
        QVERIFY(page.size() > 5 * 1024 * 1024);
    }
};

QTEST_MAIN(TestReportLimits)
#include "tst_reportlimits.moc"
