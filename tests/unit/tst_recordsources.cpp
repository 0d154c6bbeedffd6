// The five data sources of a document with the field buffers of the field
// map, on copies of the blank document the build makes.

#include "TestDocuments.h"
#include "logic/records/DocumentSchema.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

// Each test works on a fresh copy of the blank document at one path inside a temporary folder kept
// for the whole run.
class TestRecordSources : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    // A failed check here ends only this helper; the failure is still recorded for the test.
    void freshDocument()
    {
        m_path = m_dir.filePath(u"文档.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(m_path));
    }

    // A document of count persons: person n (1-based) holds sampleText(n, i),
    // long fields padded past the first piece so every table carries text.
    static QString personText(int person, int editor)
    {
        const QString text = TestDocuments::sampleText(person, editor);
        return FieldMap::isLong(editor) ? text + QString(300, u'长') + text : text;
    }

    // Person 1 is written into the blank's single row and persons 2 to count are added; after
    // updateAll stores everything, binding again reads from the file with every table on the first
    // person.
    void fillDocument(RecordSources &sources, int count)
    {
        QVERIFY(sources.bind(m_path));
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            // Custom-name fields are shared by all persons, so they get no per-person text.
            if (!FieldMap::isCustomName(i))
                sources.setFieldText(i, personText(1, i));
        }
        for (int n = 2; n <= count; ++n)
            QVERIFY(TestDocuments::addPerson(sources, [n](int i) { return personText(n, i); }));
        QVERIFY(sources.updateAll());
        QVERIFY(sources.bind(m_path));
    }

    // Every person table must move by the same steps to stay on one person.
    static void moveAll(RecordSources &sources, int steps)
    {
        for (DataSource *source : sources.personSources())
            QVERIFY(source->Recordset().move(steps));
    }

    static void verifyPerson(const RecordSources &sources, int person)
    {
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (!FieldMap::isCustomName(i))
                QCOMPARE(sources.fieldText(i), personText(person, i));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo::exists(TestDocuments::blankDocument()),
                 qPrintable(TestDocuments::blankDocument()));
    }

    // count(*) must be 1 for each of the five tables, and a count over each field DocumentSchema
    // lists gives an invalid value when the column is missing.
    void blankDocumentHasOneRowInEveryTable()
    {
        RawFile raw(TestDocuments::blankDocument());
        for (const QString &table :
             {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s, u"副表"_s}) {
            QCOMPARE(raw.value(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(), 1);
            for (const QString &field : DocumentSchema::fieldsOf(table)) {
                QVERIFY2(
                    raw.value(u"SELECT count(\"%1\") FROM \"%2\""_s.arg(field, table)).isValid(),
                    qPrintable(table + u'.' + field));
            }
        }
    }

    void bindsBlankDocument()
    {
        freshDocument();
        // The hash before binding shows that binding and detaching leave the file as it was.
        const QByteArray before = TestDocuments::fileHash(m_path);
        RecordSources sources;
        QVERIFY(sources.bind(m_path));
        // The last position is zero-based: one row gives 0, ten persons give 9.
        QCOMPARE(sources.lastPosition(), 0);
        for (DataSource *source : sources.personSources())
            QCOMPARE(source->Recordset().absolutePosition(), 0);
        for (int i = 0; i < FieldMap::EditorCount; ++i)
            QCOMPARE(sources.fieldText(i), QString());
        QVERIFY(sources.photo().isEmpty());
        sources.detachAll();
        // Binding and detaching alone write nothing.
        QCOMPARE(TestDocuments::fileHash(m_path), before);
    }

    void personTablesStayInStep()
    {
        freshDocument();
        RecordSources sources;
        fillDocument(sources, 10);
        QCOMPARE(sources.lastPosition(), 9);
        verifyPerson(sources, 1);
        for (int n = 2; n <= 10; ++n) {
            moveAll(sources, 1);
            verifyPerson(sources, n);
        }
        // From position 9, person 10, six steps back lands on person 4.
        moveAll(sources, -6);
        verifyPerson(sources, 4);
    }

    void deletingAPersonKeepsTheOthersLongTexts()
    {
        freshDocument();
        RecordSources sources;
        fillDocument(sources, 6);
        // Stands on person 3; the bookmark is taken on person 2 and the cursor goes back to 3.
        moveAll(sources, 2);
        const RecordBookmark before = [&] {
            moveAll(sources, -1);
            const RecordBookmark mark = sources.bookmark();
            moveAll(sources, 1);
            return mark;
        }();
        // Person 3 is removed from every person table, then every table returns to person 2 by the
        // bookmark.
        for (DataSource *source : sources.personSources())
            QVERIFY(source->Recordset().remove());
        for (DataSource *source : sources.personSources())
            QVERIFY(source->Recordset().setBookmark(before));
        verifyPerson(sources, 2);

        // Binding again reads from the file: five persons remain, in order 1, 2, 4, 5, 6, with
        // their long texts whole.
        QVERIFY(sources.bind(m_path));
        QCOMPARE(sources.lastPosition(), 4);
        const QList<int> remaining{1, 2, 4, 5, 6};
        for (int k = 0; k < remaining.size(); ++k) {
            if (k > 0)
                moveAll(sources, 1);
            verifyPerson(sources, remaining[k]);
        }
    }

    // A long text is split into pieces of at most 127 characters over the four tables: 128 gives
    // 127 and 1, 382 is three full pieces and 1, 508 fills all four.
    void longTextPiecesOnDisk_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("127") << 127 << QList<int>{127, 0, 0, 0};
        QTest::newRow("128") << 128 << QList<int>{127, 1, 0, 0};
        QTest::newRow("382") << 382 << QList<int>{127, 127, 127, 1};
        QTest::newRow("508") << 508 << QList<int>{127, 127, 127, 127};
        // 600 still shows four full pieces yet reads back whole below, so the part past 508 is
        // kept outside these four columns.
        QTest::newRow("600") << 600 << QList<int>{127, 127, 127, 127};
    }
    void longTextPiecesOnDisk()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, pieces);
        freshDocument();
        QString text;
        // The text is built from a repeated line with CR LF, so line breaks count in the length
        // and must survive the split.
        while (text.size() < length)
            text += u"简历第一行\r\n"_s;
        text.truncate(length);
        {
            RecordSources sources;
            QVERIFY(sources.bind(m_path));
            // Field 20 is a long field; its pieces are checked in the column queried below.
            QVERIFY(sources.setFieldText(20, text));
            QVERIFY(sources.updateAll());
            sources.detachAll();
        }
        RawFile raw(m_path);
        const QString tables[4] = {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(raw.value(u"SELECT length(\"简历\") FROM \"%1\""_s.arg(tables[k])).toInt(),
                     pieces[k]);
        }
        RecordSources again;
        QVERIFY(again.bind(m_path));
        QCOMPARE(again.fieldText(20), text);
    }

    // Field 63 is a custom name: set on person 2 it is seen on person 3, and storing it adds no
    // row to the custom table.
    void customNamesAreSharedByEveryPerson()
    {
        freshDocument();
        RecordSources sources;
        fillDocument(sources, 3);
        moveAll(sources, 1);
        QVERIFY(sources.setFieldText(63, u"特长爱好"_s));
        moveAll(sources, 1);
        QCOMPARE(sources.fieldText(63), u"特长爱好"_s);
        QVERIFY(sources.updateAll());
        QCOMPARE(RawFile(m_path).value(u"SELECT count(*) FROM \"副表\""_s).toInt(), 1);
    }

    void newPersonGetsARowInEveryPersonTable()
    {
        freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(m_path));
        // Each person table gets a new row before anything is set.
        for (DataSource *source : sources.personSources())
            QVERIFY(source->Recordset().addNew());
        // Only a short field and the marker: the auxiliary rows are stored
        // because the marker was written.
        QVERIFY(sources.setMarker(u"p"_s));
        QVERIFY(sources.setFieldText(0, u"张三"_s));
        // Moving off the new row stores it without updateAll.
        moveAll(sources, -1);
        DatabaseFile::commitAll();
        RawFile raw(m_path);
        for (const QString &table : {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(raw.value(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(), 2);
        // The newest row of the last auxiliary table holds the marker.
        QCOMPARE(raw.value(u"SELECT \"辅助\" FROM \"主表辅助3\" ORDER BY rowid DESC"_s).toString(),
                 u"p"_s);
    }

    void photoFollowsItsPerson()
    {
        freshDocument();
        RecordSources sources;
        fillDocument(sources, 3);
        moveAll(sources, 1);
        // 5000 bytes that are no real picture; setPhoto keeps them as given.
        const QByteArray picture(5000, '\xff');
        QVERIFY(sources.setPhoto(picture));
        moveAll(sources, 1);
        // Person 3 has no photo of its own.
        QVERIFY(sources.photo().isEmpty());
        moveAll(sources, -1);
        QCOMPARE(sources.photo(), picture);
        QVERIFY(sources.setPhoto(QByteArray()));
        QVERIFY(sources.updateAll());
        // count skips NULL, so an emptied photo is stored as NULL rather than an empty value.
        QVERIFY(RawFile(m_path).value(u"SELECT count(\"照片\") FROM \"主表\""_s).toInt() == 0);
    }

    // Detaching lets go of the file even when the row being edited cannot
    // be stored, and says so; binding again afterwards works.
    void failedDetachStillClosesAndBindsAgain()
    {
        freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(m_path));
        QSignalSpy errors(&sources, &RecordSources::dataError);
        {
            // Another connection holds an exclusive lock, so storing the edited row must fail.
            RawFile other(m_path);
            QVERIFY(other.exec(u"BEGIN EXCLUSIVE"_s));
            QVERIFY(sources.setFieldText(0, u"存不进去"_s));
            // detachAll returns false and raises dataError, yet every data source is closed and
            // DatabaseFile::find no longer knows the path.
            QVERIFY(!sources.detachAll());
            QVERIFY(!errors.isEmpty());
            for (const DataSource *source : sources.findChildren<DataSource *>())
                QVERIFY(!source->Recordset().isOpen());
            QVERIFY(!DatabaseFile::find(m_path));
        }
        // The lock ends with the block; the unstored edit is lost, so the field reads empty after
        // binding again.
        QVERIFY(sources.bind(m_path));
        QCOMPARE(sources.fieldText(0), QString());
        QVERIFY(sources.setFieldText(0, u"这次存进去"_s));
        QVERIFY(sources.updateAll());
        QCOMPARE(RawFile(m_path).value(u"SELECT \"姓名\" FROM \"主表\""_s).toString(),
                 u"这次存进去"_s);
    }

    // One set of sources keeps the file open while it is replaced at the
    // same path; another binding the path sees the new file.
    void bindingAfterTheFileWasReplaced()
    {
        freshDocument();
        // Marks the old file so the two files can be told apart.
        RawFile(m_path).exec(u"UPDATE \"主表\" SET \"姓名\" = '旧文件'"_s);
        RecordSources holder;
        QVERIFY(holder.bind(m_path));
        const QString replacement = m_dir.filePath(u"替换.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(replacement));
        RawFile(replacement).exec(u"UPDATE \"主表\" SET \"姓名\" = '新文件'"_s);
        // The old file is removed while holder still has it open, and the copy takes its path.
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QFile::rename(replacement, m_path));

        RecordSources sources;
        QVERIFY(sources.bind(m_path));
        // A new binding opens the file now at the path, not the one holder keeps.
        QCOMPARE(sources.fieldText(0), u"新文件"_s);
        QVERIFY(sources.setFieldText(0, u"写进新文件"_s));
        QVERIFY(sources.updateAll());
        QCOMPARE(RawFile(m_path).value(u"SELECT \"姓名\" FROM \"主表\""_s).toString(),
                 u"写进新文件"_s);
        // holder still reads the old file.
        QCOMPARE(holder.fieldText(0), u"旧文件"_s);
    }

    // Each row names one way to spoil the copy before binding: write text over it, cut it in half,
    // run an SQL change, or remove it.
    void badDocumentsFailToBind_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << u"text"_s;
        QTest::newRow("truncated") << u"truncate"_s;
        QTest::newRow("missing table") << u"DROP TABLE \"主表辅助2\""_s;
        QTest::newRow("missing field") << u"ALTER TABLE \"主表\" DROP COLUMN \"籍贯\""_s;
        QTest::newRow("missing long piece") << u"ALTER TABLE \"主表辅助3\" DROP COLUMN \"简历\""_s;
        QTest::newRow("missing marker") << u"ALTER TABLE \"主表辅助1\" DROP COLUMN \"辅助\""_s;
        QTest::newRow("no person") << u"DELETE FROM \"主表\""_s;
        QTest::newRow("no custom row") << u"DELETE FROM \"副表\""_s;
        QTest::newRow("missing file") << u"remove"_s;
    }
    void badDocumentsFailToBind()
    {
        QFETCH(QString, damage);
        freshDocument();
        if (damage == u"text"_s) {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Bytes that form no database.
            file.write("MarquellTavrin?");
        } else if (damage == u"truncate"_s) {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Half the file is cut off.
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == u"remove"_s) {
            QFile::remove(m_path);
        } else {
            QVERIFY(RawFile(m_path).exec(damage));
        }
        // The hash taken before binding shows a refused bind writes nothing.
        const QByteArray before = TestDocuments::fileHash(m_path);

        RecordSources sources;
        QSignalSpy errors(&sources, &RecordSources::dataError);
        QVERIFY(!sources.bind(m_path));
        // Unbound sources report -1 as last position.
        QCOMPARE(sources.lastPosition(), -1);
        for (const DataSource *source : sources.findChildren<DataSource *>())
            QVERIFY(!source->Recordset().isOpen());
        // Setting a field fails while nothing is bound.
        QVERIFY(!sources.setFieldText(0, u"x"_s));
        QCOMPARE(TestDocuments::fileHash(m_path), before);
        // A refused bind does not create a missing file.
        QCOMPARE(QFileInfo::exists(m_path), damage != u"remove"_s);
        // A file the sources cannot open also raises the data error event.
        const QByteArray tag = QTest::currentDataTag();
        // The two empty-table rows are left out of the signal check; for them only the refusal is
        // required.
        if (tag != "no person" && tag != "no custom row")
            QVERIFY(!errors.isEmpty());

        // A good document binds afterwards as usual.
        freshDocument();
        QVERIFY(sources.bind(m_path));
    }
};

QTEST_GUILESS_MAIN(TestRecordSources)
#include "tst_recordsources.moc"
