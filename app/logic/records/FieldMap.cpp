/*
 * Builds the description of every form editor once, on first use, and answers questions from it.
 * Builder::add fills fields[editor] from one call per field. Loops generate the six relation
 * groups, the three custom pairs and the exchange items. The order lists and longEditors() are
 * derived lazily from the finished array. Indexes below EditorCount are the 68 fields and the ones
 * above are items, so itemOf and editorOfItem are inverse offsets.
 */
#include "logic/records/FieldMap.h"

#include <array>

namespace FieldMap {

using namespace Qt::StringLiterals;

namespace {

// Holds one Field per editor index. Each index needs exactly one add call, and each order from 1
// to FormEditorCount needs one field, or formEditorsInOrder keeps a -1 in that slot.
struct Builder
{
    std::array<Field, FormEditorCount> fields;

    void add(int order, int editor, const QString &name, const QString &label,
             QStringList placeholders, Section section, Check check = Check::None,
             int presetPanel = -1, bool isLong = false, Table table = Table::Main)
    {
        // Every date-like check gets the date tool; the Number and IdNumber checks do not.
        const bool dateTool =
            check == Check::Date || check == Check::SigningDate || check == Check::ReportingDate;
        fields[editor] = Field{editor,  order, name,     table,       label, placeholders,
                               section, check, dateTool, presetPanel, isLong};
    }

    // Covers the common case of a single placeholder: the field's name in brackets.
    static QStringList one(const QString &name) { return {u'[' + name + u']'}; }

    Builder()
    {
        using S = Section;
        using C = Check;
        add(1, 0, u"姓名"_s, u"姓名"_s, one(u"姓名"_s), S::Basic);
        add(2, 1, u"性别"_s, u"性别"_s, one(u"性别"_s), S::Basic, C::Sex, 1);
        add(3, 3, u"民族"_s, u"民族"_s, one(u"民族"_s), S::Basic, C::None, 3);
        // Date fields get a second placeholder for the value derived from the date.
        add(4, 2, u"出生日期"_s, u"出生日期"_s, {u"[出生日期]"_s, u"[年龄]"_s}, S::Basic, C::Date);
        add(5, 7, u"出生地"_s, u"出生地"_s, one(u"出生地"_s), S::Basic, C::None, 4);
        add(6, 4, u"籍贯"_s, u"籍贯"_s, one(u"籍贯"_s), S::Basic, C::None, 4);
        add(7, 6, u"健康状况"_s, u"健康状况"_s, one(u"健康状况"_s), S::Basic, C::None, 6);
        add(8, 67, u"政治面貌"_s, u"政治面貌"_s, one(u"政治面貌"_s), S::Basic, C::None, 67);
        add(9, 5, u"入党时间"_s, u"共产党员入党时间"_s, {u"[入党时间]"_s, u"[党龄]"_s}, S::Basic,
            C::Date);
        add(10, 9, u"学历"_s, u"学历"_s, one(u"学历"_s), S::Basic, C::None, 9);
        add(11, 10, u"学位或专业技术职务"_s, u"学位或专业技术职务"_s, one(u"学位或专业技术职务"_s),
            S::Basic, C::None, 10);
        add(12, 11, u"毕业院校及专业"_s, u"毕业院校及专业"_s, one(u"毕业院校及专业"_s), S::Basic);
        add(13, 16, u"熟悉何种专业技术及有何种专长"_s, u"熟悉何种专业技术以及有何特长"_s,
            one(u"熟悉何种专业技术及有何种专长"_s), S::Basic, C::None, -1, true);
        add(14, 20, u"简历"_s, u"简历"_s, one(u"简历"_s), S::Basic, C::None, -1, true);

        // Relation n takes orders 15 + 5(n-1) to 19 + 5(n-1) and editors 24 + 5(n-1) to 28 +
        // 5(n-1). For n = 2 the orders are 20 to 24 and the editors 29 to 33; the name is editor
        // 29, ahead of the title's 30 by index but after it in order.
        for (int n = 1; n <= 6; ++n) {
            const int b = 5 * (n - 1);
            const QString digit = QString::number(n);
            const QString rel = u"[社会关系"_s + digit;
            // All six relations share panel 25 for titles and panel 27 for status.
            add(15 + b, 25 + b, u"关系称谓"_s + digit, u"称谓"_s, {rel + u"的称谓]"_s},
                S::Relations, C::None, 25);
            add(16 + b, 24 + b, u"关系姓名"_s + digit, u"姓名"_s, {rel + u"的姓名]"_s},
                S::Relations);
            add(17 + b, 26 + b, u"关系出生日期"_s + digit, u"出生日期"_s,
                {rel + u"的出生日期]"_s, rel + u"的年龄]"_s}, S::Relations, C::Date);
            add(18 + b, 27 + b, u"关系政治面貌"_s + digit, u"政治面貌"_s, {rel + u"的政治面貌]"_s},
                S::Relations, C::None, 27);
            add(19 + b, 28 + b, u"关系工作职务"_s + digit, u"工作单位及职务"_s,
                {rel + u"的工作单位]"_s}, S::Relations);
        }

        add(45, 8, u"参加工作时间"_s, u"参加工作时间"_s, {u"[参加工作时间]"_s, u"[工龄]"_s},
            S::Work, C::Date);
        add(46, 17, u"现任职务"_s, u"现任职务"_s, one(u"现任职务"_s), S::Work);
        add(47, 12, u"职务工资档次"_s, u"职务工资档次"_s, one(u"职务工资档次"_s), S::Work);
        add(48, 13, u"职务工资金额"_s, u"职务工资金额"_s, one(u"职务工资金额"_s), S::Work,
            C::Number, 13);
        add(49, 14, u"级别工资级别"_s, u"级别工资级别"_s, one(u"级别工资级别"_s), S::Work);
        // Both wage amounts share panel 13.
        add(50, 15, u"级别工资金额"_s, u"级别工资金额"_s, one(u"级别工资金额"_s), S::Work,
            C::Number, 13);
        add(51, 21, u"奖惩情况"_s, u"奖惩情况"_s, one(u"奖惩情况"_s), S::Work, C::None, -1, true);
        add(52, 66, u"培训情况"_s, u"培训情况"_s, one(u"培训情况"_s), S::Work, C::None, -1, true);
        add(53, 22, u"年度考核结果"_s, u"年度考核结果"_s, one(u"年度考核结果"_s), S::Work, C::None,
            -1, true);

        add(54, 19, u"拟免职务"_s, u"拟免职务"_s, one(u"拟免职务"_s), S::Appointment);
        add(55, 18, u"拟任职务"_s, u"拟任职务"_s, one(u"拟任职务"_s), S::Appointment);
        add(56, 23, u"任免理由"_s, u"任免理由"_s, one(u"任免理由"_s), S::Appointment, C::None, -1,
            true);

        add(57, 55, u"审批机关意见"_s, u"审批机关意见"_s, one(u"审批机关意见"_s), S::Closing);
        add(58, 58, u"审批机关意见填写日期"_s, u"意见签署日期"_s, one(u"审批机关意见填写日期"_s),
            S::Closing, C::SigningDate);
        add(59, 56, u"行政任免机关意见"_s, u"行政任免机关意见"_s, one(u"行政任免机关意见"_s),
            S::Closing);
        add(60, 59, u"行政任免机关意见填写日期"_s, u"意见签署日期"_s,
            one(u"行政任免机关意见填写日期"_s), S::Closing, C::SigningDate);
        add(61, 54, u"呈报单位"_s, u"表格呈报单位"_s, one(u"呈报单位"_s), S::Closing);
        add(62, 57, u"呈报日期"_s, u"呈报日期"_s, one(u"呈报日期"_s), S::Closing, C::ReportingDate);

        // Pair k takes orders 63 + 2(k-1) and 64 + 2(k-1), and editors 61 + 2(k-1) and 60 +
        // 2(k-1). For k = 3 that gives orders 67 and 68 and editors 65 and 64. The name is kept in
        // 副表; the field's text is long.
        for (int k = 1; k <= 3; ++k) {
            const QString digit = QString::number(k);
            const int b = 2 * (k - 1);
            add(63 + b, 61 + b, u"自定义名称"_s + digit, QString(), one(u"自定义名称"_s + digit),
                S::CustomFields, C::None, -1, false, Table::Custom);
            add(64 + b, 60 + b, u"自定义字段"_s + digit, u"自定义字段"_s + digit,
                one(u"自定义字段"_s + digit), S::CustomFields, C::None, -1, true);
        }

        // Item k gets order EditorCount + 1 + k and editor EditorCount + k. Item 0, the ID number,
        // is order 69 and editor 68, and it is the only item with a check.
        for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
            const QString name = ExchangeItems::name(k);
            add(EditorCount + 1 + k, editorOfItem(k), name, name, one(name), S::ExchangeItems,
                k == ExchangeItems::IdNumber ? C::IdNumber : C::None, -1, false, Table::Items);
        }
        // This must follow the loop, because add assigns a whole Field and resets multiLine to
        // false. Every long field is then made multi-line as well.
        fields[editorOfItem(ExchangeItems::OtherFamily)].multiLine = true;
        for (Field &f : fields)
            f.multiLine = f.multiLine || f.isLong;
    }
};

const Builder &map()
{
    // A function-local static: built on the first call and shared by every call after it.
    static const Builder builder;
    return builder;
}

} // namespace

const Field &field(int editor)
{
    return map().fields.at(editor);
}

const QList<int> &formEditorsInOrder()
{
    static const QList<int> editors = [] {
        // Slot order - 1 gets the editor of that order; any slot no field claims stays -1.
        QList<int> list(FormEditorCount, -1);
        for (const Field &f : map().fields)
            list[f.order - 1] = f.editor;
        return list;
    }();
    return editors;
}

const QList<int> &editorsInOrder()
{
    // The 68 fields take orders 1 to 68, so the first EditorCount entries are exactly theirs.
    static const QList<int> editors = formEditorsInOrder().first(EditorCount);
    return editors;
}

int editorOfOrder(int order)
{
    if (order < 1 || order > FormEditorCount)
        return -1;
    return formEditorsInOrder().at(order - 1);
}

int itemOf(int editor)
{
    // Example: editor 70 is item 2, while editor 10 and editor 79 both give -1.
    return editor >= EditorCount && editor < FormEditorCount ? editor - EditorCount : -1;
}

const QList<int> &longEditors()
{
    // Collected in editor-index order, not reading order (16, 20, 21, 22, 23, 60, 62, 64, 66). The
    // rest columns and restValue follow this order.
    static const QList<int> editors = [] {
        QList<int> list;
        for (const Field &f : map().fields) {
            if (f.isLong)
                list << f.editor;
        }
        return list;
    }();
    return editors;
}

bool isLong(int editor)
{
    // Only the 68 fields can be long; no item is, not even the multi-line family text.
    return editor >= 0 && editor < EditorCount && field(editor).isLong;
}

int textLimit(int editor)
{
    // Items take ExchangeItems::limit, so the family text gets TextLimit even though it is not
    // long.
    if (const int item = itemOf(editor); item >= 0)
        return ExchangeItems::limit(item);
    return isLong(editor) ? LongTextLimit : ShortTextLimit;
}

bool isCustomName(int editor)
{
    // Only the three custom names have Table::Custom.
    return editor >= 0 && editor < EditorCount && field(editor).table == Table::Custom;
}

QString sectionCaption(Section section)
{
    switch (section) {
    case Section::Basic:
        return u"基本档案>>>"_s;
    case Section::Relations:
        return u"主要家庭成员及社会关系>>>"_s;
    case Section::Work:
        return u"工作情况>>>"_s;
    case Section::Appointment:
        return u"任免信息>>>"_s;
    case Section::Closing:
        return u"表格落款>>>"_s;
    case Section::CustomFields:
        return u"自定义字段>>>"_s;
    case Section::ExchangeItems:
        return u"任免审批表其他项目>>>"_s;
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace FieldMap
