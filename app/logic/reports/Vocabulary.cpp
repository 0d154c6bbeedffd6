/*
 * Builds the ordered table of template placeholders once. Each entry pairs its bracketed text with
 * the field editor it reads, the kind of formatting, how a zero age shows and the progress-bar
 * width reached after it. placeholders() hands out that single static list. The helpers below
 * derive the option opening and the custom-field editor numbers.
 */
#include "logic/reports/Vocabulary.h"

#include "logic/records/FieldMap.h"

using namespace Qt::StringLiterals;

namespace Vocabulary {

namespace {

QList<Placeholder> build()
{
    using enum Kind;
    QList<Placeholder> list = {
        {u"[姓名]"_s, 0, Text},
        {u"[性别]"_s, 1, Text},
        {u"[民族]"_s, 3, Text},
        {u"[出生日期]"_s, 2, Date, ZeroAge::Zero, 150},
        {u"[年龄]"_s, 2, Age, ZeroAge::TwoBlanks},
        {u"[出生地]"_s, 7, Text},
        {u"[籍贯]"_s, 4, Text, ZeroAge::Zero, 300},
        {u"[健康状况]"_s, 6, Text},
        {u"[政治面貌]"_s, 67, Text},
        {u"[入党时间]"_s, 5, Date},
        {u"[党龄]"_s, 5, Age, ZeroAge::Zero, 450},
        {u"[学历]"_s, 9, Text},
        {u"[学位或专业技术职务]"_s, 10, Text},
        {u"[毕业院校及专业]"_s, 11, Text},
        {u"[熟悉何种专业技术及有何种专长]"_s, 16, Text, ZeroAge::Zero, 600},
        {u"[简历]"_s, 20, Resume},
    };
    // Progress after a relation's item: political status of the first,
    // third and fourth; name of the fifth and sixth; work unit of the sixth.
    const int statusProgress[6] = {750, -1, 900, 1050, -1, -1};
    // Indexed by relation k - 1; -1 leaves the bar alone, so only relation 5's name sets 1350 and
    // relation 6's sets 1500.
    const int nameProgress[6] = {-1, -1, -1, -1, 1350, 1500};
    for (int k = 1; k <= 6; ++k) {
        // Each relation takes five consecutive editors: relation 1 uses 24 to 28, relation 2 uses
        // 29 to 33, up to relation 6 at 49 to 53.
        const int shift = 5 * (k - 1);
        const QString prefix = u"[社会关系%1的"_s.arg(k);
        list.append({prefix + u"称谓]"_s, 25 + shift, Text});
        list.append({prefix + u"姓名]"_s, 24 + shift, Text, ZeroAge::Zero, nameProgress[k - 1]});
        list.append({prefix + u"出生日期]"_s, 26 + shift, Date});
        list.append(
            {prefix + u"政治面貌]"_s, 27 + shift, Text, ZeroAge::Zero, statusProgress[k - 1]});
        list.append({prefix + u"工作单位]"_s, 28 + shift, Text, ZeroAge::Zero, k == 6 ? 1600 : -1});
    }
    const int ageProgress[6] = {-1, -1, 1800, -1, 2000, -1};
    // A relation's age reads that relation's birth-date editor, 26 + 5(k - 1), and shows nothing
    // when zero. Relations 3 and 5 move the bar to 1800 and 2000.
    for (int k = 1; k <= 6; ++k)
        list.append({u"[社会关系%1的年龄]"_s.arg(k), 26 + 5 * (k - 1), Age, ZeroAge::Empty,
                     ageProgress[k - 1]});
    list += QList<Placeholder>{
        {u"[参加工作时间]"_s, 8, Date, ZeroAge::Zero, 2100},
        {u"[工龄]"_s, 8, Age},
        {u"[现任职务]"_s, 17, Text},
        {u"[职务工资档次]"_s, 12, Text},
        {u"[职务工资金额]"_s, 13, Text, ZeroAge::Zero, 2200},
        {u"[级别工资级别]"_s, 14, Text},
        {u"[级别工资金额]"_s, 15, Text},
        {u"[奖惩情况]"_s, 21, Text},
        {u"[培训情况]"_s, 66, Text},
        {u"[年度考核结果]"_s, 22, Text},
        {u"[拟免职务]"_s, 19, Text, ZeroAge::Zero, 2300},
        {u"[拟任职务]"_s, 18, Text},
        {u"[任免理由]"_s, 23, Text},
        {u"[审批机关意见]"_s, 55, Text},
        {u"[审批机关意见填写日期]"_s, 58, Date, ZeroAge::Zero, 2400},
        {u"[行政任免机关意见填写日期]"_s, 59, Date},
        {u"[行政任免机关意见]"_s, 56, Text},
        {u"[呈报单位]"_s, 54, Text},
        {u"[呈报日期]"_s, 57, Date},
        {u"[自定义字段1]"_s, 60, Text},
        {u"[自定义名称1]"_s, 61, Text, ZeroAge::Zero, 2600},
        {u"[自定义字段2]"_s, 62, Text},
        {u"[自定义名称2]"_s, 63, Text, ZeroAge::Zero, 2800},
        {u"[自定义字段3]"_s, 64, Text},
        {u"[自定义名称3]"_s, 65, Text},
        {u"[照片]"_s, -1, Photo},
    };
    // The exchange items, after the placeholders templates have always had.
    for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
        // Only the full-time degree and professional title items get their own kinds; every other
        // exchange item is plain text.
        const Kind kind = k == ExchangeItems::FullTimeDegree      ? Degree
                          : k == ExchangeItems::ProfessionalTitle ? Title
                                                                  : Text;
        // The placeholder is the item's name in brackets, and FieldMap supplies the editor it
        // reads.
        list.append({u'[' + ExchangeItems::name(k) + u']', FieldMap::editorOfItem(k), kind});
    }
    list.append(
        {u"[其他家庭成员行]"_s, FieldMap::editorOfItem(ExchangeItems::OtherFamily), FamilyRows});
    list.append({OrdinalPlaceholder, -1, Ordinal});
    // From the birth date, and the sex the rule differs by.
    list.append({u"[退休时间]"_s, 2, Retirement});
    return list;
}

} // namespace

const QList<Placeholder> &placeholders()
{
    // A function-local static, built on the first call and shared afterwards; C++ makes its
    // initialisation thread-safe.
    static const QList<Placeholder> list = build();
    return list;
}

QString optionOpening(const Placeholder &placeholder)
{
    // Relies on the text ending in "]", which holds for every entry build() makes.
    return placeholder.text.chopped(1) + OptionSeparator;
}

int customNameEditor(int k)
{
    // k = 1 gives 61 and k = 3 gives 65, the editors of the [自定义名称k] entries.
    return 59 + 2 * k;
}

int customValueEditor(int k)
{
    // k = 1 gives 60 and k = 3 gives 64, the editors of the [自定义字段k] entries.
    return 58 + 2 * k;
}

} // namespace Vocabulary
