// Documents from elsewhere: what the program never makes is refused before it
// can run, and connections run with SQLite's defensive settings.

#include "TestDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

class TestDocumentGuard : public QObject
{
    Q_OBJECT

private:
    // One temporary directory serves every test function and row, and it goes away with the test
    // object.
    QTemporaryDir m_dir;

    // Copies the blank document to name and runs each statement on it directly. Any failure gives
    // an empty path, which every caller checks with QVERIFY before going on.
    QString document(const QString &name, const QStringList &statements)
    {
        const QString path = m_dir.filePath(name);
        if (!TestDocuments::copyBlank(path))
            return QString();
        RawFile raw(path);
        for (const QString &sql : statements) {
            if (!raw.exec(sql))
                return QString();
        }
        return path;
    }

private slots:
    // Each row builds a document whose schema holds something the program does not create itself.
    void refusesWhatTheProgramNeverMakes_data()
    {
        QTest::addColumn<QStringList>("statements");
        // On any update of 主表, the long texts of every person go.
        QTest::newRow("trigger wiping the long texts")
            << QStringList{u"INSERT INTO 主表 (姓名) VALUES ('甲')"_s,
                           u"CREATE TRIGGER wipe AFTER UPDATE ON 主表 BEGIN "
                           u"DELETE FROM 副表; DELETE FROM 附表1; DELETE FROM 附表2; END"_s};
        QTest::newRow("view in place of 主表") << QStringList{
            u"ALTER TABLE 主表 RENAME TO 真主表"_s, u"CREATE VIEW 主表 AS SELECT * FROM 真主表"_s};
        QTest::newRow("virtual table")
            << QStringList{u"CREATE VIRTUAL TABLE 索引 USING rtree(id, a, b)"_s};
        // Two persons whose items name one row: the second would show, and
        // save over, the first's.
        const QString twoPersons = u"INSERT INTO 主表 (姓名) VALUES ('甲'), ('乙')"_s;
        const QString items =
            u"CREATE TABLE 主表交换项目 (%1 TEXT, 身份证号 TEXT, 专业技术职务 TEXT, "
            u"全日制教育学位 TEXT, 全日制教育学位毕业院校系及专业 TEXT, 在职教育学历 TEXT, "
            u"在职教育学位 TEXT, 在职教育学历毕业院校系及专业 TEXT, "
            u"在职教育学位毕业院校系及专业 TEXT, 其他家庭成员 TEXT, 填表人 TEXT, "
            u"计算年龄时间 TEXT, 辅助 TEXT)"_s;
        const QString repeated =
            u"INSERT INTO 主表交换项目 (%1, 身份证号) VALUES (1, '甲的'), (1, '甲的')"_s;
        // SQLite takes rowid, OID and _rowid_ as the row number unless a table declares a column
        // with that name. Here the items table declares each name in turn and fills it with two
        // rows holding 1.
        for (const char *column : {"rowid", "OID", "_rowid_"}) {
            const QString name = QString::fromLatin1(column);
            QTest::addRow("exchange items keyed by a column named %s", column)
                << QStringList{twoPersons, u"DROP TABLE IF EXISTS 主表交换项目"_s, items.arg(name),
                               repeated.arg(name)};
        }
        // Declaring a rowid column on 主表 hides the real row number behind that name.
        QTest::newRow("a person table declaring rowid")
            << QStringList{u"ALTER TABLE 主表 ADD COLUMN rowid INTEGER"_s};
        // A WITHOUT ROWID table has no rowid at all.
        QTest::newRow("a table without row numbers")
            << QStringList{u"CREATE TABLE 编外 (k INTEGER PRIMARY KEY, v) WITHOUT ROWID"_s};
    }

    void refusesWhatTheProgramNeverMakes()
    {
        QFETCH(QStringList, statements);
        const QString path = document(u"外来.tvx"_s, statements);
        QVERIFY(!path.isEmpty());
        // The hash is compared at the end, so refusing the document must leave its bytes exactly
        // as they were.
        const QByteArray before = TestDocuments::fileHash(path);

        QString error;
        // Both ways of opening must refuse, and DatabaseFile::open must also fill in an error
        // text.
        QVERIFY(!DatabaseFile::open(path, &error));
        QVERIFY(!error.isEmpty());
        RecordSources sources;
        QVERIFY(!sources.bind(path));
        QCOMPARE(TestDocuments::fileHash(path), before);
    }

    void plainDocumentStillBinds()
    {
        // An ordinary index is not among what gets refused.
        const QString path = document(u"本单位.tvx"_s, {u"CREATE INDEX 按姓名 ON 主表 (姓名)"_s});
        QVERIFY(!path.isEmpty());
        RecordSources sources;
        QVERIFY(sources.bind(path));
    }

    void connectionRunsDefensive()
    {
        // The document is the blank copy with no statements run on it.
        const QString path = document(u"防护.tvx"_s, {});
        QVERIFY(!path.isEmpty());
        auto file = DatabaseFile::open(path);
        QVERIFY(file);
        QSqlQuery query(file->connection());
        QVERIFY(query.exec(u"PRAGMA trusted_schema"_s) && query.next());
        // trusted_schema reads 0 on this connection, so SQLite does not trust what the schema
        // itself names.
        QCOMPARE(query.value(0).toInt(), 0);
        // The defensive flag keeps the schema table out of reach of SQL.
        QVERIFY(query.exec(u"PRAGMA writable_schema=ON"_s));
        QVERIFY(!query.exec(u"UPDATE sqlite_master SET sql = sql"_s));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which the Qt SQL connections need.
QTEST_GUILESS_MAIN(TestDocumentGuard)
#include "tst_documentguard.moc"
