// Short fields of a document that hold more than a short field keeps: cut on
// open, in the copy the program works on, and named in a message.

#include "TestDocuments.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/ShortFields.h"
#include "logic/store/DatabaseFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test fixture whose private slots each run as a separate case. Each case builds its own
// document inside a QTemporaryDir, so no case sees another's file.
class TestShortFields : public QObject
{
    Q_OBJECT

private slots:
    // Builds a three-person document with five chosen cells: two over-long short fields in 主表, one
    // over-long cell at editor 61 in 副表, a 500-character long text, and one value of exactly
    // ShortTextLimit. Only the three over-long cells may come back as cuts.
    void overLongShortValuesAreCutAndNamed()
    {
        QTemporaryDir dir;
        // Two million characters, so the elapsed-time bound below catches any cut that scales
        // badly with the size of the value.
        const QString huge = QString(2'000'000, u'长');
        const QString resume = QString(500, u'历');
        const QString exact = QString(FieldMap::ShortTextLimit, u'职');
        // The callback is asked for each (person, editor) cell. Cells not picked out get
        // sampleText, which for editor 0 yields names such as P0-F0 and P2-F0, as the checks below
        // expect.
        const QString path = TestDocuments::makePeople(
            dir.filePath(u"文档.tvx"_s), 3, [&](int person, int editor) -> QString {
                if (person == 1 && editor == 0)
                    return huge;
                if (person == 2 && editor == 3)
                    return QString(300, u'族');
                if (person == 0 && editor == 61)
                    return QString(400, u'名');
                if (person == 0 && editor == 20)
                    return resume;
                if (person == 2 && editor == 17)
                    return exact;
                return TestDocuments::sampleText(person, editor);
            });
        QVERIFY(!path.isEmpty());

        QElapsedTimer clock;
        clock.start();
        QString error;
        // Returns a value that tests false on failure, when it fills error. On success it holds
        // the list of cuts.
        const auto cuts = ShortFields::cutOverLong(path, &error);
        QVERIFY2(cuts, qPrintable(error));
        QVERIFY(clock.elapsed() < 10000);
        // Main-table cuts come in person order with position equal to the person index. The
        // editor-61 cut reports position -1 although it was written for person 0.
        QCOMPARE(cuts->size(), 3);
        QCOMPARE(cuts->at(0).editor, 0);
        QCOMPARE(cuts->at(0).position, 1);
        // The recorded length is the original one, 2,000,000, not the kept ShortTextLimit.
        QCOMPARE(cuts->at(0).length, huge.size());
        QCOMPARE(cuts->at(1).editor, 3);
        QCOMPARE(cuts->at(1).position, 2);
        QCOMPARE(cuts->at(1).name, u"P2-F0"_s);
        QCOMPARE(cuts->at(2).editor, 61);
        QCOMPARE(cuts->at(2).position, -1);
        // Runs before RawFile opens the file, so the raw reads below come after it.
        DatabaseFile::commitAll();

        TestDocuments::RawFile raw(path);
        // row is a zero-based offset in rowid order, so row 1 is the second person. Column and
        // table names are double-quoted because they are non-ASCII identifiers.
        const auto value = [&](const QString &column, const QString &table, int row) {
            return raw
                .value(u"SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1 OFFSET %3"_s
                           .arg(column, table)
                           .arg(row))
                .toString();
        };
        // A cut keeps the leading ShortTextLimit characters of the value.
        QCOMPARE(value(u"姓名"_s, u"主表"_s, 1), huge.left(FieldMap::ShortTextLimit));
        QCOMPARE(value(u"民族"_s, u"主表"_s, 2), QString(FieldMap::ShortTextLimit, u'族'));
        QCOMPARE(value(u"自定义名称1"_s, u"副表"_s, 0), QString(FieldMap::ShortTextLimit, u'名'));
        // Long texts and values within the limit stay as they were.
        QCOMPARE(value(u"简历"_s, u"主表"_s, 0), resume.left(FieldMap::LongPieceLength));
        // A value of exactly ShortTextLimit is not cut, so the limit is inclusive.
        QCOMPARE(value(u"现任职务"_s, u"主表"_s, 2), exact);
        // A neighbouring cell of a cut row keeps its sample text.
        QCOMPARE(value(u"姓名"_s, u"主表"_s, 0), u"P0-F0"_s);

        // Persons are named by one-based ordinal, so position 1 reads 第2人. Fields are quoted, and
        // the original length is given in characters.
        const QString message = ShortFields::message(*cuts);
        QVERIFY2(message.contains(u"第2人"_s) && message.contains(u"“姓名”"_s) &&
                     message.contains(u"第3人“P2-F0”的“民族”（300个字符）"_s),
                 qPrintable(message));
        // Stays short even with the two-million-character value, so the message cannot embed cut
        // values.
        QVERIFY(message.size() < 1000);

        // A second open finds nothing more to cut.
        const auto again = ShortFields::cutOverLong(path);
        // Called without an error pointer. A document already cut yields a present but empty list.
        QVERIFY(again);
        QVERIFY(again->isEmpty());
    }

    // Every exchange item is bounded by its own limit, and named with the
    // person it belongs to.
    void exchangeItemsAreBoundedAndNamed_data()
    {
        // item is an ExchangeItems column id, length is the written size, and kept is the expected
        // size after cutting. kept -1 means no cut is expected.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("kept");
        using namespace ExchangeItems;
        QTest::newRow("identity card number") << int(IdNumber) << 40 << IdNumberLimit;
        QTest::newRow("date the ages were counted at")
            << int(AgesCountedAt) << 500'000 << DateLimit;
        QTest::newRow("family after the sixth") << int(OtherFamily) << TextLimit + 1 << TextLimit;
        // Exactly TextLimit characters is left alone, while TextLimit + 1 in the row above is cut
        // back to TextLimit.
        QTest::newRow("a school at its limit") << int(InServiceDegreeSchool) << TextLimit << -1;
    }

    // Writes the value straight into 主表交换项目 with SQL, bypassing the program, on the row of the
    // second person. The value repeats one character with no apostrophe, so the quoted SQL literal
    // needs no escaping.
    void exchangeItemsAreBoundedAndNamed()
    {
        QFETCH(int, item);
        QFETCH(int, length);
        QFETCH(int, kept);
        QTemporaryDir dir;
        const QString path =
            TestDocuments::makePeople(dir.filePath(u"文档.tvx"_s), 3, [](int person, int editor) {
                return TestDocuments::sampleText(person, editor);
            });
        QVERIFY(!path.isEmpty());
        DatabaseFile::commitAll();
        const QString column = ExchangeItems::name(item);
        const QString value = QString(length, u'项');
        {
            // The scope closes RawFile before cutOverLong opens the same path.
            TestDocuments::RawFile raw(path);
            QVERIFY(raw.exec(
                u"UPDATE 主表交换项目 SET \"%1\" = '%2' WHERE rowid = "
                u"(SELECT rowid FROM 主表 ORDER BY rowid LIMIT 1 OFFSET 1)"_s.arg(column, value)));
        }
        QString error;
        const auto cuts = ShortFields::cutOverLong(path, &error);
        QVERIFY2(cuts, qPrintable(error));
        DatabaseFile::commitAll();
        const QString stored = TestDocuments::RawFile(path)
                                   .value(u"SELECT \"%1\" FROM 主表交换项目 ORDER BY rowid "
                                          u"LIMIT 1 OFFSET 1"_s.arg(column))
                                   .toString();
        // No cut expected, so the list must be empty and the stored text unchanged.
        if (kept < 0) {
            QVERIFY(cuts->isEmpty());
            QCOMPARE(stored, value);
            return;
        }
        QCOMPARE(cuts->size(), 1);
        // The cut is reported under the editor that owns the item, not the item id.
        QCOMPARE(cuts->at(0).editor, FieldMap::editorOfItem(item));
        QCOMPARE(cuts->at(0).position, 1);
        QCOMPARE(cuts->at(0).length, length);
        QCOMPARE(stored, value.left(kept));
        const QString message = ShortFields::message(*cuts);
        // The message names person 2 by ordinal and by the sample name P1-F0. It gives the column,
        // the full length and how many characters were loaded.
        QVERIFY2(message.contains(
                     u"第2人“P1-F0”的“%1”（%2个字符，只载入前%3个）"_s.arg(column).arg(length).arg(
                         kept)),
                 qPrintable(message));
    }

    // What a long field holds beyond its four tables is bounded too, so that
    // the whole text keeps to the long fields' limit.
    void aLongFieldsRestIsBounded()
    {
        QTemporaryDir dir;
        const QString path =
            TestDocuments::makePeople(dir.filePath(u"文档.tvx"_s), 2, [](int person, int editor) {
                return TestDocuments::sampleText(person, editor);
            });
        QVERIFY(!path.isEmpty());
        DatabaseFile::commitAll();
        constexpr int Resume = 20;
        // Editor 20 is the same field used for the résumé text in the first case; restColumn names
        // its overflow column in 主表交换项目.
        const QString column = ExchangeItems::restColumn(Resume);
        // room is how much the rest column may hold so that tables plus rest stay within
        // LongTextLimit. The test writes room + 7 characters.
        const int room = FieldMap::LongTextLimit - FieldMap::LongTableLimit;
        {
            TestDocuments::RawFile raw(path);
            QVERIFY(
                raw.exec(u"UPDATE 主表交换项目 SET \"%1\" = '%2' WHERE rowid = "
                         u"(SELECT MAX(rowid) FROM 主表)"_s.arg(column, QString(room + 7, u'历'))));
        }
        QString error;
        const auto cuts = ShortFields::cutOverLong(path, &error);
        QVERIFY2(cuts, qPrintable(error));
        DatabaseFile::commitAll();
        QCOMPARE(cuts->size(), 1);
        QCOMPARE(cuts->at(0).editor, Resume);
        QCOMPARE(cuts->at(0).position, 1);
        // The reported length is LongTableLimit plus the written room + 7, which is LongTextLimit
        // + 7.
        QCOMPARE(cuts->at(0).length, FieldMap::LongTextLimit + 7);
        // After cutting, the rest holds exactly room characters.
        QCOMPARE(
            TestDocuments::RawFile(path)
                .value(u"SELECT length(\"%1\") FROM 主表交换项目 ORDER BY rowid DESC"_s.arg(column))
                .toInt(),
            room);
    }

    // Cutting is one pass over the persons, however many are cut.
    void manyOverLongPersonsAreCutInOnePass()
    {
        constexpr int Persons = 20'000;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"两万人.tvx"_s);
        // copyBlank supplies a document that already holds one person, so the inserted persons
        // take positions 1 to Persons.
        QVERIFY(TestDocuments::copyBlank(path));
        {
            TestDocuments::RawFile raw(path);
            // The recursive CTE yields x from 0 to Persons − 1, giving 20,000 rows named P0 …
            // P19999. hex(zeroblob(200)) is 400 '0' characters, each replaced by 族, so every 民族 is
            // 400 characters long.
            QVERIFY(raw.exec(
                u"WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                u"INSERT INTO 主表 (姓名, 民族) SELECT 'P' || x, "
                u"replace(hex(zeroblob(200)), '0', '族') FROM n"_s.arg(Persons - 1)));
        }
        QElapsedTimer clock;
        clock.start();
        const auto cuts = ShortFields::cutOverLong(path);
        QVERIFY(cuts);
        // A 10-second bound over 20,000 cuts guards against per-person work that repeats the whole
        // pass.
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(cuts->size(), Persons);
        // After the blank document's own person.
        QCOMPARE(cuts->first().position, 1);
        QCOMPARE(cuts->last().position, Persons);
        QCOMPARE(cuts->last().name, u"P%1"_s.arg(Persons - 1));
        // The reported length is the full 400 characters of the inserted 民族 value.
        QCOMPARE(cuts->last().length, 400);
    }

    void aFileThatIsNoDocumentIsNotTouched()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"不是文档.tvx"_s);
        QFile file(path);
        // Writes plain text that is no SQLite database. The file is closed before cutOverLong
        // opens it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database at all");
        file.close();
        // Fails rather than returning an empty list. Rereading the bytes shows the file was not
        // rewritten.
        QVERIFY(!ShortFields::cutOverLong(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a database at all"));
    }
};

QTEST_GUILESS_MAIN(TestShortFields)
#include "tst_shortfields.moc"
