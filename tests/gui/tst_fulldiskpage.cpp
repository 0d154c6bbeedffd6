// The report page on a full disk: generating a report that cannot be
// written says so in the balloon and leaves the page written before whole.

#include "FullDisk.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/widgets/FlatButton.h"
#include "logic/base/AppDir.h"
#include "logic/records/RecordSources.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Each test starts its own session in init and ends it in cleanup, while the program settings
// under m_config are set up once for the whole run.
class TestFullDiskPage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    // An unreadable or missing page reads as an empty array, so the comparison after the failed
    // write still runs instead of the read failing on its own.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void aFullDiskKeepsThePreviousPage()
    {
        // The application folder on a small disk of its own.
        FullDisk disk(8192);
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        // The application folder is pointed at the small disk before seeding it, so the report
        // page is written where disk.fill() can leave no room.
        qputenv("ZANTHE_APPDIR", disk.folder().toUtf8());
        QVERIFY(AppDir::seed());
        const QString file = m_session.path(u"页面.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(file));
        {
            RecordSources sources;
            QVERIFY(sources.bind(file));
            sources.setFieldText(0, u"欧阳明远"_s);
            sources.updateAll();
            sources.detachAll();
        }
        MainWindow &window = m_session.started(file);
        auto *button = window.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.viewShown(1));
        const QString page = disk.path(u"报表.htm"_s);
        const QByteArray before = contents(page);
        // More than 100 bytes proves a real page was written first, so the later equality shows
        // the old page survived rather than two empty reads matching.
        QVERIFY(before.size() > 100);

        // Only now is the disk filled: the page from the view switch above already exists, and
        // MakeRecordTable must fail to replace it.
        QVERIFY(disk.fill());
        window.reports()->MakeRecordTable();
        QCOMPARE(m_session.balloon(),
                 u"错误，报表页面无法写入！请检查磁盘是否已满。显示的仍是原来的报表。"_s);
        QCOMPARE(contents(page), before);
        m_session.end();
    }
};

QTEST_MAIN(TestFullDiskPage)
#include "tst_fulldiskpage.moc"
