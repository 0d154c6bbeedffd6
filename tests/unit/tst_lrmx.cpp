// Exchange files of the national approval-form system: reading, writing,
// the field mapping with its dates and extras, and persons added to a real
// document through the record store.

#include "TestDocuments.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Filling.h"
#include "logic/store/DatabaseFile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using ExchangeMap::Person;

namespace {

// ZANTHE_TESTDATA must be a string literal defined by the build, because it is joined to "/lrmx/"
// at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(ZANTHE_TESTDATA "/lrmx/") + name;
}

// Encodes a 40×50 image of one colour as JPEG at quality 90. Different colours give different
// bytes, so a photo's round trip can be checked with a plain byte comparison.
QByteArray jpeg(QColor colour)
{
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Matches by substring, so a test can look for a note by a fragment such as a quoted value without
// depending on its full wording.
bool hasNote(const QStringList &notes, const QString &part)
{
    for (const QString &note : notes) {
        if (note.contains(part))
            return true;
    }
    return false;
}

// Editors of relation row n (1-based), in the family item's element order.
QList<int> relationRow(int n)
{
    // Each row takes five consecutive editors starting at 24. The first element goes to the row's
    // second editor and the second element to its first. For n = 2, b = 5 gives {30, 29, 31, 32,
    // 33}. The six rows together cover editors 24 to 53.
    const int b = 5 * (n - 1);
    return {25 + b, 24 + b, 26 + b, 27 + b, 28 + b};
}

// A person with every field the exchange file carries filled in.
Person fullPerson()
{
    // Indexes are editor numbers in person.texts; editors left unset stay empty.
    Person person;
    auto &t = person.texts;
    t[0] = u"赵文华"_s;
    t[1] = u"女"_s;
    t[2] = u"1970-5-20"_s;
    t[3] = u"回族"_s;
    t[4] = u"山东济南"_s;
    t[5] = u"1995-7"_s;
    t[6] = u"良好"_s;
    t[7] = u"山东青岛"_s;
    t[8] = u"1992-8-1"_s;
    t[9] = u"大学"_s;
    t[10] = u"法学学士"_s;
    t[11] = u"山东大学法律系法学专业"_s;
    t[16] = u"行政法"_s;
    t[17] = u"某市司法局副局长"_s;
    t[18] = u"某市司法局局长"_s;
    t[19] = u"某市司法局副局长"_s;
    QString resume;
    // Dated lines are added until the text reaches 480 UTF-16 units. trimmed then drops the final
    // CR LF, so the résumé ends on text.
    for (int year = 1988; resume.size() < 480; ++year)
        resume += u"%1.09--%2.07  某单位工作\r\n"_s.arg(year).arg(year + 1);
    t[20] = resume.trimmed();
    t[21] = u"2015年记三等功"_s;
    t[22] = u"近三年考核均为称职"_s;
    t[23] = u"工作需要"_s;
    t[54] = u"中共某市委组织部"_s;
    t[57] = u"2024-3-5"_s;
    // Relation dates mix year-month and whole dates, so both forms go through the export and the
    // import.
    const QStringList relations[6] = {
        {u"丈夫"_s, u"孙立"_s, u"1968-2-3"_s, u"中共党员"_s, u"某公司经理"_s},
        {u"儿子"_s, u"孙浩"_s, u"1996-10"_s, u"共青团员"_s, u"某大学学生"_s},
        {u"父亲"_s, u"赵山"_s, u"1940-1-1"_s, u"群众"_s, u"已退休"_s},
        {u"母亲"_s, u"李芳"_s, u"1942-6"_s, u"群众"_s, u"已退休"_s},
        {u"公公"_s, u"孙德"_s, u"1938-9-9"_s, u"中共党员"_s, u"已故"_s},
        {u"婆婆"_s, u"周兰"_s, u"1939-3"_s, u"群众"_s, u"已退休"_s}};
    for (int n = 1; n <= 6; ++n) {
        const QList<int> editors = relationRow(n);
        for (int c = 0; c < 5; ++c)
            t[editors[c]] = relations[n - 1].at(c);
    }
    // The photo bytes are compared whole after the round trip, so they must come from jpeg and not
    // be decoded again.
    person.photo = jpeg(QColor(30, 90, 150));
    return person;
}

// The editors an exchange file carries: the mapped fields and the relations.
QList<int> mappedEditors()
{
    QList<int> editors;
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        // Editors 24 to 53 are added whether or not elementOf names them, because the family rows
        // travel as family items and not as person elements.
        if (!ExchangeMap::elementOf(i).isEmpty() || (i >= 24 && i <= 53))
            editors << i;
    }
    return editors;
}

} // namespace

class TestLrmx : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_documents = 0;

    QString freshDocument()
    {
        const QString path = m_dir.filePath(u"文档%1.tvx"_s.arg(++m_documents));
        TestDocuments::copyBlank(path);
        return path;
    }

    // A refused file gives an empty Imported after the warning, so the calling test fails on its
    // own assertions and not here.
    static ExchangeMap::Imported importFile(const QString &path)
    {
        const Lrmx::ReadResult read = Lrmx::readFile(path);
        if (!read.form) {
            qWarning() << "refused:" << read.error;
            return {};
        }
        ExchangeMap::Imported imported = ExchangeMap::fromForm(*read.form);
        // The reader's notes come first, followed by those of the field mapping. Tests that expect
        // no notes check both lists at once.
        imported.notes = read.notes + imported.notes;
        return imported;
    }

    // Appends a person as the import does; the notes of placing the extras.
    static QStringList append(RecordSources &sources, ExchangeMap::Imported imported)
    {
        // placeExtras may name free custom fields in names and copy extras into the person's
        // texts. It must therefore run before appendPerson, which stores both.
        auto names = ExchangeStore::customNames(sources);
        const QStringList notes = ExchangeStore::placeExtras(imported, names);
        QString error;
        // When the document's only person is still empty, the import fills that person instead of
        // appending a second row.
        const bool fill = ExchangeStore::onlyPersonEmpty(sources);
        if (!ExchangeStore::appendPerson(sources, imported.person, names, fill, &error))
            qWarning() << "append failed:" << error;
        return notes;
    }

    static QList<Person> storedPersons(const QString &path, std::array<QString, 3> *names = nullptr)
    {
        // Pending writes are committed first, so the reader opening the file sees what
        // RecordSources stored.
        DatabaseFile::commitAll();
        ExchangeStore::PersonReader reader;
        QList<Person> persons;
        if (!reader.open(path))
            return persons;
        Person person;
        while (reader.next(person))
            persons << person;
        // names is optional; when given, it receives the custom field names the reader found.
        if (names)
            *names = reader.customNames();
        return persons;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void datesOfTheFileBecomeTheProgramsDates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");
        QTest::newRow("six digits") << u"198305"_s << u"1983-5"_s;
        QTest::newRow("eight digits") << u"19830512"_s << u"1983-5-12"_s;
        QTest::newRow("dotted month") << u"1983.05"_s << u"1983-5"_s;
        QTest::newRow("dotted day") << u"1983.05.12"_s << u"1983-5-12"_s;
        QTest::newRow("short dotted") << u"1983.5.2"_s << u"1983-5-2"_s;
        QTest::newRow("blanks around") << u" 198312 "_s << u"1983-12"_s;
        QTest::newRow("program's own") << u"1983-5-12"_s << u"1983-5-12"_s;
        QTest::newRow("written month") << u"1983年5月"_s << u"1983年5月"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void datesOfTheFileBecomeTheProgramsDates()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        // programDate returns an optional, and an empty file date gives an empty string, not "no
        // value". The round trip through fileDate is skipped for empty and written forms, because
        // fileDate turns those into digits.
        QCOMPARE(Lrmx::programDate(file), std::optional<QString>(program));
        if (!program.isEmpty() && !program.contains(u'年'))
            QCOMPARE(Lrmx::programDate(Lrmx::fileDate(program)), std::optional<QString>(program));
    }

    void datesInUnknownFormsDoNotRead_data()
    {
        QTest::addColumn<QString>("file");
        // Each row is named after its text in UTF-8, so a failure shows which form was accepted.
        for (const QString &text : {u"八三年五月"_s, u"1983.13"_s, u"19830231"_s, u"1983"_s,
                                    u"1983051"_s, u"83.05"_s, u"1983.05.12.1"_s, u"abc"_s})
            QTest::newRow(text.toUtf8()) << text;
    }
    void datesInUnknownFormsDoNotRead()
    {
        QFETCH(QString, file);
        QVERIFY(!Lrmx::programDate(file));
    }

    void programDatesAreWrittenAsDigits_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::newRow("full") << u"1970-5-20"_s << u"19700520"_s;
        // A two-digit year is written with 19 before it: 70-5-20 becomes 19700520.
        QTest::newRow("two-digit year") << u"70-5-20"_s << u"19700520"_s;
        QTest::newRow("written") << u"1970年5月20日"_s << u"19700520"_s;
        QTest::newRow("month") << u"1975.3"_s << u"197503"_s;
        // Text that is not a date is written unchanged.
        QTest::newRow("free text") << u"不详"_s << u"不详"_s;
    }
    void programDatesAreWrittenAsDigits()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        QCOMPARE(Lrmx::fileDate(program), file);
    }

    void theFourDateFormsOfAFileReachTheirFields()
    {
        const ExchangeMap::Imported imported = importFile(fixture(u"日期.lrmx"_s));
        QCOMPARE(imported.person.texts[0], u"吴小梅"_s);
        QCOMPARE(imported.person.texts[2], u"1983-5"_s);
        QCOMPARE(imported.person.texts[5], u"2005-7-1"_s);
        QCOMPARE(imported.person.texts[8], u"2004-9"_s);
        QCOMPARE(imported.person.texts[57], u"2024-3-5"_s);
        // On failure every note is printed, one per line.
        QVERIFY2(imported.notes.isEmpty(), qPrintable(imported.notes.join(u'\n')));
    }

    void aFullFormFillsTheFieldsAndListsWhatHasNoField()
    {
        const ExchangeMap::Imported imported = importFile(fixture(u"周建国.lrmx"_s));
        const auto &t = imported.person.texts;
        QCOMPARE(t[0], u"周建国"_s);
        QCOMPARE(t[2], u"1963-5"_s);
        QCOMPARE(t[5], u"1985-6"_s);
        QCOMPARE(t[8], u"1983-8-1"_s);
        QCOMPARE(t[9], u"大学"_s);
        QCOMPARE(t[10], u"文学学士"_s);
        QCOMPARE(t[11], u"杭州大学中文系汉语言文学专业"_s);
        QCOMPARE(t[57], u"2024-3-5"_s);
        QCOMPARE(t[54], u"中共某县委组织部"_s);
        // Six members in the six relation rows, dates in the program's form.
        QCOMPARE(t[25], u"妻子"_s);
        QCOMPARE(t[26], u"1965-11"_s);
        QCOMPARE(t[31], u"1990-3-12"_s);
        QCOMPARE(t[36], u"1993-7"_s);
        QCOMPARE(t[49], u"林长青"_s);
        QVERIFY(!imported.person.photo.isEmpty());
        // The 简历 of 900 characters is kept whole, line breaks as CR LF.
        QCOMPARE(QString(t[20]).remove(u'\r').size(), 900);
        QVERIFY(t[20].startsWith(
            u"1983.09--1984.07  某省某市某县第1中学教师、教研组长、年级主任\r\n"_s));
        QVERIFY(t[20].contains(u"第12中学教师、教研组长、年级主任\r\n1995.09--1996.07"_s));

        // What the fields have no place for goes into the exchange items.
        const auto &items = imported.person.items;
        using namespace ExchangeItems;
        QCOMPARE(items[IdNumber], u"330102196305120014"_s);
        QCOMPARE(items[ProfessionalTitle], u"中学高级教师"_s);
        QCOMPARE(items[FullTimeDegree], u"文学学士"_s);
        QCOMPARE(items[FullTimeDegreeSchool], u"杭州大学中文系汉语言文学专业"_s);
        QCOMPARE(items[InServiceEducation], u"研究生"_s);
        QCOMPARE(items[InServiceDegree], u"教育学硕士"_s);
        QCOMPARE(items[InServiceEducationSchool], u"浙江师范大学教育管理专业"_s);
        // The fixture has no school for the in-service degree, and the item stays empty rather
        // than borrowing another school.
        QCOMPARE(items[InServiceDegreeSchool], QString());
        // A family member beyond the six relation rows is kept as one tab-separated line:
        // relation, name, date, political status, work.
        QCOMPARE(items[OtherFamily], u"岳母\t陈淑珍\t1936-10\t群众\t已退休"_s);
        // The date ages were counted at keeps the file's eight-digit form and is not turned into a
        // program date.
        QCOMPARE(items[AgesCountedAt], u"20240301"_s);
        QCOMPARE(items[FormFiller], u"李文"_s);
        // Nothing is left for a custom field.
        QVERIFY(imported.extras.isEmpty());
        QVERIFY(imported.notes.isEmpty());
    }

    void extrasTakeFreeCustomFieldsAndTheRestIsReported()
    {
        ExchangeMap::Imported imported = importFile(fixture(u"周建国.lrmx"_s));
        // The prepended extra has the same label as custom field 3, and the appended one has a
        // label no field carries.
        imported.extras.prepend({u"备注"_s, u"另有说明"_s});
        imported.extras.append({u"任免理由（超出508字的部分）"_s, u"理由续"_s});
        // Slot 0 is free, slot 1 holds another name, and slot 2 already carries 备注. The expected
        // result: 备注 lands in its own field and the other extra takes the free slot. The
        // assertions show texts 60, 62 and 64 holding custom fields 1 to 3.
        std::array<QString, 3> names{QString(), u"专业技术职务"_s, u"备注"_s};
        const QStringList notes = ExchangeStore::placeExtras(imported, names);
        QCOMPARE(names, (std::array<QString, 3>{u"任免理由（超出508字的部分）"_s, u"专业技术职务"_s,
                                                u"备注"_s}));
        QCOMPARE(imported.person.texts[64], u"另有说明"_s);
        QCOMPARE(imported.person.texts[60], u"理由续"_s);
        // Placing extras leaves the résumé whole.
        QCOMPARE(QString(imported.person.texts[20]).remove(u'\r').size(), 900);
        QVERIFY(imported.person.texts[62].isEmpty());
        QVERIFY(hasNote(notes, u"备注放在了自定义字段3"_s));
        QVERIFY(hasNote(notes, u"任免理由（超出508字的部分）放在了自定义字段1"_s));

        // With every custom field taken, the extra is reported.
        ExchangeMap::Imported again = importFile(fixture(u"周建国.lrmx"_s));
        again.extras.append({u"任免理由（超出508字的部分）"_s, u"理由续"_s});
        // With all three names taken and none matching the extra's label, names must come back
        // unchanged and the extra is only reported.
        std::array<QString, 3> taken{u"特长"_s, u"专业技术职务"_s, u"备注"_s};
        const QStringList reported = ExchangeStore::placeExtras(again, taken);
        QCOMPARE(taken, (std::array<QString, 3>{u"特长"_s, u"专业技术职务"_s, u"备注"_s}));
        QVERIFY(
            hasNote(reported, u"任免理由（超出508字的部分）“理由续”没有空闲的自定义字段可放"_s));
    }

    // A small file whose name repeats "[民族]" thousands of times and whose
    // 民族 is long made a page of megabytes: short fields keep at most their
    // limit, the rest is an extra like a long field's overflow, and every
    // note quotes a value short.
    void anOverLongShortFieldIsCutAndCannotMultiplyThePage()
    {
        // The name is 4,000 copies of a 4-character tag, 16,000 characters in all. The nation is
        // 3,000 characters, the birth date 5,000 nines and a family member's name 1,000 letters.
        const QString name = u"[民族]"_s.repeated(4000);
        const QString nation = QString(3000, u'汉');
        const QByteArray xml =
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Person><XingMing>"_s.toUtf8() +
            name.toUtf8() + "</XingMing><MinZu>" + nation.toUtf8() + "</MinZu><ChuShengNianYue>" +
            QByteArray(5000, '9') + "</ChuShengNianYue><JiaTingChengYuan><Item><XingMing>" +
            QByteArray(1000, 'a') +
            "</XingMing></Item></JiaTingChengYuan>"
            "</Person>\n";
        // The file stays under 64 KiB, so size limits on the file alone cannot stop what follows.
        QVERIFY(xml.size() < 64 * 1024);
        const QString path = m_dir.filePath(u"乘法.lrmx"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(xml);
        }
        ExchangeMap::Imported imported = importFile(path);
        const auto &texts = imported.person.texts;
        QCOMPARE(texts[0], name.left(FieldMap::ShortTextLimit));
        QCOMPARE(texts[3], nation.left(FieldMap::ShortTextLimit));
        QCOMPARE(texts[24], QString(FieldMap::ShortTextLimit, u'a'));
        // Five thousand nines do not read as a date, so the field stays empty and a note quotes
        // the value.
        QVERIFY(texts[2].isEmpty());
        // Three extras carry overflow; only the name's is checked in detail.
        QCOMPARE(imported.extras.size(), 3);
        QCOMPARE(imported.extras[0].label, u"姓名（超出255字的部分）"_s);
        // The kept part and its extra together give back the whole name, with nothing lost at the
        // cut.
        QCOMPARE(texts[0] + imported.extras[0].text, name);

        std::array<QString, 3> names;
        // The name's overflow takes the free first custom field.
        QStringList notes = ExchangeStore::placeExtras(imported, names) + imported.notes;
        QCOMPARE(names[0], u"姓名（超出255字的部分）"_s);
        QVERIFY(hasNote(notes, u"出生年月“9999"_s));
        for (const QString &note : std::as_const(notes))
            QVERIFY2(note.size() < 200, qPrintable(note.left(300)));

        Filling::Person person;
        std::copy(texts.begin(), texts.end(), person.editors.begin());
        const auto page = Filling::recordTable(u"<table><tr><td>[姓名]</td></tr></table>"_s, person,
                                               {true, true, true}, {});
        QVERIFY(page);
        // Uncut, the name's 4,000 tags each filled with the 3,000-character nation would give
        // about 12 million characters. The bound of ShortTextLimit squared is far below that.
        QVERIFY(page->size() < FieldMap::ShortTextLimit * FieldMap::ShortTextLimit);
    }

    void badFilesAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not xml") << fixture(u"不是XML.lrmx"_s) << u"不是正确的 XML"_s;
        QTest::newRow("truncated") << fixture(u"不完整.lrmx"_s) << u"文件不完整"_s;
        QTest::newRow("other root") << fixture(u"根元素不对.lrmx"_s) << u"根元素是“Cadre”"_s;
        QTest::newRow("entities") << fixture(u"带实体.lrmx"_s) << u"DOCTYPE"_s;
        QTest::newRow("repeated") << fixture(u"元素重复.lrmx"_s) << u"XingMing 出现了不止一次"_s;
        QTest::newRow("element in text")
            << fixture(u"元素套元素.lrmx"_s) << u"XingMing 里应是文字"_s;

        const QString badUtf8 = m_dir.filePath(u"编码.lrmx"_s);
        QFile file(badUtf8);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes inside XingMing are not valid UTF-8, and the file is expected to be refused as
        // bad XML.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Person><XingMing>\xff\xfe\xd5\xc5"
                   "</XingMing></Person>");
        file.close();
        QTest::newRow("not utf-8") << badUtf8 << u"不是正确的 XML"_s;

        const QString empty = m_dir.filePath(u"空.lrmx"_s);
        QFile emptyFile(empty);
        QVERIFY(emptyFile.open(QIODevice::WriteOnly));
        emptyFile.close();
        QTest::newRow("empty file") << empty << u"文件是空的"_s;

        const QString huge = m_dir.filePath(u"巨大.lrmx"_s);
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::WriteOnly));
        // resize gives the file its 50 MB without the test writing the bytes itself.
        QVERIFY(hugeFile.resize(50 * 1024 * 1024));
        hugeFile.close();
        QTest::newRow("50 MB") << huge << u"超过了任免审批表文件的上限 10 MB"_s;
        // This path is never created.
        QTest::newRow("missing") << m_dir.filePath(u"没有.lrmx"_s) << u"文件不存在"_s;
    }
    void badFilesAreRefusedWithAReason()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QElapsedTimer clock;
        clock.start();
        const Lrmx::ReadResult read = Lrmx::readFile(path);
        // Every refusal, the 50 MB file's included, must come within one second.
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!read.form);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    }

    void doubtfulContentIsLeftOutOrKeptAndNoted()
    {
        const ExchangeMap::Imported photo = importFile(fixture(u"照片损坏.lrmx"_s));
        QCOMPARE(photo.person.texts[0], u"钱二"_s);
        QVERIFY(photo.person.photo.isEmpty());
        QVERIFY(hasNote(photo.notes, u"照片不是完好的 JPEG 图片"_s));

        const ExchangeMap::Imported dates = importFile(fixture(u"日期不明.lrmx"_s));
        QCOMPARE(dates.person.texts[0], u"孙三"_s);
        // Sex, birth date, party date, work date and report date are all left empty when their
        // values do not fit.
        for (int editor : {1, 2, 5, 8, 57})
            QVERIFY2(dates.person.texts[editor].isEmpty(), qPrintable(dates.person.texts[editor]));
        QVERIFY(hasNote(dates.notes, u"出生年月“八三年五月”不是能识别的日期"_s));
        QVERIFY(hasNote(dates.notes, u"入党时间“1985.13”"_s));
        QVERIFY(hasNote(dates.notes, u"参加工作时间“19830231”"_s));
        QVERIFY(hasNote(dates.notes, u"性别“男性”不合“性别”栏目的要求"_s));
        // 呈报日期 takes whole dates only.
        QVERIFY(hasNote(dates.notes, u"填表时间“2024-3”不合“呈报日期”栏目的要求"_s));
        QVERIFY(hasNote(dates.notes, u"不认识的元素 Beizhu"_s));

        const ExchangeMap::Imported rare = importFile(fixture(u"生僻字.lrmx"_s));
        // A character outside the basic plane and an Extension A character are both kept in the
        // name. The note quotes the name, and the résumé draws no note.
        QCOMPARE(rare.person.texts[0], u"王"_s + QString::fromUcs4(U"\U00020000") + u"\u4DB5"_s);
        QVERIFY(hasNote(rare.notes, u"姓名“"_s + QString::fromUcs4(U"\U00020000") + u"\u4DB5”"_s));
        QVERIFY(!hasNote(rare.notes, u"简历"_s));
    }

    void exportThenImportGivesBackEveryMappedField()
    {
        const QString source = freshDocument();
        RecordSources first;
        QVERIFY(first.bind(source));
        ExchangeMap::Imported given;
        given.person = fullPerson();
        // The new document's only person is empty, so append fills it instead of adding a row.
        append(first, given);
        QVERIFY(first.detachAll());

        std::array<QString, 3> names;
        const QList<Person> stored = storedPersons(source, &names);
        QCOMPARE(stored.size(), 1);
        // take returns a path in the folder named after the person.
        const QString file = ExchangeStore::ExportNames(m_dir.path()).take(stored[0].texts[0]);
        QCOMPARE(QFileInfo(file).fileName(), u"赵文华.lrmx"_s);
        QString error;
        // The export date given here becomes the date ages were counted at, which is read back as
        // 20240305 below.
        QVERIFY(ExchangeStore::writeFile(
            file, Lrmx::write(ExchangeMap::toForm(stored[0], names, QDate(2024, 3, 5))), &error));

        const QString target = freshDocument();
        RecordSources second;
        QVERIFY(second.bind(target));
        const ExchangeMap::Imported back = importFile(file);
        // The date ages were counted at is kept with the person.
        QVERIFY(back.notes.isEmpty());
        QCOMPARE(back.person.items[ExchangeItems::AgesCountedAt], u"20240305"_s);
        QVERIFY(back.extras.isEmpty());
        append(second, back);
        QVERIFY(second.detachAll());
        const QList<Person> result = storedPersons(target);
        QCOMPARE(result.size(), 1);
        Person expected = fullPerson();
        // 出生年月 and 参加工作时间 travel as year and month.
        expected.texts[2] = u"1970-5"_s;
        expected.texts[8] = u"1992-8"_s;
        // Only the editors the file carries are compared. Custom fields and other editors have no
        // element to travel in.
        for (int i : mappedEditors())
            QCOMPARE(result[0].texts[i], expected.texts[i]);
        QCOMPARE(result[0].photo, expected.photo);
    }

    // A file as the national system writes it, every element in its own
    // form, eight family members.
    static Lrmx::Form nationalForm(bool inService)
    {
        Lrmx::Form form;
        QHash<QString, QString> &f = form.fields;
        f[u"XingMing"_s] = u"郑海燕"_s;
        f[u"XingBie"_s] = u"女"_s;
        f[u"ChuShengNianYue"_s] = u"197112"_s;
        f[u"MinZu"_s] = u"汉族"_s;
        f[u"JiGuan"_s] = u"江苏无锡"_s;
        f[u"ChuShengDi"_s] = u"江苏苏州"_s;
        f[u"RuDangShiJian"_s] = u"199506"_s;
        f[u"CanJiaGongZuoShiJian"_s] = u"19940801"_s;
        f[u"JianKangZhuangKuang"_s] = u"健康"_s;
        f[u"ZhuanYeJiShuZhiWu"_s] = u"高级经济师"_s;
        f[u"ShuXiZhuanYeYouHeZhuanChang"_s] = u"财政金融"_s;
        f[u"QuanRiZhiJiaoYu_XueLi"_s] = u"大学"_s;
        f[u"QuanRiZhiJiaoYu_XueWei"_s] = u"经济学学士"_s;
        // The diploma's school only: the degree's stays empty.
        f[u"QuanRiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s] = u"南京大学经济系"_s;
        if (inService) {
            f[u"ZaiZhiJiaoYu_XueLi"_s] = u"研究生"_s;
            f[u"ZaiZhiJiaoYu_XueWei"_s] = u"管理学硕士"_s;
            f[u"ZaiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s] = u"中央党校经济管理专业"_s;
            f[u"ZaiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s] = u"东南大学管理学院"_s;
        }
        f[u"XianRenZhiWu"_s] = u"某市财政局副局长"_s;
        f[u"NiRenZhiWu"_s] = u"某市财政局局长"_s;
        f[u"NiMianZhiWu"_s] = u"某市财政局副局长"_s;
        f[u"JianLi"_s] = u"1990.09--1994.07  南京大学经济系学生\r\n1994.08--  某市财政局"_s;
        f[u"JiangChengQingKuang"_s] = u"无"_s;
        f[u"NianDuKaoHeJieGuo"_s] = u"称职"_s;
        f[u"RenMianLiYou"_s] = u"工作需要"_s;
        f[u"ChengBaoDanWei"_s] = u"中共某市委组织部"_s;
        f[u"JiSuanNianLingShiJian"_s] = u"20231130"_s;
        f[u"TianBiaoShiJian"_s] = u"20231201"_s;
        f[u"TianBiaoRen"_s] = u"王丽"_s;
        f[u"ShenFenZheng"_s] = u"320106197112051233"_s;
        // Eight members exceed the six relation rows. Odd n gives year and month and even n a
        // whole date: n = 1 gives 195103 and n = 2 gives 19520415.
        for (int n = 1; n <= 8; ++n) {
            form.family << QHash<QString, QString>{
                {u"ChengWei"_s, n == 1 ? u"丈夫"_s : u"亲属%1"_s.arg(n)},
                {u"XingMing"_s, u"成员%1"_s.arg(n)},
                // Year and month, or a whole date.
                {u"ChuShengRiQi"_s, u"19%1%2"_s.arg(50 + n).arg(n % 2 ? u"03"_s : u"0415"_s)},
                {u"ZhengZhiMianMao"_s, u"群众"_s},
                {u"GongZuoDanWeiJiZhiWu"_s, u"某单位%1"_s.arg(n)}};
        }
        form.photo = jpeg(QColor(120, 40, 60));
        return form;
    }

    // Empty values are dropped, so a missing element and an element written empty compare the
    // same.
    static QHash<QString, QString> filled(const QHash<QString, QString> &fields)
    {
        QHash<QString, QString> kept;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            if (!it.value().isEmpty())
                kept.insert(it.key(), it.value());
        }
        return kept;
    }

    void aFileComesBackElementByElement_data()
    {
        QTest::addColumn<bool>("inService");
        QTest::newRow("with in-service education") << true;
        QTest::newRow("full-time education only") << false;
    }
    void aFileComesBackElementByElement()
    {
        QFETCH(bool, inService);
        const Lrmx::Form given = nationalForm(inService);
        // A file of each row's own: an export never writes over a file.
        const QString file = m_dir.filePath(u"往返%1.lrmx"_s.arg(inService));
        QString error;
        QVERIFY2(ExchangeStore::writeFile(file, Lrmx::write(given), &error), qPrintable(error));

        const QString path = freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(path));
        const ExchangeMap::Imported imported = importFile(file);
        // A file written from nationalForm gives no notes and leaves no extras to place.
        QVERIFY2(imported.notes.isEmpty(), qPrintable(imported.notes.join(u'\n')));
        QCOMPARE(append(sources, imported), QStringList());
        QVERIFY(sources.detachAll());
        // No custom field was taken.
        std::array<QString, 3> names;
        const QList<Person> stored = storedPersons(path, &names);
        QCOMPARE(names, (std::array<QString, 3>{}));
        QCOMPARE(stored.size(), 1);

        // Exported on another day: the file's own date of the ages stays.
        const Lrmx::ReadResult back =
            Lrmx::readBytes(Lrmx::write(ExchangeMap::toForm(stored[0], names, QDate(2026, 6, 1))));
        QVERIFY(back.form);
        // Only filled elements are compared, so elements the form never set do not count against
        // the round trip.
        QHash<QString, QString> before = filled(given.fields);
        // A year-month element given with its day goes back as year and month.
        before[u"CanJiaGongZuoShiJian"_s] = u"199408"_s;
        const QHash<QString, QString> after = filled(back.form->fields);
        for (const QString &element : Lrmx::personFields())
            QCOMPARE(after.value(element), before.value(element));
        // Equal counts show the export added no element the file did not have.
        QCOMPARE(after.size(), before.size());
        // The degree's school was never given and must not be filled in from the diploma's.
        QVERIFY(!after.contains(u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s));
        QCOMPARE(back.form->family.size(), given.family.size());
        // Family members come back in order with every element unchanged, whole dates included.
        for (qsizetype n = 0; n < given.family.size(); ++n) {
            for (const QString &element : Lrmx::familyFields())
                QCOMPARE(back.form->family[n].value(element), given.family[n].value(element));
        }
        QCOMPARE(back.form->photo, given.photo);
    }

    void aWrongIdentityNumberIsKeptAndNoted()
    {
        Lrmx::Form form = nationalForm(false);
        form.fields[u"ShenFenZheng"_s] = u"320106197112051234"_s;
        const ExchangeMap::Imported imported = ExchangeMap::fromForm(form);
        // The failing number is stored exactly as given.
        QCOMPARE(imported.person.items[ExchangeItems::IdNumber], u"320106197112051234"_s);
        // The list holds exactly this one note, so nothing else about the form was flagged.
        QCOMPARE(imported.notes, QStringList{u"身份证号“320106197112051234”不是正确的身份证号码，"
                                             u"照原样导入，请核对"_s});
        QCOMPARE(imported.person.texts[0], u"郑海燕"_s);
    }

    // An item longer than it may be is cut on import, with a note naming the
    // person and the item.
    void anOverLongItemIsCutAndNoted_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("item");
        QTest::newRow("date the ages were counted at")
            << u"JiSuanNianLingShiJian"_s << int(ExchangeItems::AgesCountedAt);
        QTest::newRow("who filled the form in")
            << u"TianBiaoRen"_s << int(ExchangeItems::FormFiller);
    }

    void anOverLongItemIsCutAndNoted()
    {
        QFETCH(QString, element);
        QFETCH(int, item);
        Lrmx::Form form = nationalForm(false);
        // The last character differs from the rest, so a correct cut keeps only the repeated
        // character. The note gives the full length and the limit.
        const qsizetype length = 500'000;
        form.fields[element] = QString(length - 1, u'日') + u"末"_s;
        const ExchangeMap::Imported imported = ExchangeMap::fromForm(form);
        const int limit = ExchangeItems::limit(item);
        QCOMPARE(imported.person.items[item], QString(limit, u'日'));
        QVERIFY(hasNote(imported.notes, u"“郑海燕”的%1有%2个字符，只导入了前%3个字符"_s
                                            .arg(ExchangeItems::name(item))
                                            .arg(length)
                                            .arg(limit)));
    }

    void yearMonthElementsAreWrittenAsSixDigits_data()
    {
        // editor is the person.texts index that holds the element's value.
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("出生年月, full date")
            << 2 << u"ChuShengNianYue"_s << u"1978-12-18"_s << u"197812"_s;
        QTest::newRow("出生年月, year and month")
            << 2 << u"ChuShengNianYue"_s << u"1978-12"_s << u"197812"_s;
        QTest::newRow("出生年月, written")
            << 2 << u"ChuShengNianYue"_s << u"1978年3月5日"_s << u"197803"_s;
        QTest::newRow("入党时间, full date")
            << 5 << u"RuDangShiJian"_s << u"2005-7-1"_s << u"200507"_s;
        QTest::newRow("参加工作时间, full date")
            << 8 << u"CanJiaGongZuoShiJian"_s << u"1994-8-1"_s << u"199408"_s;
        QTest::newRow("参加工作时间, free text")
            << 8 << u"CanJiaGongZuoShiJian"_s << u"不详"_s << u"不详"_s;
        // 填表时间 is a whole date.
        QTest::newRow("填表时间 keeps its day")
            << 57 << u"TianBiaoShiJian"_s << u"2024-3-5"_s << u"20240305"_s;
    }
    void yearMonthElementsAreWrittenAsSixDigits()
    {
        QFETCH(int, editor);
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(QString, written);
        Person person;
        person.texts[0] = u"钱七"_s;
        person.texts[editor] = text;
        // The form is written to bytes and read back, so the test sees what the file holds and not
        // just what toForm produced.
        const Lrmx::ReadResult read =
            Lrmx::readBytes(Lrmx::write(ExchangeMap::toForm(person, {}, QDate(2024, 1, 1))));
        QVERIFY(read.form);
        QCOMPARE(read.form->fields.value(element), written);
    }

    void degreeAndTitleGoToTheirOwnElements_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("degreeItem");
        QTest::addColumn<QString>("titleItem");
        QTest::addColumn<QString>("degree");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("degreeSchool");
        const QString none;
        // Editor 10 holds either a degree or a title. The items, when set, take precedence. Editor
        // 11's school goes to the degree's school only when the degree comes from editor 10.
        QTest::newRow("a degree typed on the form")
            << u"法学学士"_s << none << none << u"法学学士"_s << none << u"某大学法律系"_s;
        QTest::newRow("a title typed on the form")
            << u"高级工程师"_s << none << none << none << u"高级工程师"_s << none;
        QTest::newRow("the items win")
            << u"法学学士"_s << u"法学硕士"_s << u"教授"_s << u"法学硕士"_s << u"教授"_s << none;
        QTest::newRow("title item, degree from the form")
            << u"工学学士"_s << none << u"高级工程师"_s << u"工学学士"_s << u"高级工程师"_s
            << u"某大学法律系"_s;
        QTest::newRow("degree item, title from the form")
            << u"高级工程师"_s << u"工学学士"_s << none << u"工学学士"_s << u"高级工程师"_s << none;
    }
    void degreeAndTitleGoToTheirOwnElements()
    {
        QFETCH(QString, field);
        QFETCH(QString, degreeItem);
        QFETCH(QString, titleItem);
        QFETCH(QString, degree);
        QFETCH(QString, title);
        QFETCH(QString, degreeSchool);
        Person person;
        person.texts[0] = u"钱七"_s;
        person.texts[10] = field;
        person.texts[11] = u"某大学法律系"_s;
        person.items[ExchangeItems::FullTimeDegree] = degreeItem;
        person.items[ExchangeItems::ProfessionalTitle] = titleItem;
        const Lrmx::ReadResult read =
            Lrmx::readBytes(Lrmx::write(ExchangeMap::toForm(person, {}, QDate(2024, 1, 1))));
        QVERIFY(read.form);
        QCOMPARE(read.form->fields.value(u"QuanRiZhiJiaoYu_XueWei"_s), degree);
        QCOMPARE(read.form->fields.value(u"ZhuanYeJiShuZhiWu"_s), title);
        // The diploma's school is always editor 11, whatever happens to the degree.
        QCOMPARE(read.form->fields.value(u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s), degreeSchool);
        QCOMPARE(read.form->fields.value(u"QuanRiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s),
                 u"某大学法律系"_s);
    }

    void aTitleTravelsAsTheProfessionalTitle()
    {
        Person person;
        person.texts[0] = u"钱七"_s;
        person.texts[10] = u"高级工程师"_s;
        person.texts[11] = u"某工学院机械系"_s;
        const Lrmx::Form form = ExchangeMap::toForm(person, {}, QDate(2024, 1, 1));
        QCOMPARE(form.fields.value(u"ZhuanYeJiShuZhiWu"_s), u"高级工程师"_s);
        // A title in editor 10 leaves the degree element out altogether, not written empty.
        QVERIFY(!form.fields.contains(u"QuanRiZhiJiaoYu_XueWei"_s));
        const Lrmx::ReadResult read = Lrmx::readBytes(Lrmx::write(form));
        QVERIFY(read.form);
        const ExchangeMap::Imported back = ExchangeMap::fromForm(*read.form);
        // On reading, the title element fills editor 10 again when no degree is given.
        QCOMPARE(back.person.texts[10], u"高级工程师"_s);
        QCOMPARE(back.person.texts[11], u"某工学院机械系"_s);
    }

    // Persons imported before the exchange items existed carry the items in
    // custom fields named after them.
    void extrasInCustomFieldsGoBackIntoTheirElements()
    {
        ExchangeMap::Imported imported = importFile(fixture(u"周建国.lrmx"_s));
        // Clearing the items leaves the custom fields as the only source of the ID number and the
        // other family member.
        imported.person.items = {};
        // The names tie custom fields 1 to 3 to the ID number, the résumé's rest and the other
        // family member, so toForm knows which element each belongs to.
        std::array<QString, 3> names{u"身份证号"_s, u"简历（超出508字的部分）"_s,
                                     u"其他家庭成员"_s};
        // The résumé as earlier imports left it: its first lines in 简历,
        // the rest in the custom field named after its overflow.
        QString &resume = imported.person.texts[20];
        const qsizetype cut = resume.indexOf(u"1995.09--1996.07"_s);
        QVERIFY(cut > 0);
        imported.person.texts[62] = resume.mid(cut);
        resume.truncate(cut);
        imported.person.texts[60] = u"330102196305120014"_s;
        imported.person.texts[64] = u"岳母，陈淑珍，1936-10，群众，已退休"_s;
        const Lrmx::Form form = ExchangeMap::toForm(imported.person, names, QDate(2024, 3, 1));
        QCOMPARE(form.fields.value(u"ShenFenZheng"_s), u"330102196305120014"_s);
        // The résumé's first part and the rest in custom field 2 are joined back into the whole
        // 900 characters.
        QCOMPARE(QString(form.fields.value(u"JianLi"_s)).remove(u'\r').size(), 900);
        // The comma-separated member in custom field 3 becomes a seventh family item, and its date
        // 1936-10 is written as 193610.
        QCOMPARE(form.family.size(), 7);
        QCOMPARE(form.family[6].value(u"XingMing"_s), u"陈淑珍"_s);
        QCOMPARE(form.family[6].value(u"ChuShengRiQi"_s), u"193610"_s);
        // With the item cleared, the export date supplies the date ages were counted at.
        QCOMPARE(form.fields.value(u"JiSuanNianLingShiJian"_s), u"20240301"_s);
    }

    void importedPersonsJoinTheDocumentInAllFourTables()
    {
        const QString path = freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(path));
        // The new document's empty person is taken by the first import.
        QVERIFY(ExchangeStore::onlyPersonEmpty(sources));
        const QStringList notes = append(sources, importFile(fixture(u"周建国.lrmx"_s)));
        QCOMPARE(notes, QStringList());
        QVERIFY(!ExchangeStore::onlyPersonEmpty(sources));
        append(sources, importFile(fixture(u"日期.lrmx"_s)));
        append(sources, importFile(fixture(u"周建国.lrmx"_s)));
        // The first import filled the blank person, and the two later ones were appended, so three
        // persons sit at positions 0 to 2 and the cursor is on the last.
        QCOMPARE(sources.position(), 2);
        QCOMPARE(sources.fieldText(0), u"周建国"_s);
        QCOMPARE(sources.itemText(ExchangeItems::IdNumber), u"330102196305120014"_s);
        QCOMPARE(QString(sources.fieldText(20)).remove(u'\r').size(), 900);
        QVERIFY(sources.detachAll());

        TestDocuments::RawFile raw(path);
        for (const QString &table :
             {u"主表"_s, u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s, u"主表交换项目"_s})
            QCOMPARE(raw.value(u"SELECT COUNT(*) FROM \"%1\""_s.arg(table)).toInt(), 3);
        // No custom field was taken.
        QCOMPARE(raw.value(u"SELECT \"自定义名称1\" FROM \"副表\""_s).toString(), QString());
        QCOMPARE(raw.value(u"SELECT \"自定义名称2\" FROM \"副表\""_s).toString(), QString());
        std::array<QString, 3> names;
        const QList<Person> persons = storedPersons(path, &names);
        QCOMPARE(persons.size(), 3);
        QCOMPARE(persons[0].texts[0], u"周建国"_s);
        QCOMPARE(persons[1].texts[0], u"吴小梅"_s);
        // A person whose file has no ID number gets empty values, not the previous person's.
        QCOMPARE(persons[1].texts[60], QString());
        QCOMPARE(persons[1].items[ExchangeItems::IdNumber], QString());
        // Importing the same file twice gives identical items and résumé.
        QCOMPARE(persons[2].items, persons[0].items);
        QCOMPARE(persons[2].texts[20], persons[0].texts[20]);
        QCOMPARE(persons[2].texts[62], persons[0].texts[62]);
    }

    void aPersonThatCannotBeWrittenLeavesNoTrace()
    {
        const QString path = freshDocument();
        RecordSources sources;
        QVERIFY(sources.bind(path));
        append(sources, importFile(fixture(u"日期.lrmx"_s)));
        QVERIFY(sources.updateAll());
        // Another program holds the file's write lock.
        TestDocuments::RawFile other(path);
        // An immediate transaction on a second connection holds the write lock, so appendPerson
        // must fail.
        QVERIFY(other.exec(u"BEGIN IMMEDIATE"_s));
        ExchangeMap::Imported imported = importFile(fixture(u"周建国.lrmx"_s));
        auto names = ExchangeStore::customNames(sources);
        ExchangeStore::placeExtras(imported, names);
        QString error;
        QVERIFY(!ExchangeStore::appendPerson(sources, imported.person, names, false, &error));
        QVERIFY(!error.isEmpty());
        // The lock is released before the checks, so detachAll and the reads below can proceed.
        QVERIFY(other.exec(u"ROLLBACK"_s));
        // Every person source still holds only the first person, so the failed append added no row
        // anywhere.
        for (DataSource *source : sources.personSources())
            QCOMPARE(source->Recordset().recordCount(), 1);
        QVERIFY(sources.detachAll());
        const QList<Person> persons = storedPersons(path);
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons[0].texts[0], u"吴小梅"_s);
        TestDocuments::RawFile raw(path);
        for (const QString &table : {u"主表辅助1"_s, u"主表辅助2"_s, u"主表辅助3"_s})
            QCOMPARE(raw.value(u"SELECT COUNT(*) FROM \"%1\""_s.arg(table)).toInt(), 1);
        // The custom name that placeExtras chose was not written either.
        QCOMPARE(raw.value(u"SELECT \"自定义名称1\" FROM \"副表\""_s).toString(), QString());
    }

    void exportFileNamesAreSafeAndUnique()
    {
        QTemporaryDir folder;
        // A file already in the folder counts as taken, so the first export of that name gets (2).
        QFile existing(folder.filePath(u"王五.lrmx"_s));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        ExchangeStore::ExportNames names(folder.path());
        const auto taken = [&](const QString &name) {
            return QFileInfo(names.take(name)).fileName();
        };
        QCOMPARE(taken(u"张三"_s), u"张三.lrmx"_s);
        QCOMPARE(taken(u"张三"_s), u"张三(2).lrmx"_s);
        // Blanks around a name are trimmed before it is compared with names already taken.
        QCOMPARE(taken(u" 张三 "_s), u"张三(3).lrmx"_s);
        QCOMPARE(taken(u"王五"_s), u"王五(2).lrmx"_s);
        // Each of the nine characters not allowed in file names becomes an underscore.
        QCOMPARE(taken(u"a/b\\c:d*e?f\"g<h>i|j"_s), u"a_b_c_d_e_f_g_h_i_j.lrmx"_s);
        // CR, LF and tab each become an underscore; the trailing tab goes with the trimming.
        QCOMPARE(taken(u"李\r\n四\t"_s), u"李__四.lrmx"_s);
        // An empty or blank name gets the default name, which is numbered like any other.
        QCOMPARE(taken(QString()), u"未命名.lrmx"_s);
        QCOMPARE(taken(u"  "_s), u"未命名(2).lrmx"_s);
        QCOMPARE(taken(u".."_s), u"未命名...lrmx"_s);
        // A base name is cut to 60 characters.
        QCOMPARE(ExchangeStore::ExportNames::baseName(QString(200, u'长')).size(), 60);
        // Direction marks never reach a name: the name reads as it is.
        QCOMPARE(taken(u"名\u202Eexe.txt"_s), u"名_exe.txt.lrmx"_s);
        // Each of the twelve direction and isolate marks becomes its own underscore: one before 李,
        // two between the two names, then eight at the end.
        QCOMPARE(taken(u"\u2067李\u2069\u200F四\u061C\u200E\u202A\u202B\u202C\u202D\u2066\u2068"_s),
                 u"_李__四"_s + QString(8, u'_') + u".lrmx"_s);
    }

    void aFileThatCannotBeWrittenLeavesNothing()
    {
        QTemporaryDir folder;
        const QString blocked = folder.filePath(u"赵六.lrmx"_s);
        // A directory with the target's name makes the write fail.
        QVERIFY(QDir().mkdir(blocked));
        QString error;
        QVERIFY(!ExchangeStore::writeFile(blocked, "<Person/>", &error));
        QVERIFY(!error.isEmpty());
        // A missing parent folder makes the write fail as well.
        QVERIFY(
            !ExchangeStore::writeFile(folder.filePath(u"没有/赵六.lrmx"_s), "<Person/>", &error));
        // Neither failed write leaves a file behind; only the blocking directory remains.
        QCOMPARE(TestDocuments::entries(folder.path()), QStringList{u"赵六.lrmx"_s});
        QVERIFY(QFileInfo(blocked).isDir());
    }

    void writtenFilesHoldOnlyWhatXmlCanCarry()
    {
        Lrmx::Form form;
        form.fields.insert(u"XingMing"_s, u"周\u0001八"_s);
        form.fields.insert(u"JianLi"_s, u"第一行\r\n第二行"_s);
        const QByteArray bytes = Lrmx::write(form);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The control character is dropped, and CR LF is written without a raw CR, yet reading
        // gives CR LF back.
        QVERIFY(!bytes.contains('\r'));
        const Lrmx::ReadResult read = Lrmx::readBytes(bytes);
        QVERIFY(read.form);
        QCOMPARE(read.form->fields.value(u"XingMing"_s), u"周八"_s);
        QCOMPARE(read.form->fields.value(u"JianLi"_s), u"第一行\r\n第二行"_s);
    }
};

QTEST_GUILESS_MAIN(TestLrmx)
#include "tst_lrmx.moc"
