// The five default templates shipped beside the program: their bytes and
// layout, and that a full person fills every placeholder they hold.

#include "logic/reports/Filling.h"
#include "logic/reports/PhotoFiles.h"
#include "logic/reports/Templates.h"
#include "logic/reports/Vocabulary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;
using Filling::Person;

namespace {

QString shippedPath(const QString &relative)
{
    // Relative paths resolve against the directory named in the ZANTHE_DATADIR environment
    // variable.
    return QDir(qEnvironmentVariable("ZANTHE_DATADIR")).filePath(relative);
}

// The .rmj templates fill one person's page; the .rmq ones are split into a head and a row
// repeated per person.
const QString FrontSide = u"记录表模板/干部任免审批表（上）.rmj"_s;
const QString BackSide = u"记录表模板/干部任免审批表（下）.rmj"_s;
const QString RecordSheet = u"记录表模板/干部基本档案表.rmj"_s;
const QString BasicRoster = u"全局表模板/基本档案全局表.rmq"_s;
const QString LeadersRoster = u"全局表模板/领导干部花名册.rmq"_s;

QByteArray shippedBytes(const QString &relative)
{
    // A file that cannot be opened yields empty bytes, which layout reports along with the full
    // path.
    QFile file(shippedPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every bracketed word of a text, such as "[姓名]".
QStringList bracketed(const QString &text)
{
    // A word is one or more characters other than brackets, angle brackets and white space,
    // enclosed in brackets. HTML tags and bracketed phrases with blanks are therefore not taken.
    // Being static, the expression is compiled once.
    static const QRegularExpression word(u"\\[[^\\[\\]<>\\s]+\\]"_s);
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

QStringList vocabulary()
{
    // The placeholder texts the vocabulary knows, which serve as the list of allowed words.
    QStringList texts;
    for (const Vocabulary::Placeholder &placeholder : Vocabulary::placeholders())
        texts << placeholder.text;
    return texts;
}

// A person with every field filled, multi-line texts and all six relations;
// no value holds a bracket, so any bracket left on a page is a placeholder
// the filler did not know.
Person samplePerson(int position, const QString &name)
{
    // Born 1968-03-15, the person is 56 at fixedDay's cut-off. The relations' birth years run
    // 1940, 1945 and so on up to 1965.
    Person p;
    p.position = position;
    auto &e = p.editors;
    e[0] = name;
    e[1] = u"男"_s;
    e[2] = u"1968-03-15"_s;
    e[3] = u"汉族"_s;
    e[4] = u"山东济南"_s;
    e[5] = u"1990-07-01"_s;
    e[6] = u"健康"_s;
    e[7] = u"山东章丘"_s;
    e[8] = u"1989-08-01"_s;
    e[9] = u"大学本科"_s;
    e[10] = u"经济学学士"_s;
    e[11] = u"山东大学经济系国民经济管理专业"_s;
    e[12] = u"三档"_s;
    e[13] = u"1850"_s;
    e[14] = u"十二级"_s;
    e[15] = u"1320"_s;
    e[16] = u"经济管理\r\n财政金融"_s;
    e[17] = u"临河县人民政府副县长"_s;
    e[18] = u"临河县委常委、县人民政府常务副县长"_s;
    e[19] = u"临河县人民政府副县长"_s;
    e[20] = u"1985.09--1989.07 山东大学经济系学生\r\n1989.08--1996.05 临河县计划委员会科员"
            u"\r\n1996.05--2024.05 临河县人民政府副县长"_s;
    e[21] = u"1998年被评为全省优秀公务员。"_s;
    e[22] = u"2021年至2023年年度考核均为优秀。"_s;
    e[23] = u"工作需要。"_s;
    const QString titles[6] = {u"妻子"_s, u"儿子"_s, u"父亲"_s, u"母亲"_s, u"哥哥"_s, u"妹妹"_s};
    // Each relation takes five consecutive editors from 24, so relation k+1 uses 24+5k to 28+5k
    // and the six end at editor 53.
    for (int k = 0; k < 6; ++k) {
        e[24 + 5 * k] = u"亲属%1"_s.arg(k + 1);
        e[25 + 5 * k] = titles[k];
        e[26 + 5 * k] = u"19%1-05-20"_s.arg(40 + 5 * k);
        e[27 + 5 * k] = u"中共党员"_s;
        e[28 + 5 * k] = u"临河县第一中学教师"_s;
    }
    e[54] = u"中共临河县委组织部"_s;
    e[55] = u"同意。"_s;
    e[56] = u"同意任命。"_s;
    e[57] = u"2024-05-20"_s;
    e[58] = u"2024-05-28"_s;
    e[59] = u"2024-06-03"_s;
    // Custom field k's name and value go to the editors Vocabulary names, marked 名称k and 内容k so
    // they can be found on the page.
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        e[Vocabulary::customNameEditor(k)] = u"名称%1"_s.arg(k);
        e[Vocabulary::customValueEditor(k)] = u"内容%1"_s.arg(k);
    }
    e[66] = u"2015年党校中青年干部培训班结业"_s;
    e[67] = u"中共党员"_s;
    return p;
}

// Serves the sample persons in list order to the global filler, with each person's index as its
// position.
class ListWalk : public Filling::Walk
{
public:
    explicit ListWalk(const QStringList &names)
    {
        for (const QString &name : names)
            m_people.push_back(samplePerson(int(m_people.size()), name));
    }
    int position() const override { return m_position; }
    int last() const override { return int(m_people.size()) - 1; }
    void moveFirst() override { m_position = 0; }
    void moveNext() override { ++m_position; }
    Person current() const override { return m_people.at(m_position); }

private:
    std::vector<Person> m_people;
    int m_position = 0;
};

// Every flag set; with this choice the tests expect custom-field rows at the end of the pages.
const Filling::AppendChoice AllCustomFields = {true, true, true};

// A fixed cut-off keeps ages stable, so the sample person always shows as （56岁）.
Filling::Context fixedDay()
{
    Filling::Context context;
    context.cutOff = QDate(2024, 6, 1);
    return context;
}

// The placeholders of the six relations' columns, such as "[社会关系3的姓名]".
QStringList relationPlaceholders(const QStringList &items)
{
    // Relations 1 to 6, each with all items in the given order.
    QStringList list;
    for (int k = 1; k <= 6; ++k) {
        for (const QString &item : items)
            list << u"[社会关系%1的%2]"_s.arg(k).arg(item);
    }
    return list;
}

} // namespace

class TestShippedTemplates : public QObject
{
    Q_OBJECT

private slots:
    // One row per shipped template, named by its relative path.
    void layout_data()
    {
        QTest::addColumn<QString>("relative");
        for (const QString &relative :
             {FrontSide, BackSide, RecordSheet, BasicRoster, LeadersRoster})
            QTest::newRow(qPrintable(relative)) << relative;
    }

    // GBK bytes declared as GB18030, as the program reads them; CR LF lines,
    // row tags alone on their lines two blanks in, lower-case tags, nothing
    // to run or fetch, and only known placeholders.
    void layout()
    {
        QFETCH(QString, relative);
        const QByteArray bytes = shippedBytes(relative);
        QVERIFY2(!bytes.isEmpty(), qPrintable(shippedPath(relative)));

        // Decoding as GBK must raise no error, so the bytes stay inside GBK even though the page
        // declares the wider gb18030.
        QStringDecoder gbk("GBK");
        QVERIFY(gbk.isValid());
        const QString text = gbk(bytes);
        QVERIFY(!gbk.hasError());
        QVERIFY(text.contains(u"charset=gb18030"_s));

        // Each LF must follow a CR, and each CR must be followed by an LF; the message gives the
        // byte offset.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(u"LF alone at %1"_s.arg(i)));
            if (bytes[i] == '\r')
                QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                         qPrintable(u"CR alone at %1"_s.arg(i)));
        }
        QVERIFY(text.endsWith(u"\r\n"_s));

        // Each line with a row tag must hold only that tag, indented by exactly two spaces. The
        // detection is case-insensitive but the pattern is not, so upper-case row tags fail.
        static const QRegularExpression rowLine(u"^  (<tr( [^<>]*)?>|</tr>)$"_s);
        int rowTags = 0;
        for (const QString &line : text.split(u"\r\n"_s)) {
            if (line.contains(u"<tr"_s, Qt::CaseInsensitive) ||
                line.contains(u"</tr"_s, Qt::CaseInsensitive)) {
                QVERIFY2(rowLine.match(line).hasMatch(), qPrintable(line));
                ++rowTags;
            }
        }
        // At least six row tags, and an even count, as opening and closing tags pair up.
        QVERIFY(rowTags >= 6);
        QCOMPARE(rowTags % 2, 0);

        // The case-insensitive count equals the exact one only when every cell and table tag is in
        // lower case.
        for (const QString &tag : {u"<td"_s, u"</td>"_s, u"<table"_s, u"</table>"_s})
            QCOMPARE(text.count(tag, Qt::CaseInsensitive), text.count(tag));
        // No script and no URL scheme separator.
        QVERIFY(!text.contains(u"<script"_s, Qt::CaseInsensitive));
        QVERIFY(!text.contains(u"://"_s));

        const QStringList known = vocabulary() << u"[分隔符]"_s << Templates::TitleMark;
        for (const QString &word : bracketed(text)) {
            // A placeholder with an option is known by what stands before it.
            const QString plain = word.section(Vocabulary::OptionSeparator, 0, 0);
            QVERIFY2(known.contains(word) || known.contains(plain + u']'), qPrintable(word));
        }
    }

    // Each row names a template, the placeholders it must hold, the one its last table must hold,
    // and the texts the filled page must show.
    void recordTables_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QStringList>("holds");
        // What the last table, which receives the custom-field rows, holds.
        QTest::addColumn<QString>("inLastTable");
        // Values of the sample person as the page shows them.
        QTest::addColumn<QStringList>("shows");
        QTest::newRow("front side")
            << FrontSide
            << QStringList{u"[姓名]"_s,
                           u"[性别]"_s,
                           u"[出生日期:yyyy.mm]"_s,
                           u"[年龄]"_s,
                           u"[照片]"_s,
                           u"[民族]"_s,
                           u"[籍贯]"_s,
                           u"[出生地]"_s,
                           u"[入党时间:yyyy.mm]"_s,
                           u"[参加工作时间:yyyy.mm]"_s,
                           u"[健康状况]"_s,
                           u"[全日制教育学位]"_s,
                           u"[专业技术职务]"_s,
                           u"[熟悉何种专业技术及有何种专长]"_s,
                           u"[学历]"_s,
                           u"[毕业院校及专业]"_s,
                           u"[现任职务]"_s,
                           u"[拟任职务]"_s,
                           u"[拟免职务]"_s,
                           u"[简历:适应一页]"_s}
            << u"[简历:适应一页]"_s << QStringList{u"张明远"_s, u"1968.03"_s, u"（56岁）"_s};
        // Six relations with five columns each; 亲属6 on the page shows that the sixth relation is
        // filled.
        QTest::newRow("back side") << BackSide
                                   << QStringList{u"[奖惩情况]"_s,
                                                  u"[年度考核结果]"_s,
                                                  u"[任免理由]"_s,
                                                  u"[呈报单位]"_s,
                                                  u"[呈报日期:yyyy年m月d日]"_s,
                                                  u"[审批机关意见]"_s,
                                                  u"[审批机关意见填写日期:yyyy年m月d日]"_s,
                                                  u"[行政任免机关意见]"_s,
                                                  u"[行政任免机关意见填写日期:yyyy年m月d日]"_s,
                                                  u"[其他家庭成员行]"_s,
                                                  u"[填表人]"_s} +
                                          relationPlaceholders({u"称谓"_s, u"姓名"_s, u"年龄"_s,
                                                                u"政治面貌"_s, u"工作单位"_s})
                                   << u"[填表人]"_s
                                   << QStringList{u"亲属6"_s, u"2024年5月20日"_s, u"同意任命。"_s,
                                                  u"行政<br>机关<br>任免<br>意见"_s};
        QTest::newRow("basic record sheet")
            << RecordSheet
            << QStringList{u"[姓名]"_s,         u"[出生日期]"_s,     u"[照片]"_s,
                           u"[政治面貌]"_s,     u"[党龄]"_s,         u"[工龄]"_s,
                           u"[学历]"_s,         u"[现任职务]"_s,     u"[职务工资档次]"_s,
                           u"[职务工资金额]"_s, u"[级别工资级别]"_s, u"[级别工资金额]"_s,
                           u"[简历]"_s,         u"[奖惩情况]"_s,     u"[培训情况]"_s,
                           u"[年度考核结果]"_s, u"[自定义名称1]"_s,  u"[自定义字段3]"_s} +
                   relationPlaceholders(
                       {u"称谓"_s, u"姓名"_s, u"出生日期"_s, u"政治面貌"_s, u"工作单位"_s})
            << u"[自定义字段3]"_s << QStringList{u"张明远"_s, u"名称2"_s, u"财政金融"_s};
    }

    void recordTables()
    {
        QFETCH(QString, relative);
        QFETCH(QStringList, holds);
        QFETCH(QString, inLastTable);
        QFETCH(QStringList, shows);
        // read yields nothing when the template cannot be read, so that is checked before the text
        // is used.
        const auto text = Templates::read(shippedPath(relative));
        QVERIFY(text);
        QVERIFY(text->contains(u"</table>"_s));
        for (const QString &placeholder : holds)
            QVERIFY2(text->contains(placeholder), qPrintable(placeholder));
        // From the last table tag on, the table that receives the custom-field rows.
        const QString lastTable = text->mid(text->lastIndexOf(u"<table"_s));
        QVERIFY(lastTable.contains(inLastTable));

        int photos = 0;
        Filling::Context context = fixedDay();
        // Counts photo writes and answers each with PhotoFiles' file name for the position; the
        // filler must ask once per [照片] in the template.
        context.writePhoto = [&photos](int position) {
            ++photos;
            return PhotoFiles::fileName(position);
        };
        const QString page =
            Filling::recordTable(*text, samplePerson(4, u"张明远"_s), AllCustomFields, context)
                .value();
        // No bracketed word may be left, so every placeholder was replaced; the message lists any
        // leftovers.
        QVERIFY2(bracketed(page).isEmpty(), qPrintable(bracketed(page).join(u' ')));
        QCOMPARE(photos, text->count(u"[照片]"_s));
        // The last custom value, 内容3, closes the last table and the page; nothing follows it, not
        // even a closing body tag.
        QVERIFY(page.endsWith(u"<td colspan=\"100\"><p style=\"margin-top: 0; margin-bottom: "
                              u"0\">内容3</td></tr></table>"_s));
        QVERIFY(!page.contains(u"</body>"_s));
        // Values as formatted: the yyyy.mm option turns 1968-03-15 into 1968.03.
        for (const QString &value : shows)
            QVERIFY2(page.contains(value), qPrintable(value));
    }

    // Each cell shows what its label says: the degree the sample person holds
    // in 学位或专业技术职务 shows in the full-time 学历学位 cell only, never as the
    // professional title.
    void frontSideCellsSayWhatTheirLabelsSay()
    {
        const auto text = Templates::read(shippedPath(FrontSide));
        QVERIFY(text);
        const QString page =
            Filling::recordTable(*text, samplePerson(0, u"张明远"_s), {}, fixedDay()).value();
        // Returns the first cell after the label, from its opening tag up to but not including its
        // closing tag. A missing label yields a marker that cannot equal an expected cell.
        const auto cellAfter = [&page](const QString &label) {
            const qsizetype at = page.indexOf(label);
            if (at < 0)
                return u"(no label)"_s;
            const qsizetype start = page.indexOf(u"<td"_s, at + label.size());
            return page.mid(start, page.indexOf(u"</td>"_s, start) - start);
        };
        // The professional-title cell must be empty, holding just its opening tag.
        QCOMPARE(cellAfter(u"<td>专业技<br>术职务</td>"_s), u"<td colspan=\"2\">"_s);
        QVERIFY(cellAfter(u"<td>全日制<br>教&nbsp;&nbsp;育</td>"_s).contains(u"经济学学士"_s));
        // Exactly once, so the degree is repeated in no other cell.
        QCOMPARE(page.count(u"经济学学士"_s), 1);
    }

    void globalTables_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("basic roster")
            << BasicRoster << QStringList{u"[序号]"_s, u"[姓名]"_s,    u"[性别]"_s, u"[出生日期]"_s,
                                          u"[年龄]"_s, u"[民族]"_s,    u"[籍贯]"_s, u"[入党时间]"_s,
                                          u"[学历]"_s, u"[现任职务]"_s};
        QTest::newRow("leaders roster") << LeadersRoster
                                        << QStringList{u"[序号]"_s,
                                                       u"[姓名]"_s,
                                                       u"[性别]"_s,
                                                       u"[出生日期:yyyy.mm]"_s,
                                                       u"[年龄]"_s,
                                                       u"[籍贯]"_s,
                                                       u"[入党时间:yyyy.mm]"_s,
                                                       u"[参加工作时间:yyyy.mm]"_s,
                                                       u"[学历]"_s,
                                                       u"[全日制教育学位]"_s,
                                                       u"[现任职务]"_s};
    }

    void globalTables()
    {
        QFETCH(QString, relative);
        QFETCH(QStringList, cells);
        const auto text = Templates::read(shippedPath(relative));
        QVERIFY(text);
        // Splits the template into the page head and the one row that is repeated per person; it
        // yields nothing if the template cannot be split.
        const auto parts = Templates::splitGlobal(*text);
        QVERIFY(parts);
        QVERIFY(parts->head.endsWith(u"</td>"_s));
        QVERIFY(!parts->head.contains(u"[分隔符]"_s));
        // The row holds cells only; each copy on the page starts as "<tr><td", as the checks below
        // expect.
        QVERIFY(parts->row.startsWith(u"<td"_s));
        QVERIFY(parts->row.endsWith(u"</td>"_s));
        QVERIFY(!parts->row.contains(u"<tr"_s));
        // Nothing between the cells: a page holds the row once per person.
        QVERIFY(!parts->row.contains(u'\n'));
        for (const QString &placeholder : cells)
            QVERIFY2(parts->row.contains(placeholder), qPrintable(placeholder));

        const QStringList names = {u"张明远"_s, u"李秀兰"_s, u"王建国"_s};
        // Three distinct names, so counting each name checks that each person's row appears once.
        ListWalk walk(names);
        Filling::Context context = fixedDay();
        context.title = u"临河县领导干部"_s;
        // The filler moves the walk itself; afterwards the test expects it back at position 0.
        const QString page =
            Filling::globalTable(*parts, walk, 5, AllCustomFields, context).value();
        QVERIFY2(bracketed(page).isEmpty(), qPrintable(bracketed(page).join(u' ')));
        // The title is the program's; the rows are numbered from 1, the
        // short cells kept on one line.
        QVERIFY(page.contains(u"<p class=\"title\">临河县领导干部</p>"_s));
        // Rows are numbered from 1 up to the number of persons, in the short cell.
        for (int number = 1; number <= names.size(); ++number)
            QVERIFY(page.contains(u"<tr><td class=\"short\">%1</td>"_s.arg(number)));
        QVERIFY(parts->head.contains(u"white-space: nowrap"_s));
        QCOMPARE(walk.position(), 0);
        // One row per person and no more.
        QCOMPARE(page.count(u"<tr><td"_s), names.size());
        for (const QString &name : names)
            QCOMPARE(page.count(name), 1);
        // The last row ends with custom field 3's value, and the closing table tag ends the page.
        QVERIFY(page.endsWith(u"内容3</td></tr></table>"_s));
    }
};

// Runs the slots with a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestShippedTemplates)
#include "tst_shippedtemplates.moc"
