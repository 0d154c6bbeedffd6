// The approval form as a Word document: the shipped template filled and
// read back by a real reader (python-docx), placeholders split over runs,
// text that must be escaped, and files that are not Word documents.

#include "logic/records/ExchangeItems.h"
#include "logic/records/FamilyMembers.h"
#include "logic/records/FieldMap.h"
#include "logic/word/DocxPackage.h"
#include "logic/word/WordTemplate.h"
#include "logic/word/XmlTree.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Filling::Person;

namespace {

// ZANTHE_TESTDATA is a string literal joined to the path at compile time. readBack runs this
// script with the document's path and parses its standard output as JSON.
const QString ReaderScript = QStringLiteral(ZANTHE_TESTDATA "/../support/read_docx.py");
// Debian's interpreter, which has python3-docx.
const QString Python = u"/usr/bin/python3"_s;
// The second character lies outside the Basic Multilingual Plane, so the QString holds it as a
// surrogate pair.
const QString RareName = u"王𠈌"_s;

// Reads the template from the directory named by ZANTHE_DATADIR and returns empty bytes when the
// file cannot be opened.
QByteArray shippedTemplate()
{
    QFile file(QDir(qEnvironmentVariable("ZANTHE_DATADIR")).filePath(WordTemplate::ShippedName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes a solid-colour image of the given size as JPEG in memory; 300×400 gives the 3:4 shape
// checked later.
QByteArray jpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Each line's period ends at the first space. The third line begins with spaces and continues the
// line before it.
const QStringList ResumeLines = {
    u"1985.09--1989.07 山东大学经济系国民经济管理专业学习，获经济学学士学位"_s,
    u"1989.08--1996.05 临河县计划委员会科员、副科长、科长（其间：1993.09--1995.07在省委党校"
    u"经济管理专业在职大专班学习）"_s,
    u"          （1995.07 任副主任科员）"_s,
    u"1996.05--2024.05 临河县人民政府副县长"_s,
};

// A person with every item of both sides filled, eight family members (two
// after the sixth) and no bracket in any value.
Person samplePerson()
{
    Person p;
    auto &e = p.editors;
    e[0] = RareName;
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
    // A "\r\n" inside a value becomes a line break in the filled cell, which reads back as
    // "经济管理\n财政金融".
    e[16] = u"经济管理\r\n财政金融"_s;
    e[17] = u"临河县人民政府副县长"_s;
    e[18] = u"临河县委常委、县人民政府常务副县长"_s;
    e[19] = u"临河县人民政府副县长"_s;
    e[20] = ResumeLines.join(u"\r\n"_s);
    e[21] = u"1998年被评为全省优秀公务员。"_s;
    e[22] = u"2021年至2023年年度考核均为优秀。"_s;
    e[23] = u"工作需要。"_s;
    const QString titles[6] = {u"妻子"_s, u"儿子"_s, u"父亲"_s, u"母亲"_s, u"哥哥"_s, u"妹妹"_s};
    // Six family members fill editors 24 to 53, five each: name, title, birth date, political
    // status and work. Member k is born in 1940 + 5k, so the first is 84 and the sixth 59 on the
    // cut-off day.
    for (int k = 0; k < 6; ++k) {
        e[24 + 5 * k] = u"亲属%1"_s.arg(k + 1);
        e[25 + 5 * k] = titles[k];
        e[26 + 5 * k] = u"19%1-05-20"_s.arg(40 + 5 * k);
        e[27 + 5 * k] = u"群众"_s;
        e[28 + 5 * k] = u"临河县第%1中学教师"_s.arg(k + 1);
    }
    e[54] = u"中共临河县委组织部"_s;
    e[55] = u"同意。"_s;
    e[56] = u"同意任命。"_s;
    e[57] = u"2024-05-20"_s;
    e[58] = u"2024-05-28"_s;
    e[59] = u"2024-06-03"_s;
    e[67] = u"中共党员"_s;
    // Returns a reference to the editor that FieldMap assigns to exchange item k, so the
    // assignments below write into p.editors.
    const auto item = [&](int k) -> QString & { return e[FieldMap::editorOfItem(k)]; };
    item(ExchangeItems::ProfessionalTitle) = u"高级经济师"_s;
    item(ExchangeItems::InServiceEducation) = u"研究生"_s;
    item(ExchangeItems::InServiceDegree) = u"管理学硕士"_s;
    item(ExchangeItems::InServiceEducationSchool) = u"中央党校经济管理专业"_s;
    item(ExchangeItems::InServiceDegreeSchool) = u"山东大学管理学院"_s;
    item(ExchangeItems::FormFiller) = u"李明"_s;
    // Each further member is one "\r\n" line of tab-separated title, name, birth date, status and
    // work; on 2024-06-01 their ages are 62 and 52.
    item(ExchangeItems::OtherFamily) =
        u"姐姐\t亲属7\t1962-01-10\t群众\t临河县医院医生\r\n弟弟\t亲属8\t1972-02-10\t群众\t临河县税务局科员"_s;
    return p;
}

// A fixed cut-off keeps computed ages stable: someone born 1968-03-15 is shown as 56.
Filling::Context fixedDay()
{
    Filling::Context context;
    context.cutOff = QDate(2024, 6, 1);
    return context;
}

// What python-docx reads from the document, or an empty object.
QJsonObject readBack(const QByteArray &document)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"form.docx"_s);
    QFile file(path);
    // A short write also gives an empty object, so the caller's isEmpty check fails instead of the
    // reader seeing a partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return {};
    // Closing flushes the bytes before the separate process opens the file.
    file.close();
    QProcess reader;
    reader.start(Python, {ReaderScript, path});
    // If the process has not finished within 30 seconds, or exits with a non-zero code, its error
    // output is logged and the result is empty.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        qWarning() << reader.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QStringList paragraphTexts(const QJsonArray &paragraphs)
{
    QStringList texts;
    for (const QJsonValue &p : paragraphs)
        texts << p[u"text"].toString();
    return texts;
}

// Every cell's text, its paragraphs joined by line breaks.
QStringList cellTexts(const QJsonObject &read)
{
    QStringList texts;
    // Tables nest as rows of cells, and each cell is an array of paragraph objects.
    for (const QJsonValue &table : read[u"tables"].toArray())
        for (const QJsonValue &row : table.toArray())
            for (const QJsonValue &cell : row.toArray())
                texts << paragraphTexts(cell.toArray()).join(u'\n');
    return texts;
}

// The rows of table k, each row its cells' texts.
QList<QStringList> rowsOf(const QJsonObject &read, int k)
{
    QList<QStringList> rows;
    // An index past the last table gives an undefined value and so no rows.
    for (const QJsonValue &row : read[u"tables"].toArray().at(k).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << paragraphTexts(cell.toArray()).join(u'\n');
        rows << cells;
    }
    return rows;
}

// A package of the shipped template with its body replaced.
QByteArray withBody(const QString &body)
{
    QString error;
    const auto package = DocxPackage::open(shippedTemplate(), &error);
    if (!package)
        return {};
    // The body is inserted as is, without escaping, so a malformed body yields a malformed
    // document part, which notWordDocuments relies on.
    const QString document =
        uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        uR"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        uR"(<w:body>%1</w:body></w:document>)"_s.arg(body);
    // Only word/document.xml is replaced; every other part of the template's package stays.
    return package->with({{u"word/document.xml"_s, document.toUtf8()}}, &error);
}

// The texts of the document's paragraphs, as the filler wrote them.
QStringList writtenParagraphs(const QByteArray &document)
{
    QString error;
    const auto package = DocxPackage::open(document, &error);
    // Each step runs only if the one before succeeded, so any failure ends in the single
    // "unreadable: " entry, which then shows in the comparison.
    const auto part = package ? package->part(u"word/document.xml"_s, &error) : std::nullopt;
    const auto root = part ? XmlTree::read(*part, &error) : std::nullopt;
    if (!root)
        return {u"unreadable: "_s + error};
    QStringList texts;
    // Only paragraphs that are direct children of the body count, so paragraphs inside table cells
    // are left out.
    for (const XmlNode &node : root->child(u"w:body")->children) {
        if (node.is(u"w:p"))
            texts << node.allText();
    }
    return texts;
}

} // namespace

class TestWordTemplate : public QObject
{
    Q_OBJECT

private slots:
    void shippedTemplateFilled()
    {
        QString error;
        const auto form = WordTemplate::open(shippedTemplate(), &error);
        QVERIFY2(form, qPrintable(error));
        const QByteArray photo = jpeg({300, 400});
        // The photo and the fixed cut-off day make the expected ages and the picture checks below
        // predictable.
        const QByteArray document = form->fill(samplePerson(), fixedDay(), photo, &error);
        QVERIFY2(!document.isEmpty(), qPrintable(error));
        const QJsonObject read = readBack(document);
        QVERIFY(!read.isEmpty());

        const QStringList cells = cellTexts(read);
        // Nothing is left of any placeholder.
        for (const QString &cell : cells)
            QVERIFY2(!cell.contains(u'[') && !cell.contains(u']'), qPrintable(cell));
        // Dates show as year.month; the birth date adds the age on a second line. Education and
        // degree share one cell, as do the two schools.
        const QStringList expected = {RareName,
                                      u"男"_s,
                                      u"汉族"_s,
                                      u"山东济南"_s,
                                      u"山东章丘"_s,
                                      u"健康"_s,
                                      u"1968.03\n（56岁）"_s,
                                      u"1990.07"_s,
                                      u"1989.08"_s,
                                      u"高级经济师"_s,
                                      u"经济管理\n财政金融"_s,
                                      u"大学本科\n经济学学士"_s,
                                      u"山东大学经济系国民经济管理专业"_s,
                                      u"研究生\n管理学硕士"_s,
                                      u"中央党校经济管理专业\n山东大学管理学院"_s,
                                      u"临河县人民政府副县长"_s,
                                      u"临河县委常委、县人民政府常务副县长"_s,
                                      u"1998年被评为全省优秀公务员。"_s,
                                      u"2021年至2023年年度考核均为优秀。"_s,
                                      u"工作需要。"_s};
        for (const QString &value : expected)
            QVERIFY2(cells.contains(value), qPrintable(value));
        // Each opinion cell reads: the text, two empty paragraphs, the stamp line, then the date
        // with no leading zeros.
        QVERIFY(cells.contains(u"中共临河县委组织部\n\n\n（盖章）\n2024年5月20日"_s));
        QVERIFY(cells.contains(u"同意。\n\n\n（盖章）\n2024年5月28日"_s));
        QVERIFY(cells.contains(u"同意任命。\n\n\n（盖章）\n2024年6月3日"_s));
        // The filler line is a paragraph outside the tables, so it is looked for among the
        // top-level paragraphs.
        QVERIFY(paragraphTexts(read[u"paragraphs"].toArray())
                    .contains(u"填表人：李明        填表时间：2024.05.20"_s));

        // The family: the six rows, then a row for each further member.
        const QList<QStringList> back = rowsOf(read, 1);
        // head is the header row that holds 称谓. If there is none, head equals back.size() and the
        // next check fails.
        const qsizetype head = std::distance(
            back.begin(), std::find_if(back.begin(), back.end(), [](const QStringList &row) {
                return row.contains(u"称谓"_s);
            }));
        QVERIFY(head + 8 < back.size());
        // mid(1) drops each row's first cell, so only the member's own cells are compared.
        QCOMPARE(back.at(head + 1).mid(1),
                 QStringList({u"妻子"_s, u"亲属1"_s, u"84"_s, u"群众"_s, u"临河县第1中学教师"_s}));
        QCOMPARE(back.at(head + 6).mid(1),
                 QStringList({u"妹妹"_s, u"亲属6"_s, u"59"_s, u"群众"_s, u"临河县第6中学教师"_s}));
        QCOMPARE(back.at(head + 7).mid(1),
                 QStringList({u"姐姐"_s, u"亲属7"_s, u"62"_s, u"群众"_s, u"临河县医院医生"_s}));
        QCOMPARE(back.at(head + 8).mid(1),
                 QStringList({u"弟弟"_s, u"亲属8"_s, u"52"_s, u"群众"_s, u"临河县税务局科员"_s}));
        // The row after the last further member begins with 呈, so the extra rows are inserted
        // ahead of it.
        QVERIFY(back.at(head + 9).first().startsWith(u"呈"_s));

        // The photo, its shape kept, inside the photo cell.
        const QJsonArray pictures = read[u"pictures"].toArray();
        QCOMPARE(pictures.size(), 1);
        const int width = pictures.at(0)[u"width"].toInt();
        const int height = pictures.at(0)[u"height"].toInt();
        QVERIFY(width > 1000 && width < 1800);
        // A 300×400 photo keeps its shape when height × 3 equals width × 4; the margin of 8 allows
        // for rounding in the stored size.
        QVERIFY(qAbs(height * 3 - width * 4) <= 8);

        // The résumé: a paragraph a line, periods hanging before their text.
        QJsonArray resume;
        // Keeps the last cell whose first paragraph starts with the first period. If there is
        // none, resume stays empty and the size check fails.
        for (const QJsonValue &table : read[u"tables"].toArray())
            for (const QJsonValue &row : table.toArray())
                for (const QJsonValue &cell : row.toArray())
                    if (cell.toArray().at(0)[u"text"].toString().startsWith(u"1985.09"_s))
                        resume = cell.toArray();
        QCOMPARE(resume.size(), ResumeLines.size());
        for (int k = 0; k < resume.size(); ++k) {
            const QJsonValue line = resume.at(k);
            const QString period = ResumeLines.at(k).section(u' ', 0, 0);
            // The continuation line loses its leading spaces and has no period to hang.
            if (k == 2) {
                QCOMPARE(line[u"text"].toString(), u"（1995.07 任副主任科员）"_s);
            } else {
                QCOMPARE(line[u"text"].toString(),
                         period + u'\t' + ResumeLines.at(k).section(u' ', 1));
                // A first-line indent that is the negative of the left indent makes a hanging
                // indent, so the period stands out to the left of the text.
                QCOMPARE(line[u"first"].toInt(), -line[u"left"].toInt());
            }
            // Continuations stand under the text, not under the period.
            QVERIFY(line[u"left"].toInt() > 0);
            QCOMPARE(line[u"left"].toInt(), resume.at(0)[u"left"].toInt());
        }

        // Both sides on A4.
        const QJsonArray pages = read[u"pages"].toArray();
        QCOMPARE(pages.size(), 1);
        // 11906 × 16838 twips is A4.
        QCOMPARE(pages.at(0)[u"width"].toInt(), 11906);
        QCOMPARE(pages.at(0)[u"height"].toInt(), 16838);
    }

    void withoutPhotoOrFurtherMembers()
    {
        QString error;
        const auto form = WordTemplate::open(shippedTemplate(), &error);
        QVERIFY(form);
        Person person = samplePerson();
        // With no further members and non-image bytes for the photo, filling still has to succeed,
        // with no picture and no extra rows.
        person.editors[FieldMap::editorOfItem(ExchangeItems::OtherFamily)].clear();
        const QJsonObject read = readBack(form->fill(person, fixedDay(), QByteArray("no"), &error));
        QVERIFY(!read.isEmpty());
        QCOMPARE(read[u"pictures"].toArray().size(), 0);
        const QList<QStringList> back = rowsOf(read, 1);
        const auto sixth = std::find_if(back.begin(), back.end(), [](const QStringList &row) {
            return row.contains(u"妹妹"_s);
        });
        QVERIFY(sixth != back.end());
        QVERIFY((sixth + 1)->first().startsWith(u"呈"_s));
    }

    void paragraphs_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("written");
        // Every run carries bold formatting, so a placeholder is split across runs that each have
        // their own properties.
        const QString run = u"<w:r><w:rPr><w:b/></w:rPr><w:t>%1</w:t></w:r>"_s;
        const auto p = [&](const QStringList &runs) {
            QString made = u"<w:p>"_s;
            for (const QString &text : runs)
                made += run.arg(text);
            return made + u"</w:p>"_s;
        };
        QTest::newRow("split over runs")
            << p({u"姓名：[姓"_s, u"名"_s, u"]。"_s}) << QStringList{u"姓名：王𠈌。"_s};
        // The proofing marks between the runs must not stop the placeholder being joined; the
        // pattern after the colon formats the birth date.
        QTest::newRow("split with proofing marks")
            << u"<w:p><w:r><w:t>[出生日期:</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
               u"<w:r><w:t>yyyy.mm</w:t></w:r><w:proofErr w:type=\"spellEnd\"/>"
               u"<w:r><w:t>]</w:t></w:r></w:p>"_s
            << QStringList{u"1968.03"_s};
        // Unknown names stay as written, and so does "[民族", which never closes.
        QTest::newRow("unknown stays") << p({u"[未知项目]与[姓名"_s, u"]与[民族"_s})
                                       << QStringList{u"[未知项目]与王𠈌与[民族"_s};
        QTest::newRow("a pattern that is none stays")
            << p({u"[出生日期:abc]"_s}) << QStringList{u"[出生日期:abc]"_s};
        // Editor 23 is set in paragraphs() to text with XML special characters, and it reads back
        // unchanged.
        QTest::newRow("escaped") << p({u"[任免理由]"_s}) << QStringList{u"<a & \"b\">"_s};
        // The value's "\r\n" splits the paragraph in two: the text before the placeholder goes
        // with the first line, and the text after it with the second.
        QTest::newRow("lines become paragraphs")
            << p({u"专长：[熟悉何种专业技术及有何种专长]。"_s})
            << QStringList{u"专长：经济管理"_s, u"财政金融。"_s};
    }

    void paragraphs()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, written);
        QString error;
        const auto form = WordTemplate::open(withBody(body), &error);
        QVERIFY2(form, qPrintable(error));
        Person person = samplePerson();
        person.editors[23] = u"<a & \"b\">"_s;
        // Empty photo bytes are passed, since these bodies have no picture.
        const QByteArray document = form->fill(person, fixedDay(), {}, &error);
        QVERIFY2(!document.isEmpty(), qPrintable(error));
        QCOMPARE(writtenParagraphs(document), written);
    }

    void notWordDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("[姓名]");
        // The first half of the template, whose package is cut off.
        QTest::newRow("truncated") << shippedTemplate().first(shippedTemplate().size() / 2);
        QTest::newRow("body no XML") << withBody(u"<w:p>"_s);
        QString error;
        const auto package = DocxPackage::open(shippedTemplate(), &error);
        // A document type declaring an entity has to be refused.
        QTest::newRow("document type") << package->with(
            {{u"word/document.xml"_s, "<!DOCTYPE w:document [<!ENTITY x \"y\">]><w:document/>"}},
            &error);
        // Well-formed XML whose root is not a Word document.
        QTest::newRow("no Word body")
            << package->with({{u"word/document.xml"_s, "<html><body/></html>"}}, &error);
    }

    void notWordDocuments()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        QVERIFY(!WordTemplate::open(bytes, &error));
        QVERIFY(!error.isEmpty());
    }

    // LibreOffice sets the filled form on exactly two A4 pages, also when a
    // long text makes a row of the front grow: the résumé's row yields.
    void twoPagesInLibreOffice()
    {
        Person person = samplePerson();
        // Repeating the text six times makes its row on the front grow, which the page count check
        // needs.
        person.editors[16] = u"熟悉经济管理和财政金融工作，"_s.repeated(6);
        QString error;
        const auto form = WordTemplate::open(shippedTemplate(), &error);
        QVERIFY(form);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"form.docx"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(form->fill(person, fixedDay(), jpeg({300, 400}), &error));
        file.close();
        QProcess office;
        // A separate profile inside the temporary directory keeps the conversion from using or
        // changing any existing LibreOffice profile.
        office.start(u"soffice"_s, {u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                                    u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
                                    dir.path(), path});
        QVERIFY(office.waitForFinished(120000));
        QProcess info;
        // The converter names the output after the input, so form.docx becomes form.pdf.
        info.start(u"pdfinfo"_s, {dir.filePath(u"form.pdf"_s)});
        QVERIFY(info.waitForFinished());
        const QString said = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(said.contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(said));
        QVERIFY2(said.contains(u"(A4)"_s), qPrintable(said));
    }

    void loadNamesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"模板.docx"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes start like a ZIP archive but are not one; the error has to name the file and
        // say it is not a Word document.
        file.write("PK no zip");
        file.close();
        QString error;
        QVERIFY(!WordTemplate::load(path, &error));
        QVERIFY(error.contains(u"模板.docx"_s));
        QVERIFY(error.contains(u"不是Word文档"_s));
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestWordTemplate)
#include "tst_wordtemplate.moc"
