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
    QTemporaryDir m_dir;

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
    }

    void refusesWhatTheProgramNeverMakes()
    {
        QFETCH(QStringList, statements);
        const QString path = document(u"外来.tvx"_s, statements);
        QVERIFY(!path.isEmpty());
        const QByteArray before = TestDocuments::fileHash(path);

        QString error;
        QVERIFY(!DatabaseFile::open(path, &error));
        QVERIFY(!error.isEmpty());
        RecordSources sources;
        QVERIFY(!sources.bind(path));
        QCOMPARE(TestDocuments::fileHash(path), before);
    }

    void plainDocumentStillBinds()
    {
        const QString path = document(u"本单位.tvx"_s, {u"CREATE INDEX 按姓名 ON 主表 (姓名)"_s});
        QVERIFY(!path.isEmpty());
        RecordSources sources;
        QVERIFY(sources.bind(path));
    }

    void connectionRunsDefensive()
    {
        const QString path = document(u"防护.tvx"_s, {});
        QVERIFY(!path.isEmpty());
        auto file = DatabaseFile::open(path);
        QVERIFY(file);
        QSqlQuery query(file->connection());
        QVERIFY(query.exec(u"PRAGMA trusted_schema"_s) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        // The defensive flag keeps the schema table out of reach of SQL.
        QVERIFY(query.exec(u"PRAGMA writable_schema=ON"_s));
        QVERIFY(!query.exec(u"UPDATE sqlite_master SET sql = sql"_s));
    }
};

QTEST_GUILESS_MAIN(TestDocumentGuard)
#include "tst_documentguard.moc"
