// The field map and the long-text split and join.

#include "logic/records/DocumentSchema.h"
#include "logic/records/FieldMap.h"
#include "logic/records/LongText.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using FieldMap::Check;

class TestFieldMap : public QObject
{
    Q_OBJECT

private slots:
    // Walks order numbers 1 to EditorCount: each must give an in-range editor whose field records
    // that same order, and the set size proves no editor is reached twice.
    void orderNumbersAreAPermutation()
    {
        QSet<int> editors;
        for (int order = 1; order <= FieldMap::EditorCount; ++order) {
            const int editor = FieldMap::editorOfOrder(order);
            QVERIFY(editor >= 0 && editor < FieldMap::EditorCount);
            QCOMPARE(FieldMap::field(editor).order, order);
            editors.insert(editor);
        }
        QCOMPARE(editors.size(), FieldMap::EditorCount);
        // Order 0 has no editor.
        QCOMPARE(FieldMap::editorOfOrder(0), -1);
        // The exchange items' editors follow the 68 in the reading order.
        QCOMPARE(FieldMap::editorOfOrder(69), FieldMap::editorOfItem(ExchangeItems::IdNumber));
        // The last order number, FormEditorCount, gives the last form editor, and one past it
        // gives -1.
        QCOMPARE(FieldMap::editorOfOrder(FieldMap::FormEditorCount), FieldMap::FormEditorCount - 1);
        QCOMPARE(FieldMap::editorOfOrder(FieldMap::FormEditorCount + 1), -1);
        // The form's reading order begins with exactly the EditorCount plain editors, in the same
        // order.
        QCOMPARE(FieldMap::formEditorsInOrder().mid(0, FieldMap::EditorCount),
                 FieldMap::editorsInOrder());
    }

    // Rows pair an order number with an editor that generally differs from it, such as order 2 for
    // editor 1.
    void fields_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("placeholders");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("presetPanel");
        QTest::newRow("name") << 1 << 0 << u"姓名"_s << u"姓名"_s << QStringList{u"[姓名]"_s}
                              << int(Check::None) << -1;
        QTest::newRow("sex") << 2 << 1 << u"性别"_s << u"性别"_s << QStringList{u"[性别]"_s}
                             << int(Check::Sex) << 1;
        // Date fields carry an age placeholder after the date placeholder.
        QTest::newRow("birth") << 4 << 2 << u"出生日期"_s << u"出生日期"_s
                               << QStringList{u"[出生日期]"_s, u"[年龄]"_s} << int(Check::Date)
                               << -1;
        QTest::newRow("political status") << 8 << 67 << u"政治面貌"_s << u"政治面貌"_s
                                          << QStringList{u"[政治面貌]"_s} << int(Check::None) << 67;
        // Label and stored name can differ, as here.
        QTest::newRow("party") << 9 << 5 << u"入党时间"_s << u"共产党员入党时间"_s
                               << QStringList{u"[入党时间]"_s, u"[党龄]"_s} << int(Check::Date)
                               << -1;
        QTest::newRow("skills") << 13 << 16 << u"熟悉何种专业技术及有何种专长"_s
                                << u"熟悉何种专业技术以及有何特长"_s
                                << QStringList{u"[熟悉何种专业技术及有何种专长]"_s}
                                << int(Check::None) << -1;
        // presetPanel is -1 for most rows; where set it need not equal the editor, as relation 6
        // status (editor 52) shows with 27.
        QTest::newRow("relation 1 title")
            << 15 << 25 << u"关系称谓1"_s << u"称谓"_s << QStringList{u"[社会关系1的称谓]"_s}
            << int(Check::None) << 25;
        QTest::newRow("relation 1 name")
            << 16 << 24 << u"关系姓名1"_s << u"姓名"_s << QStringList{u"[社会关系1的姓名]"_s}
            << int(Check::None) << -1;
        QTest::newRow("relation 6 birth")
            << 42 << 51 << u"关系出生日期6"_s << u"出生日期"_s
            << QStringList{u"[社会关系6的出生日期]"_s, u"[社会关系6的年龄]"_s} << int(Check::Date)
            << -1;
        QTest::newRow("relation 6 status")
            << 43 << 52 << u"关系政治面貌6"_s << u"政治面貌"_s
            << QStringList{u"[社会关系6的政治面貌]"_s} << int(Check::None) << 27;
        QTest::newRow("relation 6 work")
            << 44 << 53 << u"关系工作职务6"_s << u"工作单位及职务"_s
            << QStringList{u"[社会关系6的工作单位]"_s} << int(Check::None) << -1;
        QTest::newRow("work start")
            << 45 << 8 << u"参加工作时间"_s << u"参加工作时间"_s
            << QStringList{u"[参加工作时间]"_s, u"[工龄]"_s} << int(Check::Date) << -1;
        QTest::newRow("grade amount")
            << 50 << 15 << u"级别工资金额"_s << u"级别工资金额"_s
            << QStringList{u"[级别工资金额]"_s} << int(Check::Number) << 13;
        QTest::newRow("training") << 52 << 66 << u"培训情况"_s << u"培训情况"_s
                                  << QStringList{u"[培训情况]"_s} << int(Check::None) << -1;
        QTest::newRow("reason") << 56 << 23 << u"任免理由"_s << u"任免理由"_s
                                << QStringList{u"[任免理由]"_s} << int(Check::None) << -1;
        // Editor 58 falls under SigningDate and 57 under ReportingDate, not the plain Date check.
        QTest::newRow("approval date")
            << 58 << 58 << u"审批机关意见填写日期"_s << u"意见签署日期"_s
            << QStringList{u"[审批机关意见填写日期]"_s} << int(Check::SigningDate) << -1;
        QTest::newRow("reporting unit") << 61 << 54 << u"呈报单位"_s << u"表格呈报单位"_s
                                        << QStringList{u"[呈报单位]"_s} << int(Check::None) << -1;
        QTest::newRow("reporting date")
            << 62 << 57 << u"呈报日期"_s << u"呈报日期"_s << QStringList{u"[呈报日期]"_s}
            << int(Check::ReportingDate) << -1;
        // The first custom name has a null label.
        QTest::newRow("custom name 1") << 63 << 61 << u"自定义名称1"_s << QString()
                                       << QStringList{u"[自定义名称1]"_s} << int(Check::None) << -1;
        QTest::newRow("custom value 3")
            << 68 << 64 << u"自定义字段3"_s << u"自定义字段3"_s << QStringList{u"[自定义字段3]"_s}
            << int(Check::None) << -1;
    }
    // QTEST compares each field member with the column of the same name in the current row.
    void fields()
    {
        QFETCH(int, order);
        QFETCH(int, editor);
        const FieldMap::Field &f = FieldMap::field(editor);
        QCOMPARE(FieldMap::editorOfOrder(order), editor);
        QCOMPARE(f.editor, editor);
        QTEST(f.name, "name");
        QTEST(f.label, "label");
        QTEST(f.placeholders, "placeholders");
        QTEST(int(f.check), "check");
        QTEST(f.presetPanel, "presetPanel");
    }

    void handlingSets()
    {
        // Sorted first, so only the set of long editors is checked, not the order longEditors
        // returns.
        QList<int> longOnes = FieldMap::longEditors();
        std::sort(longOnes.begin(), longOnes.end());
        QCOMPARE(longOnes, QList<int>({16, 20, 21, 22, 23, 60, 62, 64, 66}));

        QList<int> dateTools, customNames;
        // Only the first EditorCount editors are scanned.
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (FieldMap::field(i).dateTool)
                dateTools << i;
            if (FieldMap::isCustomName(i))
                customNames << i;
        }
        QCOMPARE(dateTools, QList<int>({2, 5, 8, 26, 31, 36, 41, 46, 51, 57, 58, 59}));
        // Custom names are editors 61, 63 and 65; editor 64, a custom value, is among the long
        // editors instead.
        QCOMPARE(customNames, QList<int>({61, 63, 65}));
    }

    void tablesHoldEveryField()
    {
        // The 66 main-table fields include the photo and leave out the custom names, which
        // customFields lists separately.
        QCOMPARE(DocumentSchema::mainFields().size(), 66);
        QVERIFY(DocumentSchema::mainFields().contains(u"照片"_s));
        QVERIFY(!DocumentSchema::mainFields().contains(u"自定义名称1"_s));
        QCOMPARE(DocumentSchema::auxFields().size(), 10);
        QVERIFY(DocumentSchema::auxFields().contains(u"辅助"_s));
        QCOMPARE(DocumentSchema::customFields(),
                 QStringList({u"自定义名称1"_s, u"自定义名称2"_s, u"自定义名称3"_s}));
        // Any companion table answers with the auxiliary fields, and an unknown table gives an
        // empty list.
        QCOMPARE(DocumentSchema::fieldsOf(u"主表辅助2"_s), DocumentSchema::auxFields());
        QVERIFY(DocumentSchema::fieldsOf(u"其它"_s).isEmpty());
    }

    void sectionCaptions()
    {
        QCOMPARE(FieldMap::sectionCaption(FieldMap::Section::Relations),
                 u"主要家庭成员及社会关系>>>"_s);
        QCOMPARE(FieldMap::field(61).section, FieldMap::Section::CustomFields);
        QCOMPARE(FieldMap::field(55).section, FieldMap::Section::Closing);
    }

    // split cuts text into four pieces of at most 127 characters, counted as code points, so join
    // holds at most 4 × 127 = 508; anything longer goes to rest.
    void splitAndJoin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pieceLengths");
        QTest::addColumn<QString>("joined");
        const QString crlf = u"\r\n"_s;
        // 125 characters plus CR LF make exactly 127.
        const QString s127 = QString(125, u'简') + crlf;
        // 254 + 127 + 127 = 508, the most the four pieces hold.
        const QString s508 = QString(254, u'a') + QString(127, u'b') + QString(127, u'c');
        QTest::newRow("empty") << QString() << QList<int>{0, 0, 0, 0} << QString();
        QTest::newRow("127 ending in CR LF") << s127 << QList<int>{127, 0, 0, 0} << s127;
        QTest::newRow("128") << s127 + u'x' << QList<int>{127, 1, 0, 0} << s127 + u'x';
        // 382 = 3 × 127 + 1.
        QTest::newRow("382") << QString(382, u'历') << QList<int>{127, 127, 127, 1}
                             << QString(382, u'历');
        QTest::newRow("508") << s508 << QList<int>{127, 127, 127, 127} << s508;
        // The 92 characters past 508 are dropped by join and kept by rest.
        QTest::newRow("600 keeps 508")
            << s508 + QString(92, u'z') << QList<int>{127, 127, 127, 127} << s508;
        // CR LF across a piece boundary is split like any two characters.
        const QString straddle = QString(126, u'x') + crlf + u'y';
        // 126 x plus CR make the first piece's 127; LF and y form the second.
        QTest::newRow("CR LF across the cut") << straddle << QList<int>{127, 2, 0, 0} << straddle;
        // A character beyond the BMP is one character and never cut in two.
        const QString wide = QString(126, u'x') + u"𠀀𠀀"_s;
        // 126 x and one pair are 127 characters but 128 UTF-16 units; the second pair alone is 2
        // units.
        QTest::newRow("surrogate pair at the cut") << wide << QList<int>{128, 2, 0, 0} << wide;
    }
    void splitAndJoin()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, pieceLengths);
        QFETCH(QString, joined);
        // split always yields four pieces, empty ones included.
        const LongText::Pieces pieces = LongText::split(text);
        QList<int> lengths;
        for (const QString &piece : pieces)
            lengths << int(piece.size());
        // Piece sizes are measured in UTF-16 units, which is why the surrogate row reads 128.
        QCOMPARE(lengths, pieceLengths);
        QCOMPARE(LongText::join(pieces), joined);
        // What the pieces cannot hold is the rest.
        QCOMPARE(LongText::join(pieces, LongText::rest(text)), text);
    }
};

QTEST_APPLESS_MAIN(TestFieldMap)
#include "tst_fieldmap.moc"
