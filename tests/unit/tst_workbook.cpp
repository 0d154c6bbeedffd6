// Excel rosters read back by a real reader (openpyxl, as a child process):
// the title and header, the chosen columns in order, rare characters,
// numbers as numbers and dates as text, the frozen pane, the print setup;
// a failing target leaves no file.

#include "FullDisk.h"
#include "logic/workbook/RosterColumns.h"
#include "logic/workbook/Workbook.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Debian's interpreter, for which python3-openpyxl is installed, whatever
// else the path finds first.
const QString Python = u"/usr/bin/python3"_s;

// Prints what a spreadsheet program finds in the workbook as JSON.
const char *const Reader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = [[[cell.value, cell.data_type] for cell in row] for row in sheet.iter_rows()]
    sheets.append({
        "name": sheet.title,
        "rows": rows,
        "freeze": sheet.freeze_panes,
        "titleRows": (sheet.print_title_rows or "").replace("$", ""),
        "orientation": sheet.page_setup.orientation,
        "paper": str(sheet.page_setup.paperSize),
        "fitToPage": bool(sheet.sheet_properties.pageSetUpPr.fitToPage),
        # A page count left out of the file is 1, as the format has it.
        "fitWidth": int(sheet.page_setup.fitToWidth or 1),
        "fitHeight": sheet.page_setup.fitToHeight,
        "footer": sheet.oddFooter.center.text or "",
        "merged": [str(r) for r in sheet.merged_cells.ranges],
        "widthB": sheet.column_dimensions["B"].width,
        "widthE": sheet.column_dimensions["E"].width,
    })
print(json.dumps(sheets))
)";

QJsonArray readBack(const QString &path)
{
    QProcess python;
    python.start(Python, {u"-c"_s, QString::fromUtf8(Reader), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

Filling::Person person(int position, const QString &name, const QString &birth, const QString &post)
{
    Filling::Person p;
    p.position = position;
    p.editors[0] = name;
    p.editors[2] = birth;
    p.editors[17] = post;
    return p;
}

// A roster of three persons as the export makes it.
Workbook::Table roster()
{
    const QList<RosterColumns::Column> columns =
        RosterColumns::columns({u"序号"_s, u"姓名"_s, u"出生日期"_s, u"年龄"_s, u"现任职务"_s});
    Filling::Context context;
    context.datePattern = 10; // yyyy.mm
    context.cutOff = QDate(2024, 1, 1);
    Workbook::Table table{u"花名册"_s, u"临河县领导干部"_s, RosterColumns::header(columns), {}};
    const QList<Filling::Person> persons = {
        person(0, u"王𠈌"_s, u"1978.12"_s, u"县委常委、组织部部长"_s),
        person(1, u"李秀兰"_s, u"1985-03-01"_s, u"临河县人民政府副县长兼县公安局局长党委书记"_s),
        person(2, u"赵六"_s, QString(), u"科员"_s)};
    for (const Filling::Person &p : persons)
        table.rows << RosterColumns::row(columns, p, context);
    return table;
}

QJsonArray cell(const QString &value, const char *type)
{
    return QJsonArray{value, QString::fromLatin1(type)};
}

QJsonArray cell(double value)
{
    return QJsonArray{value, u"n"_s};
}

} // namespace

class TestWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toLocal8Bit());
    }

    void rosterReadsBack()
    {
        const QString path = m_home.filePath(u"花名册.xlsx"_s);
        QString error;
        QVERIFY2(Workbook::write(path, {roster()}, &error), qPrintable(error));
        const QJsonArray sheets = readBack(path);
        QCOMPARE(sheets.size(), 1);
        const QJsonObject sheet = sheets.at(0).toObject();
        QCOMPARE(sheet[u"name"_s].toString(), u"花名册"_s);
        const QJsonArray rows = sheet[u"rows"_s].toArray();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).toArray().at(0), cell(u"临河县领导干部"_s, "s"));
        QCOMPARE(sheet[u"merged"_s].toArray(), QJsonArray{u"A1:E1"_s});
        QCOMPARE(rows.at(1).toArray(),
                 (QJsonArray{cell(u"序号"_s, "s"), cell(u"姓名"_s, "s"), cell(u"出生日期"_s, "s"),
                             cell(u"年龄"_s, "s"), cell(u"现任职务"_s, "s")}));
        // The number and the age count; the dates stay text in the pattern.
        QCOMPARE(rows.at(2).toArray(),
                 (QJsonArray{cell(1), cell(u"王𠈌"_s, "s"), cell(u"1978.12"_s, "s"), cell(45),
                             cell(u"县委常委、组织部部长"_s, "s")}));
        QCOMPARE(rows.at(3).toArray().at(2), cell(u"1985.03"_s, "s"));
        QCOMPARE(rows.at(3).toArray().at(3), cell(38));
        // An age that cannot be counted is empty, not 0.
        QCOMPARE(rows.at(4).toArray().at(0), cell(3));
        QVERIFY(rows.at(4).toArray().at(3).toArray().at(0).isNull());

        QCOMPARE(sheet[u"freeze"_s].toString(), u"A3"_s);
        QCOMPARE(sheet[u"titleRows"_s].toString(), u"2:2"_s);
        QCOMPARE(sheet[u"orientation"_s].toString(), u"landscape"_s);
        QCOMPARE(sheet[u"paper"_s].toString(), u"9"_s);
        QVERIFY(sheet[u"fitToPage"_s].toBool());
        QCOMPARE(sheet[u"fitWidth"_s].toInt(), 1);
        QCOMPARE(sheet[u"fitHeight"_s].toInt(), 0);
        QVERIFY(sheet[u"footer"_s].toString().contains(u"&P"_s));
        // Widths follow the content: the names' column is narrow, the posts'
        // wide but bounded.
        const double names = sheet[u"widthB"_s].toDouble();
        const double posts = sheet[u"widthE"_s].toDouble();
        QVERIFY2(names >= 6 && names <= 10, qPrintable(QString::number(names)));
        QVERIFY2(posts > 30 && posts <= 45, qPrintable(QString::number(posts)));
    }

    // A sheet per table: the statistics and the check findings hand theirs
    // over the same way; names a spreadsheet refuses are made acceptable.
    void sheetPerTable()
    {
        const QString path = m_home.filePath(u"统计.xlsx"_s);
        const Workbook::Table counts{u"按学历/统计"_s,
                                     u"学历统计"_s,
                                     {u"学历"_s, u"人数"_s},
                                     {{u"大学本科"_s, 12.0}, {u"研究生"_s, 3.0}}};
        const Workbook::Table findings{
            u"按学历/统计"_s, QString(), {u"问题"_s}, {{u"缺少出生日期"_s}}};
        QString error;
        QVERIFY2(Workbook::write(path, {counts, findings}, &error), qPrintable(error));
        const QJsonArray sheets = readBack(path);
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets.at(0).toObject()[u"name"_s].toString(), u"按学历统计"_s);
        QCOMPARE(sheets.at(1).toObject()[u"name"_s].toString(), u"按学历统计(2)"_s);
        const QJsonArray rows = sheets.at(0).toObject()[u"rows"_s].toArray();
        QCOMPARE(rows.at(2).toArray(), (QJsonArray{cell(u"大学本科"_s, "s"), cell(12)}));
    }

    // A target on a full disk: the balloon's reason, and neither the workbook
    // nor a piece of it left; an existing file keeps its bytes.
    void fullDiskLeavesNoFile()
    {
        FullDisk disk(512);
        if (!disk.mounted())
            QSKIP("needs root to mount a small file system");
        const QString kept = disk.path(u"旧.xlsx"_s);
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(disk.fill());
        QString error;
        QVERIFY(!Workbook::write(disk.path(u"花名册.xlsx"_s), {roster()}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!Workbook::write(kept, {roster()}, &error));
        QCOMPARE(disk.files(), QStringList{u"旧.xlsx"_s});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    void columnsOfTheRoster()
    {
        // Every value a person has, not the photo or the family's rows.
        QVERIFY(RosterColumns::find(u"全日制教育学位"_s));
        QVERIFY(RosterColumns::find(u"党龄"_s));
        QVERIFY(!RosterColumns::find(u"照片"_s));
        QVERIFY(!RosterColumns::find(u"其他家庭成员行"_s));
        const QStringList standard = RosterColumns::standardSet();
        QCOMPARE(standard.first(), u"序号"_s);
        QCOMPARE(standard.at(1), u"姓名"_s);
        for (const QString &name : standard)
            QVERIFY2(RosterColumns::find(name), qPrintable(name));
    }

    // The last choice and the named sets come back from the settings, in
    // their order; names the program no longer knows are dropped.
    void choicesAreRemembered()
    {
        QCOMPARE(RosterColumns::lastChoice(), RosterColumns::standardSet());
        RosterColumns::rememberChoice({u"现任职务"_s, u"姓名"_s, u"不存在"_s});
        QCOMPARE(RosterColumns::lastChoice(), (QStringList{u"现任职务"_s, u"姓名"_s}));
        RosterColumns::saveSet(u"简表"_s, {u"姓名"_s, u"年龄"_s});
        RosterColumns::saveSet(u"另表"_s, {u"籍贯"_s});
        QCOMPARE(RosterColumns::savedSets().value(u"简表"_s), (QStringList{u"姓名"_s, u"年龄"_s}));
        RosterColumns::saveSet(u"另表"_s, {});
        QCOMPARE(RosterColumns::savedSets().keys(), QStringList{u"简表"_s});
    }

    void displayWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("latin") << u"1978.12"_s << 7;
        QTest::newRow("han") << u"副局长"_s << 6;
        QTest::newRow("rare") << u"王𠈌"_s << 4;
        QTest::newRow("full-width") << u"（１）"_s << 6;
    }
    void displayWidths()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QCOMPARE(Workbook::displayWidth(text), width);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
