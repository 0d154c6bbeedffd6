// The persons ordered by name, dates, sex or the office's list of posts,
// and the person tables rewritten in a new order, kept parallel.

#include "TestDocuments.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/PersonOrder.h"
#include "logic/records/PersonRows.h"
#include "logic/store/DatabaseFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using PersonOrder::Key;

Q_DECLARE_METATYPE(PersonOrder::Key)

namespace {

// Builds persons with only the name set and all other fields left default, in the given order.
QList<PersonOrder::Person> withNames(const QStringList &names)
{
    QList<PersonOrder::Person> persons;
    for (const QString &name : names) {
        PersonOrder::Person person;
        person.name = name;
        persons << person;
    }
    return persons;
}

// Longer than the four person tables keep, so each person's text lies in
// 主表, the three auxiliary tables and the exchange items.
QString longText(int person)
{
    // Person 3 repeats "P3-" up to 600 characters, while person 12's 800 characters are cut to
    // 700.
    return u"P%1-"_s.arg(person).repeated(200).left(700);
}

int longEditor()
{
    // Uses the first editor that FieldMap reports as long.
    return FieldMap::longEditors().first();
}

} // namespace

class TestPersonOrder : public QObject
{
    Q_OBJECT

private slots:
    void namesInPinyinOrder()
    {
        const QList<PersonOrder::Person> persons =
            withNames({u"张伟"_s, u"陈静"_s, u""_s, u"安娜"_s, u"白雪"_s});
        // order returns the original indexes in the new order. 安娜, 白雪, 陈静 and 张伟 come in pinyin
        // order (an, bai, chen, zhang), then the empty name last.
        QCOMPARE(PersonOrder::order(persons, Key::Name, Key::None, {}),
                 (QList<int>{3, 4, 1, 0, 2}));
    }

    void datesWithUnreadableLast()
    {
        QList<PersonOrder::Person> persons;
        for (const QString &date : {u"1980.05"_s, u""_s, u"1975-03-02"_s, u"不详"_s,
                                    u"1979年12月"_s, u"1975.03"_s, u"197601"_s}) {
            PersonOrder::Person person;
            person.birthDate = date;
            person.workStart = date;
            persons << person;
        }
        // A month alone sorts before a full date in that month, so 1975.03 comes before
        // 1975-03-02. The empty and the unreadable dates go last and keep their input order.
        const QList<int> expected = {5, 2, 6, 4, 0, 1, 3};
        QCOMPARE(PersonOrder::order(persons, Key::BirthDate, Key::None, {}), expected);
        QCOMPARE(PersonOrder::order(persons, Key::WorkStart, Key::None, {}), expected);
    }

    void ranksFromTheListOfPosts_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<int>("rank");
        const QStringList posts = {u"书记"_s, u"县长"_s, u"副书记"_s, u"副县长"_s};
        QTest::newRow("exact") << u"县长"_s << 1;
        // An entry contained in the post gives that entry's index, and among contained entries the
        // longest wins. An exact match beats any contained one, which matters because 副县长 also
        // contains 县长.
        QTest::newRow("contained") << u"县委书记"_s << 0;
        QTest::newRow("the longer entry wins") << u"县委副书记"_s << 2;
        QTest::newRow("exact before contained") << u"副县长"_s << 3;
        // Blanks are trimmed. A post that matches no entry, or an empty post, gives no rank.
        QTest::newRow("blanks around") << u" 县长 "_s << 1;
        QTest::newRow("unknown") << u"局长"_s << -1;
        QTest::newRow("empty") << u""_s << -1;
    }

    void ranksFromTheListOfPosts()
    {
        QFETCH(QString, post);
        QFETCH(int, rank);
        const QStringList posts = {u"书记"_s, u"县长"_s, u"副书记"_s, u"副县长"_s};
        QCOMPARE(PersonOrder::rankOf(post, posts).value_or(-1), rank);
    }

    void rankOrderKeepsUnknownPostsLastInTheirOrder()
    {
        QList<PersonOrder::Person> persons;
        for (const QString &post : {u"副县长"_s, u"局长"_s, u"县委书记"_s, u""_s, u"县委副书记"_s,
                                    u"县长"_s, u"科员"_s}) {
            PersonOrder::Person person;
            person.post = post;
            persons << person;
        }
        const QStringList posts =
            PersonOrder::postsFromText(u"书记\r\n 县长 \n\n副书记\n副县长\n"_s);
        QCOMPARE(posts, (QStringList{u"书记"_s, u"县长"_s, u"副书记"_s, u"副县长"_s}));
        // Known ranks come first in rank order. Unknown and empty posts follow in the order they
        // were given.
        QCOMPARE(PersonOrder::order(persons, Key::Rank, Key::None, posts),
                 (QList<int>{2, 5, 4, 0, 1, 3, 6}));
    }

    void secondKeyOrdersTheEqual()
    {
        const QStringList names = {u"张伟"_s, u"白雪"_s, u"陈静"_s, u"安娜"_s, u"白冰"_s};
        const QStringList sexes = {u"女"_s, u""_s, u"男"_s, u"女"_s, u"男"_s};
        QList<PersonOrder::Person> persons = withNames(names);
        for (qsizetype k = 0; k < persons.size(); ++k)
            persons[k].sex = sexes[k];
        // Sex puts 男 before 女 and the empty one last, and Name then orders each sex. With
        // Key::None, equal persons keep their input order.
        QCOMPARE(PersonOrder::order(persons, Key::Sex, Key::Name, {}), (QList<int>{4, 2, 3, 0, 1}));
        QCOMPARE(PersonOrder::order(persons, Key::Sex, Key::None, {}), (QList<int>{2, 4, 0, 3, 1}));
    }

    void movedTakesOnePerson()
    {
        // moved(count, from, to) lists old indexes by new position after the person at from goes
        // to to; moving 1 to 0 swaps the first two.
        QCOMPARE(PersonRows::moved(4, 1, 0), (QList<int>{1, 0, 2, 3}));
        QCOMPARE(PersonRows::moved(4, 2, 3), (QList<int>{0, 1, 3, 2}));
        // A target equal to the count leaves the order unchanged.
        QCOMPARE(PersonRows::moved(4, 3, 4), (QList<int>{0, 1, 2, 3}));
    }

    // Whatever the rows' numbers, each person's five rows move together.
    void reorderKeepsTheTablesParallel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("change");
        QTest::newRow("one person") << 1 << QString();
        QTest::newRow("two persons") << 2 << QString();
        QTest::newRow("many persons") << 9 << QString();
        QTest::newRow("after deletes") << 8 << u"delete"_s;
        QTest::newRow("rows numbered apart") << 6 << u"renumber"_s;
    }

    void reorderKeepsTheTablesParallel()
    {
        QFETCH(int, count);
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"d.tvx"_s);
        QVERIFY(!TestDocuments::makePeople(path, count, [](int person, int editor) {
                     if (editor == 0)
                         return u"P%1"_s.arg(person);
                     return editor == longEditor() ? longText(person) : QString();
                 }).isEmpty());
        QStringList names;
        {
            TestDocuments::RawFile raw(path);
            // Gives each exchange row "ID" plus the 主表 name with the same rowid, so the exchange
            // table's text can be traced per person.
            QVERIFY(raw.exec(u"UPDATE 主表交换项目 SET 身份证号 = 'ID' || "
                             "(SELECT 姓名 FROM 主表 WHERE 主表.rowid = 主表交换项目.rowid)"_s));
            if (change == u"delete"_s) {
                // The second and the fifth person go, row by row in each table.
                for (const int position : {4, 1}) {
                    // The exchange row goes first because its subquery finds the rowid through 主表,
                    // which must still hold that row.
                    QVERIFY(raw.exec(u"DELETE FROM 主表交换项目 WHERE rowid = (SELECT rowid FROM "
                                     "主表 ORDER BY rowid LIMIT 1 OFFSET %1)"_s.arg(position)));
                    for (const QString &table :
                         {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s}) {
                        QVERIFY(raw.exec(u"DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 "
                                         "ORDER BY rowid LIMIT 1 OFFSET %2)"_s.arg(table)
                                             .arg(position)));
                    }
                }
            }
            if (change == u"renumber"_s) {
                // Changes the numbers in two auxiliary tables, so the numbers no longer agree
                // across the tables.
                QVERIFY(raw.exec(u"UPDATE 主表辅助1 SET 编号 = 编号 + 100"_s));
                QVERIFY(raw.exec(u"UPDATE 主表辅助3 SET 编号 = 编号 * 7"_s));
            }
        }
        QList<int> before;
        {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            for (int k = 0; k <= sources.lastPosition(); ++k) {
                sources.goTo(k);
                // Takes each position's person number from its "P<n>" name, skipping the P.
                before << sources.fieldText(0).mid(1).toInt();
            }
            sources.detachAll();
        }
        const int persons = int(before.size());

        // Each person one place up, the first last: no order is its own reverse.
        QList<int> newOrder(persons);
        for (int k = 0; k < persons; ++k)
            newOrder[k] = (k + 1) % persons;
        {
            const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path);
            QVERIFY(file);
            QString error;
            QVERIFY2(PersonRows::reorder(*file, newOrder, &error), qPrintable(error));
            // The change is committed before the scope closes the file, and only then are the
            // sources bound again to read it.
            QVERIFY(file->commit());
        }

        RecordSources sources;
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.lastPosition() + 1, persons);
        for (int k = 0; k < persons; ++k) {
            sources.goTo(k);
            // Position k must now show the person who stood at newOrder[k]. This is checked in 主表,
            // in the long editor's text and in the exchange item.
            const int person = before[newOrder[k]];
            QCOMPARE(sources.fieldText(0), u"P%1"_s.arg(person));
            QCOMPARE(sources.fieldText(longEditor()), longText(person));
            QCOMPARE(sources.itemText(ExchangeItems::IdNumber), u"IDP%1"_s.arg(person));
        }
    }

    void reorderRefusesWhatIsNoOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"d.tvx"_s);
        QVERIFY(!TestDocuments::makePeople(path, 3, [](int person, int editor) {
                     return editor == 0 ? u"P%1"_s.arg(person) : QString();
                 }).isEmpty());
        const QByteArray hash = TestDocuments::fileHash(path);
        {
            const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path);
            QVERIFY(file);
            QString error;
            // A duplicate index is refused with an error text, and so is an order shorter than the
            // three persons.
            QVERIFY(!PersonRows::reorder(*file, {0, 0, 1}, &error));
            QVERIFY(!error.isEmpty());
            QVERIFY(!PersonRows::reorder(*file, {0, 1}, &error));
        }
        // The unchanged hash shows that neither refused call wrote to the file.
        QCOMPARE(TestDocuments::fileHash(path), hash);
    }
};

QTEST_MAIN(TestPersonOrder)
#include "tst_personorder.moc"
