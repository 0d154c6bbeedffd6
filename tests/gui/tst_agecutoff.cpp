// Ages on the report page are full years counted to the control bar's
// 计算年龄截至, or to a person's own 计算年龄时间; changing the cut-off
// makes the report again.

#include "ReportPageFile.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/RecordSources.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace {

// Editor indexes of the name and of the birth date in a record.
constexpr int NameEditor = 0;
constexpr int BirthEditor = 2;

} // namespace

// Each test gets a fresh window session, with settings kept in a temporary folder.
class TestAgeCutOff : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // Picks a date in the cut-off box, as its calendar does, and confirms
    // it with Enter.
    void setCutOff(const QDate &date)
    {
        QDateEdit *box = pane()->cutOffBox;
        box->setDate(date);
        QTest::keyClick(box, Qt::Key_Return);
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void agesFollowTheCutOff_data()
    {
        QTest::addColumn<QString>("countedAt");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Born 1978-12-18, a person is 47 when counted to 2026-12-13 and 48 when counted to
        // 2026-12-31. With 计算年龄时间 set to 20251231 the age stays 47 whatever the cut-off.
        QTest::newRow("no 计算年龄时间: the cut-off counts")
            << QString() << u"（47岁）"_s << u"（48岁）"_s;
        QTest::newRow("计算年龄时间 of a received file")
            << u"20251231"_s << u"（47岁）"_s << u"（47岁）"_s;
    }

    void agesFollowTheCutOff()
    {
        QFETCH(QString, countedAt);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString file = m_session.path(u"年龄.tvx"_s);
        // The record is written straight into a blank document, and the inner block releases the
        // sources before the window opens the file.
        QVERIFY(TestDocuments::copyBlank(file));
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            QVERIFY(sources.setFieldText(NameEditor, u"王年龄"_s));
            QVERIFY(sources.setFieldText(BirthEditor, u"1978-12-18"_s));
            // An empty countedAt leaves the field blank, so the cut-off applies.
            QVERIFY(sources.setFieldText(FieldMap::editorOfItem(ExchangeItems::AgesCountedAt),
                                         countedAt));
            sources.updateAll();
            sources.detachAll();
        }
        m_session.started(file);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        // A newly shown report view starts with today as the cut-off.
        QCOMPARE(pane()->cutOffBox->date(), QDate::currentDate());
        QTRY_VERIFY(reportPageText().contains(u"王年龄"_s));

        // Each new cut-off makes the report again, and the retrying check waits for the new page.
        setCutOff(QDate(2026, 12, 13));
        QTRY_VERIFY2(reportPageText().contains(before), qPrintable(reportPageText().right(4000)));
        // The date as the form writes it.
        QVERIFY(reportPageText().contains(u"1978.12"_s));
        setCutOff(QDate(2026, 12, 31));
        QTRY_VERIFY2(reportPageText().contains(after), qPrintable(reportPageText().right(4000)));
        // The report maker must keep the last date confirmed in the box.
        QCOMPARE(window().reports()->cutOff(), QDate(2026, 12, 31));
    }
};

QTEST_MAIN(TestAgeCutOff)
#include "tst_agecutoff.moc"
