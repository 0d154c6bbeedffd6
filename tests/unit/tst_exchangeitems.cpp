// The exchange items' table stays in step with the persons: whatever adds,
// deletes or copies persons, row k of it belongs to person k.

#include "TestDocuments.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Filters.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

namespace {

// Number of persons in every document that makeDocument builds.
const int People = 4;

// Person k's name: the sample text of field 0, which makeDocument writes as the name.
QString nameOf(int person)
{
    return TestDocuments::sampleText(person, 0);
}

// What a person's identity card number must be: persons whose name starts
// with 无 never had one.
QString expectedId(const QString &name)
{
    // For example 无项新人 expects an empty number, while 新人 expects ID-新人.
    return name.startsWith(u'无') ? QString() : u"ID-"_s + name;
}

// Quoted name of the table holding the exchange items, ready for raw SQL.
const QString Table = u"\"主表交换项目\""_s;

} // namespace

class TestExchangeItems : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A document of People persons, each with an identity card number and a
    // 填表人 of their own.
    QString makeDocument(const QString &name)
    {
        // The callback fills field 0 (editor 0) with the person's name and leaves every other
        // field empty.
        const QString path =
            TestDocuments::makePeople(m_dir.filePath(name), People, [](int person, int editor) {
                return editor == 0 ? nameOf(person) : QString();
            });
        // An empty path is the failure signal; every caller checks it with isEmpty.
        if (path.isEmpty())
            return path;
        RecordSources sources;
        if (!sources.bind(path))
            return QString();
        for (int n = 0; n < People; ++n) {
            sources.goTo(n);
            sources.setItemText(ExchangeItems::IdNumber, expectedId(nameOf(n)));
            sources.setItemText(ExchangeItems::FormFiller, u"填表人"_s + nameOf(n));
        }
        // The edits to all persons are saved by one updateAll after the loop, with the first
        // person current.
        sources.goTo(0);
        if (!sources.updateAll())
            return QString();
        sources.detachAll();
        return path;
    }

    // Every person of the document at path, in order, with their items.
    static QStringList persons(const QString &path)
    {
        QStringList found;
        RecordSources sources;
        // A single unbound entry makes the caller's comparison fail visibly.
        if (!sources.bind(path))
            return {u"unbound"_s};
        // lastPosition is the index of the last person, so the loop includes it.
        for (int n = 0; n <= sources.lastPosition(); ++n) {
            sources.goTo(n);
            const QString name = sources.fieldText(0);
            found << name;
            // A mismatch adds an extra entry after the name, so one comparison against a list of
            // names checks order and items at once.
            if (sources.itemText(ExchangeItems::IdNumber) != expectedId(name))
                found << u"wrong id %1"_s.arg(sources.itemText(ExchangeItems::IdNumber));
            const QString filler = sources.itemText(ExchangeItems::FormFiller);
            // An empty filler passes, since persons added by the tests get none.
            if (!filler.isEmpty() && filler != u"填表人"_s + name)
                found << u"wrong filler %1"_s.arg(filler);
        }
        sources.detachAll();
        return found;
    }

    static void addPerson(RecordSources &sources, const QString &name, bool withItems)
    {
        // addNew runs on every record set, so the main table and each table beside it gain a row
        // together.
        sources.moveAll([](RecordSet &set) { QVERIFY(set.addNew()); });
        sources.setMarker(u"p"_s);
        sources.setFieldText(0, name);
        // Without items the new row keeps an empty identity number, matching names that start with
        // 无.
        if (withItems)
            sources.setItemText(ExchangeItems::IdNumber, expectedId(name));
        QVERIFY(sources.updateAll());
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each operation is paired with the names expected afterwards, in order; after every one the
    // item table must also have exactly one row per person.
    void itemsStayInStep_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        const QString p0 = nameOf(0), p1 = nameOf(1), p2 = nameOf(2), p3 = nameOf(3);
        QTest::newRow("bound as it is") << u"none"_s << QStringList{p0, p1, p2, p3};
        QTest::newRow("add") << u"add"_s << QStringList{p0, p1, p2, p3, u"新人"_s};
        QTest::newRow("add without items")
            << u"add empty"_s << QStringList{p0, p1, p2, p3, u"无项新人"_s};
        QTest::newRow("delete the first") << u"delete 0"_s << QStringList{p1, p2, p3};
        QTest::newRow("delete one inside") << u"delete 2"_s << QStringList{p0, p1, p3};
        QTest::newRow("delete the last") << u"delete 3"_s << QStringList{p0, p1, p2};
        QTest::newRow("delete, then add")
            << u"delete 3, add"_s << QStringList{p0, p1, p2, u"新人"_s};
        QTest::newRow("drop an empty new person") << u"drop"_s << QStringList{p0, p1, p2, p3};
        QTest::newRow("filter narrowing") << u"narrow"_s << QStringList{p0, p3};
        QTest::newRow("import") << u"import"_s << QStringList{p0, p1, p2, p3, u"无项导入"_s};
        QTest::newRow("copy (save, rescue, temporary copy)")
            << u"copy"_s << QStringList{p0, p1, p2, p3};
        QTest::newRow("an older program added a person")
            << u"older add"_s << QStringList{p0, p1, p2, p3, u"无项旧程序"_s};
        QTest::newRow("an older program deleted a person")
            << u"older delete"_s << QStringList{p0, p2, p3};
    }
    void itemsStayInStep()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        QString path = makeDocument(u"文档.tvx"_s);
        QVERIFY(!path.isEmpty());

        if (operation.startsWith(u"delete"_s)) {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            // The index is the second word with any comma removed: delete 3, add gives 3.
            sources.goTo(operation.section(u' ', 1, 1).remove(u',').toInt());
            // remove runs on every record set, so no table keeps the deleted person's row.
            sources.moveAll([](RecordSet &set) { QVERIFY(set.remove()); });
            if (operation.endsWith(u"add"_s))
                addPerson(sources, u"新人"_s, true);
            // In delete 3, add this runs after addPerson has already called updateAll.
            QVERIFY(sources.updateAll());
            sources.detachAll();
        } else if (operation.startsWith(u"add"_s)) {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            // Only the plain add row gives the new person items; add empty names them 无项新人.
            const bool withItems = operation == u"add"_s;
            addPerson(sources, withItems ? u"新人"_s : u"无项新人"_s, withItems);
            sources.detachAll();
        } else if (operation == u"drop"_s) {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            // A new person gets a row in every set and is never named; requery before the save
            // must leave the four persons unchanged.
            sources.moveAll([](RecordSet &set) { QVERIFY(set.addNew()); });
            sources.setMarker(u"p"_s);
            sources.moveAll([](RecordSet &set) { QVERIFY(set.requery()); });
            QVERIFY(sources.updateAll());
            sources.detachAll();
        } else if (operation == u"narrow"_s) {
            // Keeps persons 0 and 3 by their name field, so two deletions are expected.
            const Filters::Outcome outcome = Filters::narrow(path, [&](const Filters::Fields &f) {
                return f[0] == nameOf(0) || f[0] == nameOf(3);
            });
            QVERIFY(outcome.ok);
            QCOMPARE(outcome.deleted, 2);
        } else if (operation == u"import"_s) {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            ExchangeMap::Person person;
            // Only the name text is set, and its 无 prefix makes persons() expect no identity
            // number.
            person.texts[0] = u"无项导入"_s;
            QString error;
            QVERIFY2(ExchangeStore::appendPerson(sources, person, {}, false, &error),
                     qPrintable(error));
            sources.detachAll();
        } else if (operation == u"copy"_s) {
            const QString copy = m_dir.filePath(u"副本.tvx"_s);
            // The checks below then read the copy rather than the first file.
            QVERIFY(DocumentFiles::replaceWithCopy(path, copy));
            path = copy;
        } else if (operation == u"older add"_s) {
            // Raw SQL adds a person to the main table and its three companion tables but not to
            // the item table; the final count still expects one item row per person.
            RawFile raw(path);
            QVERIFY(raw.exec(u"INSERT INTO \"主表\" (\"姓名\") VALUES ('无项旧程序')"_s));
            for (int k = 1; k <= 3; ++k)
                QVERIFY(raw.exec(u"INSERT INTO \"主表辅助%1\" (\"辅助\") VALUES ('P')"_s.arg(k)));
        } else if (operation == u"older delete"_s) {
            RawFile raw(path);
            for (const QString &table :
                 {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s}) {
                // Removes the second row by rowid (OFFSET 1) from each table except the item
                // table, so person 1 disappears while the item table still holds person 1's items.
                QVERIFY(raw.exec(
                    u"DELETE FROM \"%1\" WHERE rowid = "
                    u"(SELECT rowid FROM \"%1\" ORDER BY rowid LIMIT 1 OFFSET 1)"_s.arg(table)));
            }
        }

        // Both the items of each person and the row count of the item table must match the
        // persons.
        QCOMPARE(persons(path), expected);
        RawFile raw(path);
        QCOMPARE(raw.value(u"SELECT count(*) FROM %1"_s.arg(Table)).toInt(), expected.size());
    }

    // Without the item table, binding shows empty items for every person; saving one item must
    // create the table with a row per person.
    void documentWithoutTheTableGetsEmptyItems()
    {
        const QString path = makeDocument(u"旧文档.tvx"_s);
        QVERIFY(!path.isEmpty());
        QVERIFY(RawFile(path).exec(u"DROP TABLE %1"_s.arg(Table)));
        // Hashed after the drop, so the later comparison sees only what the save changed.
        const QByteArray before = TestDocuments::fileHash(path);

        RecordSources sources;
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.lastPosition(), People - 1);
        for (int n = 0; n < People; ++n) {
            sources.goTo(n);
            QCOMPARE(sources.fieldText(0), nameOf(n));
            for (int k = 0; k < ExchangeItems::ItemCount; ++k)
                QCOMPARE(sources.itemText(k), QString());
        }
        // The items can be filled in, and stay with their person.
        sources.goTo(2);
        sources.setItemText(ExchangeItems::IdNumber, u"110"_s);
        QVERIFY(sources.updateAll());
        sources.detachAll();
        QVERIFY(TestDocuments::fileHash(path) != before);
        RawFile raw(path);
        QCOMPARE(raw.value(u"SELECT count(*) FROM %1"_s.arg(Table)).toInt(), People);
        // Joining on rowid checks that the item saved for person 2 sits in the row sharing that
        // person's rowid.
        QCOMPARE(raw.value(u"SELECT x.\"身份证号\" FROM %1 x JOIN \"主表\" m ON m.rowid = x.rowid "
                           u"WHERE m.\"姓名\" = '%2'"_s.arg(Table, nameOf(2)))
                     .toString(),
                 u"110"_s);
        // The other tables are as they were.
        QCOMPARE(raw.value(u"SELECT count(*) FROM \"主表辅助1\""_s).toInt(), People);
    }

    // Binding and saving with no edits must leave a document that already has the item table byte
    // for byte as it was.
    void documentWithTheTableIsNotWritten()
    {
        const QString path = makeDocument(u"新文档.tvx"_s);
        QVERIFY(!path.isEmpty());
        const QByteArray before = TestDocuments::fileHash(path);
        RecordSources sources;
        QVERIFY(sources.bind(path));
        QVERIFY(sources.updateAll());
        sources.detachAll();
        QCOMPARE(TestDocuments::fileHash(path), before);
    }
};

QTEST_GUILESS_MAIN(TestExchangeItems)
#include "tst_exchangeitems.moc"
