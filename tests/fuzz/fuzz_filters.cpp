// The filter predicates: a keyword keeps exactly the persons "不包含" deletes,
// a value compares as exactly one of greater, less and equal, "不等于" is the
// opposite of "等于", and the names the keyword menu writes find the same
// values as the field names.

#include "FuzzInput.h"
#include "logic/reports/Filters.h"

using Filters::Comparison;
using FuzzInput::broken;

namespace {

const QDate Today(2024, 3, 5);
// Keyword patterns are matched against every field: long ones add time, not cases.
constexpr qsizetype MaxKeyword = 48;
constexpr qsizetype MaxField = 300;

// The names of the field-value filter with the other name of the same field.
const std::pair<const char16_t *, const char16_t *> SameField[] = {
    {u"级别工资级别 ", u"级别工资级别"},
    {u"熟悉何种专业技术及有何种专长", u"熟悉何种技术以及由何特长"},
    {u"关系姓名1", u"社会关系1的姓名"},
    {u"关系工作单位6", u"社会关系6的工作单位"},
};

} // namespace

// The keyword, the field name, the wanted value, then field texts, all
// separated by NULs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::text(data, size).split(QChar(0));
    const QString keywordText = parts.value(0).left(MaxKeyword);
    const QString name = parts.value(1);
    const QString wanted = parts.value(2);
    Filters::Fields fields;
    for (qsizetype i = 3; i < parts.size() && i - 3 < FieldMap::EditorCount; ++i)
        fields[size_t(i - 3)] = parts[i].left(MaxField);
    const QString all = parts.join(u'|');

    const TextRules::Pattern keyword(keywordText);
    if (Filters::keepsForKeyword(fields, keyword, true) ==
        Filters::keepsForKeyword(fields, keyword, false))
        broken("包含 and 不包含 keep opposite persons", all);

    const auto keeps = [&](Comparison comparison) {
        return Filters::keepsForValue(fields, name, wanted, comparison, Today);
    };
    const int holding = int(keeps(Comparison::Greater)) + int(keeps(Comparison::Less)) +
                        int(keeps(Comparison::Equal));
    if (holding != 1)
        broken("a value is exactly one of greater, less and equal", all,
               "holding " + QByteArray::number(holding));
    if (keeps(Comparison::Equal) == keeps(Comparison::NotEqual))
        broken("不等于 is the opposite of 等于", all);

    for (const auto &[fieldName, menuName] : SameField) {
        if (Filters::valueOf(fields, QString::fromUtf16(fieldName), Today) !=
            Filters::valueOf(fields, QString::fromUtf16(menuName), Today))
            broken("both names of a field find its value", all);
    }
    return 0;
}
