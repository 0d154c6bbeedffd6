// Long texts are kept whole up to 5,000 characters: the four person tables
// hold the first 508 as before, the exchange items' table the rest, and the
// form, the scans the reports and filters read, and the exchange files all
// see the whole text.

#include "TestDocuments.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/LongText.h"
#include "logic/records/PersonScan.h"
#include "logic/records/RecordSources.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

namespace {

constexpr int Resume = 20;
constexpr int Awards = 21;
constexpr int CustomValue = 60;
const QString Tables[4] = {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s};

// A résumé of exactly characters code points: dated lines ending in CR LF,
// with a character outside the basic plane in every line, so that pieces
// and the rest meet inside lines, at line breaks and beside wide characters.
QString resumeOf(int characters)
{
    QString text;
    int count = 0;
    for (int year = 1980; count < characters; ++year) {
        const QString line =
            u"%1.09--%2.07  某县𠀀第%3中学教师\r\n"_s.arg(year).arg(year + 1).arg(year - 1979);
        for (const char32_t c : line.toUcs4()) {
            if (count == characters)
                break;
            text += QString::fromUcs4(&c, 1);
            ++count;
        }
    }
    return text;
}

// The first characters code points of text, counted without LongText.
QString firstCharacters(const QString &text, int characters)
{
    QString first;
    int count = 0;
    for (const char32_t c : text.toUcs4()) {
        if (count++ == characters)
            break;
        first += QString::fromUcs4(&c, 1);
    }
    return first;
}

} // namespace

class TestLongTexts : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_documents = 0;

    QString freshDocument()
    {
        const QString path = m_dir.filePath(u"长文%1.tvx"_s.arg(++m_documents));
        TestDocuments::copyBlank(path);
        return path;
    }

    static void lengths()
    {
        QTest::addColumn<int>("characters");
        for (int characters : {508, 509, 1309, 5000})
            QTest::newRow(QByteArray::number(characters)) << characters;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void keptWholeThroughStoreAndReopen_data() { lengths(); }
    void keptWholeThroughStoreAndReopen()
    {
        QFETCH(int, characters);
        const QString text = resumeOf(characters);
        QCOMPARE(LongText::length(text), characters);
        const QString path = freshDocument();
        {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            QVERIFY(sources.setFieldText(Resume, text));
            QVERIFY(sources.setFieldText(CustomValue, text));
            QVERIFY(sources.updateAll());
            QVERIFY(sources.detachAll());
        }

        // The four tables hold the first 508 characters as they always did.
        {
            RawFile raw(path);
            QString pieces;
            for (const QString &table : Tables)
                pieces += raw.value(u"SELECT \"简历\" FROM \"%1\""_s.arg(table)).toString();
            QCOMPARE(pieces, firstCharacters(text, FieldMap::LongTableLimit));
            QCOMPARE(pieces + raw.value(u"SELECT \"简历续\" FROM \"主表交换项目\""_s).toString(),
                     text);
        }

        RecordSources again;
        QVERIFY(again.bind(path));
        QCOMPARE(again.fieldText(Resume), text);
        QCOMPARE(again.fieldText(CustomValue), text);
        QVERIFY(again.detachAll());

        // The reports, filters and find read the persons through a scan.
        PersonScan scan;
        QVERIFY(scan.open(path));
        QVERIFY(scan.seek(0));
        QCOMPARE(scan.fieldText(Resume), text);
        QCOMPARE(scan.fieldText(CustomValue), text);
        scan.close();

        ExchangeStore::PersonReader reader;
        QVERIFY(reader.open(path));
        ExchangeMap::Person person;
        QVERIFY(reader.next(person));
        QCOMPARE(person.texts[Resume], text);
    }

    // A shorter text written over a longer one leaves no rest behind.
    void aShorterTextTakesTheRestAway()
    {
        const QString path = freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(path));
        QVERIFY(sources.setFieldText(Resume, resumeOf(1309)));
        QVERIFY(sources.updateAll());
        QVERIFY(sources.setFieldText(Resume, resumeOf(300)));
        QVERIFY(sources.updateAll());
        QVERIFY(sources.detachAll());
        QCOMPARE(RawFile(path).value(u"SELECT \"简历续\" FROM \"主表交换项目\""_s).toString(),
                 QString());
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.fieldText(Resume), resumeOf(300));
    }

    // A document from before the rests keeps its 508 characters and takes a
    // longer text once bound.
    void anEarlierDocumentGainsTheRests()
    {
        const QString path = freshDocument();
        const QString early = resumeOf(508);
        {
            RecordSources sources;
            QVERIFY(sources.bind(path));
            QVERIFY(sources.setFieldText(Resume, early));
            QVERIFY(sources.updateAll());
            QVERIFY(sources.detachAll());
        }
        {
            RawFile raw(path);
            for (int editor : FieldMap::longEditors())
                QVERIFY(raw.exec(u"ALTER TABLE \"主表交换项目\" DROP COLUMN \"%1\""_s.arg(
                    ExchangeItems::restColumn(editor))));
        }
        RecordSources sources;
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.fieldText(Resume), early);
        QVERIFY(sources.setFieldText(Resume, resumeOf(1309)));
        QVERIFY(sources.updateAll());
        QVERIFY(sources.detachAll());
        QVERIFY(sources.bind(path));
        QCOMPARE(sources.fieldText(Resume), resumeOf(1309));
    }

    void keptWholeThroughImportAndExport_data() { lengths(); }
    void keptWholeThroughImportAndExport()
    {
        QFETCH(int, characters);
        const QString text = resumeOf(characters);
        Lrmx::Form given;
        given.fields[u"XingMing"_s] = u"周建国"_s;
        given.fields[u"JianLi"_s] = text;
        given.fields[u"JiangChengQingKuang"_s] = text;
        const Lrmx::ReadResult read = Lrmx::readBytes(Lrmx::write(given));
        QVERIFY(read.form);

        const ExchangeMap::Imported imported = ExchangeMap::fromForm(*read.form);
        // The one note is of the wide character's printing; nothing is left out.
        QCOMPARE(imported.notes.size(), 1);
        QVERIFY2(imported.notes[0].contains(u"含有 GBK 以外的字符"_s),
                 qPrintable(imported.notes[0]));
        // No custom field is taken for a long text.
        QVERIFY(imported.extras.isEmpty());
        QCOMPARE(imported.person.texts[Resume], text);
        QCOMPARE(imported.person.texts[Awards], text);

        const QString path = freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(path));
        QString error;
        QVERIFY2(ExchangeStore::appendPerson(sources, imported.person, {}, true, &error),
                 qPrintable(error));
        QVERIFY(sources.updateAll());
        QVERIFY(sources.detachAll());

        ExchangeStore::PersonReader reader;
        QVERIFY(reader.open(path));
        ExchangeMap::Person stored;
        QVERIFY(reader.next(stored));
        QCOMPARE(stored.texts[Resume], text);
        QCOMPARE(stored.texts[Awards], text);
        const Lrmx::ReadResult back = Lrmx::readBytes(
            Lrmx::write(ExchangeMap::toForm(stored, reader.customNames(), QDate(2026, 12, 13))));
        QVERIFY(back.form);
        QCOMPARE(back.form->fields.value(u"JianLi"_s), text);
        QCOMPARE(back.form->fields.value(u"JiangChengQingKuang"_s), text);
    }

    // Beyond 5,000 characters the import keeps the field's 5,000 and says
    // what it left out; no custom field takes it.
    void beyondTheLimitIsNotedNotPlaced()
    {
        const QString text = QString(FieldMap::LongTextLimit, u'档') + u"多出的字"_s;
        Lrmx::Form given;
        given.fields[u"JianLi"_s] = text;
        const ExchangeMap::Imported imported = ExchangeMap::fromForm(given);
        QCOMPARE(imported.person.texts[Resume], text.left(FieldMap::LongTextLimit));
        QVERIFY(imported.extras.isEmpty());
        QCOMPARE(imported.notes.size(), 1);
        QVERIFY(imported.notes[0].contains(u"简历超出5000字的部分“多出的字”未导入"_s));
    }
};

QTEST_GUILESS_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
