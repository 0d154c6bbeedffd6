// Templates and the reports made from them: splitting, filling, rendering,
// record-table pages and global-table paging, and the page file.

#include "logic/reports/Filling.h"
#include "logic/reports/Templates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Filling::Person;

namespace {

// Tests the report code: Templates splits a global-table template into a head and a repeated row,
// reads template files and writes pages, while Filling replaces bracketed placeholders with a
// Person's editor values and builds record-table pages and paged global tables. Most global-table
// tests share one flow: globalTemplate builds a template, splitGlobal cuts it, a ListWalk supplies
// persons, each globalTable call makes one page and moves the walk on, and rowNames pulls the data
// rows back out. P is the paragraph tag that rendered line breaks and custom rows open with.
const QString P = u"<p style=\"margin-top: 0; margin-bottom: 0\">"_s;

// A global-table template in the shipped layout: row tags on lines of their
// own, indented by two blanks, CR LF line ends.
QString globalTemplate(const QString &rows)
{
    // splitsTheShippedLayout shows the cut: the head ends at the last cell before the [分隔符] row,
    // that row is dropped, and the row template holds what lies between the first data <tr> line
    // and the last closing </tr> line.
    return u"<html><body><table>\r\n  <tr>\r\n<td>姓名</td><td>单位[呈报单位]</td>\r\n  </tr>\r\n"
           u"  <tr>\r\n<td>[分隔符]</td>\r\n  </tr>\r\n"_s +
           rows + u"\r\n</table></body></html>\r\n"_s;
}

// A single data row with a height attribute; after splitting, only its cell remains.
const QString OneRow = u"  <tr height=\"20\">\r\n<td>[姓名]</td>\r\n  </tr>"_s;

Person person(int position, const QString &name = QString())
{
    Person p;
    p.position = position;
    // Without a name, editor 0 gets 人 followed by the position, which is what the page tests look
    // for.
    p.editors[0] = name.isEmpty() ? u"人%1"_s.arg(position) : name;
    return p;
}

// The report's persons as a list.
class ListWalk : public Filling::Walk
{
public:
    // The persons are 人0 to 人(count-1), with positions equal to their index.
    explicit ListWalk(int count)
    {
        for (int i = 0; i < count; ++i)
            m_people.push_back(person(i));
    }
    // position runs past last once moveNext passes the end; current then gives an empty Person
    // instead of reading out of range.
    int position() const override { return m_position; }
    int last() const override { return int(m_people.size()) - 1; }
    // An empty walk stands at -1, so it has no current person.
    void moveFirst() override { m_position = m_people.empty() ? -1 : 0; }
    void moveNext() override { ++m_position; }
    Person current() const override
    {
        return m_position >= 0 && m_position < int(m_people.size()) ? m_people[m_position]
                                                                    : Person();
    }
    std::vector<Person> m_people;
    // Starts at 0 even without moveFirst; tests also set it directly to start a walk in the
    // middle.
    int m_position = 0;
};

// Names of the data rows of a global page, in order (head rows carry a line
// break after their "<tr>", data rows do not).
QStringList rowNames(const QString &page)
{
    QStringList names;
    // Piece 0 is everything before the first data row; each later piece starts with a name cell
    // and is cut at its first </td>.
    const QStringList rows = page.split(u"<tr><td>"_s);
    for (qsizetype i = 1; i < rows.size(); ++i)
        names << rows[i].left(rows[i].indexOf(u"</td>"_s));
    return names;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void splitsTheShippedLayout()
    {
        const auto parts = Templates::splitGlobal(globalTemplate(OneRow));
        QVERIFY(parts);
        // The head keeps the <html> start and ends with the last cell before the separator row;
        // the line ends and row tags around the cut are gone.
        QVERIFY(parts->head.endsWith(u"<td>单位[呈报单位]</td>"_s));
        QVERIFY(parts->head.startsWith(u"<html>"_s));
        QCOMPARE(parts->row, u"<td>[姓名]</td>"_s);
    }

    void repeatsEveryRowOfTheRowTemplate()
    {
        // With two data rows the row template spans both, from inside the first <tr> to inside the
        // last </tr>, keeping the tags and line ends between them.
        const QString rows = OneRow + u"\r\n  <tr>\r\n<td>[性别]</td>\r\n  </tr>"_s;
        const auto parts = Templates::splitGlobal(globalTemplate(rows));
        QVERIFY(parts);
        QCOMPARE(parts->row, u"<td>[姓名]</td>\r\n  </tr>\r\n  <tr>\r\n<td>[性别]</td>"_s);
    }

    void splitOfOddTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("splits");
        // Without a [分隔符] placeholder there is nothing to cut at; the other rows show a split even
        // with the separator in the last row, in upper-case tags, or standing alone.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no separator") << u"<table><tr><td>[姓名]</td></tr></table>"_s << false;
        QTest::newRow("separator in the last row")
            << u"<table>\r\n  <tr>\r\n<td>[分隔符]</td>\r\n  </tr>\r\n</table>"_s << true;
        QTest::newRow("upper-case tags")
            << u"<TABLE>\r\n  <TR>\r\n<TD>[分隔符]</TD>\r\n  </TR>\r\n  <TR><TD>[姓名]</TD></TR>"_s
            << true;
        QTest::newRow("separator first") << u"[分隔符]"_s << true;
    }

    void splitOfOddTemplates()
    {
        QFETCH(QString, text);
        QFETCH(bool, splits);
        QCOMPARE(Templates::splitGlobal(text).has_value(), splits);
    }

    void rendersText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rendered");
        // Blanks become &nbsp; and a CR LF pair closes the paragraph and opens another with P,
        // while a lone CR or LF and markup characters pass through untouched.
        QTest::newRow("blank") << u"张 三"_s << u"张&nbsp;三"_s;
        QTest::newRow("two lines") << u"一\r\n二"_s << u"一</p>"_s + P + u"二"_s;
        QTest::newRow("lone CR and LF") << u"一\r二\n三"_s << u"一\r二\n三"_s;
        QTest::newRow("markup") << u"<b>&</b>"_s << u"<b>&</b>"_s;
    }

    void rendersText()
    {
        QFETCH(QString, value);
        QFETCH(QString, rendered);
        QCOMPARE(Filling::renderText(value), rendered);
    }

    void rendersDatesAndAges_data()
    {
        // The placeholder is filled from editors[editor] of an otherwise empty person; pattern
        // chooses the date layout and cutOff is the date ages are counted to.
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pattern 0")
            << u"[出生日期]"_s << 2 << u"1970-5-20"_s << 0 << u"1970年5月20日"_s;
        QTest::newRow("pattern 9") << u"[出生日期]"_s << 2 << u"1970-5-20"_s << 9 << u"70.05.20"_s;
        QTest::newRow("free text")
            << u"[出生日期]"_s << 2 << u"不详 待查"_s << 0 << u"不详&nbsp;待查"_s;
        // Born 1965-3-2, the age at the 2002-6-1 cut-off is 37; the two-digit year 65 gives the
        // same age, so it is read as 1965.
        QTest::newRow("age") << u"[年龄]"_s << 2 << u"1965-3-2"_s << 0 << u"37"_s;
        QTest::newRow("two-digit age") << u"[年龄]"_s << 2 << u"65-3-2"_s << 0 << u"37"_s;
        // Born 2002-1-1 gives age 0, shown as two blanks just like an empty birth date; a
        // relation's age of zero gives an empty text instead, and empty party or working years
        // show 0.
        QTest::newRow("age zero") << u"[年龄]"_s << 2 << u"2002-1-1"_s << 0 << u"  "_s;
        QTest::newRow("age empty") << u"[年龄]"_s << 2 << QString() << 0 << u"  "_s;
        QTest::newRow("relation age zero")
            << u"[社会关系2的年龄]"_s << 31 << u"02-3-3"_s << 0 << QString();
        QTest::newRow("party years empty") << u"[党龄]"_s << 5 << QString() << 0 << u"0"_s;
        QTest::newRow("working years empty") << u"[工龄]"_s << 8 << QString() << 0 << u"0"_s;
    }

    void rendersDatesAndAges()
    {
        QFETCH(QString, placeholder);
        QFETCH(int, editor);
        QFETCH(QString, value);
        QFETCH(int, pattern);
        QFETCH(QString, shown);
        Person p;
        p.editors[editor] = value;
        Filling::Context context;
        context.datePattern = pattern;
        // Ages are counted to this fixed date: 1965-3-2 gives 37.
        context.cutOff = QDate(2002, 6, 1);
        QString text = u"<td>"_s + placeholder + u"</td>"_s;
        Filling::fill(text, p, context);
        QCOMPARE(text, u"<td>"_s + shown + u"</td>"_s);
    }

    void agesNeverCarryOver()
    {
        Person p;
        // Only editor 26 holds a date: 1950-1-1 gives 52 at the cut-off for the first relation,
        // while the second relation stays empty rather than reusing that age.
        p.editors[26] = u"1950-1-1"_s;
        Filling::Context context;
        context.cutOff = QDate(2002, 6, 1);
        QString text = u"[社会关系1的年龄]|[社会关系2的年龄]"_s;
        Filling::fill(text, p, context);
        QCOMPARE(text, u"52|"_s);
    }

    void placeholdersInsideValues()
    {
        Person p;
        p.editors[21] = u"见[培训情况]与[姓名]"_s;
        p.editors[66] = u"党校"_s;
        p.editors[0] = u"王五"_s;
        // Each [审批机关意见] becomes editor 55's 同意, and [奖惩情况] becomes editor 21's text, whose own
        // brackets are then filled in turn.
        QString text = u"[审批机关意见][奖惩情况][审批机关意见][审批机关意见]"_s;
        p.editors[55] = u"同意"_s;
        Filling::fill(text, p, {});
        // 培训情况 comes after 奖惩情况 and is replaced; 姓名 came before and stays.
        QCOMPARE(text, u"同意见党校与[姓名]同意同意"_s);
    }

    void unknownBracketsStay()
    {
        QString text = u"[职级][姓名]"_s;
        // An unknown bracketed text is left as written while a known one beside it is filled.
        Filling::fill(text, person(0, u"李"_s), {});
        QCOMPARE(text, u"[职级]李"_s);
    }

    void photoIsReferencedByPosition_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("photo") << u"7.jpg"_s << u"<img border=\"0\" src=\"7.jpg\" >"_s;
        QTest::newRow("none") << QString() << QString();
    }
    void photoIsReferencedByPosition()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        int written = -1;
        Filling::Context context;
        // writePhoto receives the person's position and returns the file name to reference; an
        // empty name leaves [照片] as nothing, but the callback is still called with 7.
        context.writePhoto = [&written, &file](int position) {
            written = position;
            return file;
        };
        QString text = u"[照片]"_s;
        Filling::fill(text, person(7), context);
        QCOMPARE(text, shown);
        QCOMPARE(written, 7);
    }

    void recordTableAppendsCustomRows()
    {
        Person p = person(0);
        p.editors[61] = u"特长"_s;
        p.editors[60] = u"书法"_s;
        p.editors[65] = u"备注"_s;
        p.editors[64] = u"无"_s;
        // With these flags, editor pairs 61/60 and 65/64 each become a label cell and a 100-column
        // value cell, added as rows before </table>; the template's </table></body> tail comes out
        // as a single </table>.
        const QString page =
            Filling::recordTable(u"<table><tr><td>[姓名]</td></tr></table></body>"_s, p,
                                 {true, false, true}, {})
                .value();
        QCOMPARE(page, u"<table><tr><td>人0</td></tr>"
                       u"<tr><td>"_s +
                           P + u"特长</td><td colspan=\"100\">"_s + P +
                           u"书法</td></tr><tr><td>"_s + P + u"备注</td><td colspan=\"100\">"_s +
                           P + u"无</td></tr></table>"_s);
    }

    void recordTableWithoutTableEnd()
    {
        // Without a </table> in the template, one is still appended at the end.
        const QString page = Filling::recordTable(u"<p>[姓名]</p>"_s, person(0), {}, {}).value();
        QCOMPARE(page, u"<p>人0</p></table>"_s);
    }

    void pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("size");
        // Each list is one page, in call order, and the size text goes through Filling::pageSize.
        QTest::addColumn<QList<QStringList>>("pages");
        const QStringList first5 = {u"人0"_s, u"人1"_s, u"人2"_s, u"人3"_s, u"人4"_s};
        const QStringList next5 = {u"人5"_s, u"人6"_s, u"人7"_s, u"人8"_s, u"人9"_s};
        // Ten persons in fives give two full pages, and a third call starts again at 人0: the walk
        // wraps after its last person.
        QTest::newRow("10 by 5") << 10 << u" 5"_s << QList<QStringList>{first5, next5, first5};
        QTest::newRow("6 by 5") << 6 << u" 5"_s << QList<QStringList>{first5, {u"人5"_s}, first5};
        QTest::newRow("one person") << 1 << u" 5"_s << QList<QStringList>{{u"人0"_s}, {u"人0"_s}};
        // 2.9 gives pages of two, so the size is cut to 2 rather than rounded.
        QTest::newRow("2.9") << 5 << u"2.9"_s
                             << QList<QStringList>{{u"人0"_s, u"人1"_s},
                                                   {u"人2"_s, u"人3"_s},
                                                   {u"人4"_s},
                                                   {u"人0"_s, u"人1"_s}};
        // A zero, negative or non-numeric size gives pages without data rows, and so does an empty
        // walk.
        QTest::newRow("zero") << 3 << u"0"_s << QList<QStringList>{{}, {}};
        QTest::newRow("text") << 3 << u"五条"_s << QList<QStringList>{{}, {}};
        QTest::newRow("negative") << 3 << u"-2"_s << QList<QStringList>{{}};
        QTest::newRow("nobody") << 0 << u" 5"_s << QList<QStringList>{{}};
    }

    void pages()
    {
        QFETCH(int, count);
        QFETCH(QString, size);
        QFETCH(QList<QStringList>, pages);
        const auto parts = Templates::splitGlobal(globalTemplate(OneRow));
        QVERIFY(parts);
        ListWalk walk(count);
        // One walk serves every call, so each page continues where the previous one stopped.
        walk.moveFirst();
        for (const QStringList &expected : pages) {
            const QString page =
                Filling::globalTable(*parts, walk, Filling::pageSize(size), {}, {}).value();
            QCOMPARE(rowNames(page), expected);
            // A page with data rows ends its last row and the table together.
            QVERIFY(page.endsWith(u"</td></tr></table>"_s) || expected.isEmpty());
        }
    }

    // A roster printed whole holds every person from the first, wherever the
    // walk stood, and leaves the walk on the first again.
    void wholeRosterHoldsEveryPerson_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::newRow("seven from the third") << 7 << 2;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("from the last") << 4 << 3;
    }
    void wholeRosterHoldsEveryPerson()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        const auto parts = Templates::splitGlobal(globalTemplate(OneRow));
        ListWalk walk(count);
        // moveFirst puts the walk back on 0 before the call, so the page must hold 人0 to the last
        // person and leave the walk on 0.
        walk.m_position = from;
        walk.moveFirst();
        const QString page =
            Filling::globalTable(*parts, walk, Filling::WholeRoster, {}, {}).value();
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << u"人%1"_s.arg(i);
        QCOMPARE(rowNames(page), all);
        QCOMPARE(walk.position(), 0);
    }

    // The title mark shows the typed title as text, in the head only: a
    // person's value that holds the mark keeps it.
    void titleMarkShowsTheTitleAsText()
    {
        // The head gets a [标题] paragraph before the table; section keeps the rest of the template
        // from its first <table> on.
        const auto parts = Templates::splitGlobal(u"<p>[标题]</p><table>\r\n"_s +
                                                  globalTemplate(OneRow).section(u"<table>"_s, 1));
        QVERIFY(parts);
        ListWalk walk(2);
        // The first person's name is the mark itself, to show that values are not searched for it.
        walk.m_people[0].editors[0] = u"[标题]"_s;
        Filling::Context context;
        context.title = u"临河县<b>干部</b>"_s;
        const QString page = Filling::globalTable(*parts, walk, 5, {}, context).value();
        // The title is escaped as text and appears exactly once, in the head.
        QVERIFY(page.startsWith(u"<p>临河县&lt;b&gt;干部&lt;/b&gt;</p>"_s));
        QCOMPARE(page.count(u"临河县"_s), 1);
        QVERIFY(page.contains(u"<tr><td>[标题]</td></tr>"_s));
    }

    void lastPersonOfAWalkGetsFixedWidths()
    {
        const auto parts = Templates::splitGlobal(globalTemplate(OneRow));
        ListWalk walk(3);
        // With these flags and three persons, the first two rows get cells of width 10% and the
        // row of the walk's last person gets a cell of width 100, after all the others.
        const QString page =
            Filling::globalTable(*parts, walk, 5, {false, false, true}, {}).value();
        QCOMPARE(page.count(u"<td width=\"10%\">"_s), 2);
        QCOMPARE(page.count(u"<td width=\"100\">"_s), 1);
        QVERIFY(page.indexOf(u"<td width=\"100\">"_s) > page.lastIndexOf(u"<td width=\"10%\">"_s));
    }

    void headTakesTheFirstPersonOfThePage()
    {
        const auto parts = Templates::splitGlobal(globalTemplate(OneRow));
        ListWalk walk(4);
        // The head's [呈报单位] takes editor 54 of the person the page starts with, here the third,
        // since the walk stands at 2.
        walk.m_people[2].editors[54] = u"组织部"_s;
        walk.m_position = 2;
        Person &third = walk.m_people[2];
        third.editors[61] = u"备注"_s;
        const QString page =
            Filling::globalTable(*parts, walk, 5, {true, false, false}, {}).value();
        // The head cell is followed by a cell with that person's editor 61 and then by the first
        // data row.
        QVERIFY(page.contains(u"<td>单位组织部</td><td>"_s + P + u"备注</td><tr>"_s));
    }

    void readsAndWritesGb18030()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(u"报表.htm"_s);
        // 𠈌 lies outside GBK.
        QVERIFY(Templates::writePage(page, u"<td>王𠈌</td>"_s));
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written bytes must decode with Templates::Encoding without any error.
        QStringDecoder decode(Templates::Encoding);
        const QString back = decode(file.readAll());
        QVERIFY(!decode.hasError());
        // The page says what it is written in, so a viewer reads it so.
        QCOMPARE(back, u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB18030\">"
                       u"<td>王𠈌</td>"_s);
        // read gives back the same text, meta tag included, and gives nothing for an absent file.
        QCOMPARE(Templates::read(page), std::optional<QString>(back));
        QVERIFY(!Templates::read(dir.filePath(u"没有.rmj"_s)));
    }

    // A row template of megabytes times a thousand persons per page would
    // make a page of gigabytes: the filling stops at the page limit instead.
    void globalPageStopsAtItsLimit()
    {
        // One row of more than a million characters: at 1000 persons per page the page would pass
        // MaximumPageCharacters.
        const QString cells = u"<td>[姓名]</td><td>"_s + QString(1024 * 1024, u'x') + u"</td>"_s;
        const auto parts =
            Templates::splitGlobal(globalTemplate(u"  <tr>\r\n"_s + cells + u"\r\n  </tr>"_s));
        QVERIFY(parts);
        ListWalk walk(1000);
        walk.moveFirst();
        // globalTable gives no page at all when the limit would be passed.
        QVERIFY(!Filling::globalTable(*parts, walk, 1000, {}, {}));
        // Rows up to the limit were made, none past it.
        QVERIFY(walk.position() < 1000);
        QVERIFY(qint64(walk.position()) * parts->row.size() <= Filling::MaximumPageCharacters);

        // The same template makes pages of a sane number of persons.
        walk.moveFirst();
        // With the walk reset, five persons fit well under the limit.
        const auto page = Filling::globalTable(*parts, walk, 5, {}, {});
        QVERIFY(page);
        QCOMPARE(rowNames(*page), (QStringList{u"人0"_s, u"人1"_s, u"人2"_s, u"人3"_s, u"人4"_s}));
    }

    // Placeholders inside values are filled again; a value that repeats one
    // whose own value is long multiplies the page, up to the limit and no further.
    void valuesCannotMultiplyThePagePastTheLimit_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("made");
        QTest::newRow("a few") << 3 << true;
        QTest::newRow("thousands") << 5000 << false;
    }

    void valuesCannotMultiplyThePagePastTheLimit()
    {
        QFETCH(int, repeats);
        QFETCH(bool, made);
        // The name repeats [民族] and editor 3 holds 20000 characters, so filling gives 20000 times
        // repeats characters: 3 repeats make 60000 and a page, while 5000 would make 100 million
        // and give no page.
        Person p = person(0, u"[民族]"_s.repeated(repeats));
        p.editors[3] = QString(20000, u'汉');
        const auto page =
            Filling::recordTable(u"<table><tr><td>[姓名]</td></tr></table>"_s, p, {}, {});
        QCOMPARE(bool(page), made);
        if (page)
            QCOMPARE(page->count(u'汉'), 20000 * repeats);
    }

    // Editors save UTF-8 today: such a template is read as UTF-8 when it says
    // so; every other one stays GB18030 as the shipped ones are.
    void readsTemplateEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString page = u"<html><head>%1<title>任免</title></head><body><table><tr>"
                             u"<td>姓名</td><td>[姓名]</td></tr></table></body></html>"_s;
        QStringEncoder gb(Templates::Encoding);
        const QByteArray utf8Meta =
            page.arg(u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"_s)
                .toUtf8();
        // The byte order mark alone must be enough to read the file as UTF-8.
        QTest::newRow("utf-8 with bom") << "\xEF\xBB\xBF" + page.arg(QString()).toUtf8();
        // Some tools add their mark to a file that has one already.
        QTest::newRow("utf-8 with two boms")
            << "\xEF\xBB\xBF\xEF\xBB\xBF" + page.arg(QString()).toUtf8();
        QTest::newRow("utf-8 meta charset") << utf8Meta;
        QTest::newRow("utf-8 html5 meta") << page.arg(u"<META charset='UTF8'>"_s).toUtf8();
        // gb encodes with Templates::Encoding; these pages carry no charset or a non-UTF-8 one.
        QTest::newRow("gbk") << QByteArray(gb.encode(page.arg(QString())));
        QTest::newRow("gbk meta gb2312")
            << QByteArray(gb.encode(page.arg(u"<meta http-equiv=\"Content-Type\" "
                                             u"content=\"text/html; charset=gb2312\">"_s)));
        // A page that claims UTF-8 but is not is read as before.
        QTest::newRow("gbk claiming utf-8")
            << QByteArray(gb.encode(page.arg(u"<meta charset=\"utf-8\">"_s)));
    }

    void readsTemplateEncodings()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"模板.rmj"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Every variant must read to text that starts with <html>, so any byte order marks are
        // gone, and must fill to a page where the name lands in its cell.
        const auto text = Templates::read(path);
        QVERIFY(text);
        QVERIFY(text->startsWith(u"<html>"_s));
        QVERIFY(text->contains(u"<title>任免</title>"_s));
        const auto page = Filling::recordTable(*text, person(0, u"张明远"_s), {}, {});
        QVERIFY(page);
        QVERIFY(page->contains(u"<td>姓名</td><td>张明远</td>"_s));
    }

    // A template path naming a device or a pipe is refused at once instead
    // of being read for ever or blocking the program.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symlink to /dev/zero") << u"zero"_s;
        QTest::newRow("fifo") << u"fifo"_s;
        QTest::newRow("directory") << u"directory"_s;
    }

    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"模板.rmj"_s);
        if (kind == u"zero"_s) {
            if (!QFileInfo::exists(u"/dev/zero"_s))
                QSKIP("no /dev/zero on this machine");
            // A link to /dev/zero would give bytes without end if it were read.
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else if (kind == u"fifo"_s) {
            // Opening a FIFO for reading blocks until some writer opens it, and none ever does
            // here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        // read must refuse within five seconds rather than read or wait.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Templates::read(path));
        QVERIFY(clock.elapsed() < 5000);
    }

    // Templates that are not what they should be are read without harm: a
    // large one whole, binary bytes as whatever characters they decode to.
    void oddTemplateFiles()
    {
        QTemporaryDir dir;
        const QString large = dir.filePath(u"大.rmq"_s);
        {
            QFile file(large);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QStringEncoder encode(Templates::Encoding);
            const QByteArray row = encode(u"  <tr>\r\n<td>[姓名]</td>\r\n  </tr>\r\n"_s);
            file.write(encode(globalTemplate(OneRow)));
            // Data rows are added until the file passes 10 MiB.
            while (file.size() < 10 * 1024 * 1024)
                file.write(row);
        }
        const auto text = Templates::read(large);
        QVERIFY(text);
        const auto parts = Templates::splitGlobal(*text);
        QVERIFY(parts);
        // The whole large file is read and split, and its head still ends with a cell.
        QCOMPARE(parts->head.right(5), u"</td>"_s);

        const QString binary = dir.filePath(u"乱码.rmj"_s);
        {
            QFile file(binary);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes;
            // The bytes cover every value from 0 to 255 in a scrambled order.
            for (int i = 0; i < 4096; ++i)
                bytes.append(char((i * 7919) % 256));
            file.write(bytes);
        }
        const auto garbage = Templates::read(binary);
        QVERIFY(garbage);
        // Garbage still reads to some text; it has no separator to split on, yet it fills to a
        // record table ending with </table>.
        QVERIFY(!Templates::splitGlobal(*garbage));
        const QString page = Filling::recordTable(*garbage, person(0), {}, {}).value();
        QVERIFY(page.endsWith(u"</table>"_s));

        const QString empty = dir.filePath(u"空.rmj"_s);
        QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
        // An empty file reads to an empty string, not to nothing, and fills to a bare </table>.
        QCOMPARE(Templates::read(empty), std::optional<QString>(QString()));
        QCOMPARE(Filling::recordTable(QString(), person(0), {}, {}), std::optional(u"</table>"_s));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        // The label is the file name without folder or extension, for backslash and slash paths
        // alike; the one-character name x gives no label.
        QTest::newRow("windows path")
            << u"C:\\模板\\干部任免审批表（上）.rmj"_s << u"干部任免审批表（上）"_s;
        QTest::newRow("slash path") << u"/a/b/领导干部花名册.rmq"_s << u"领导干部花名册"_s;
        QTest::newRow("short name") << u"/a/b/x.r"_s << QString();
    }

    void labels()
    {
        QFETCH(QString, path);
        QFETCH(QString, label);
        QCOMPARE(Templates::labelText(path).value_or(QString()), label);
    }
};

// A QCoreApplication-based main with no GUI, enough for templates and pages.
QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
