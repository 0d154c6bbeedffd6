#include "logic/records/FieldChecks.h"

#include "logic/base/TextRules.h"
#include "logic/records/FieldMap.h"
#include "logic/records/IdentityNumber.h"

namespace FieldChecks {

using namespace Qt::StringLiterals;
using FieldMap::Check;

namespace {

Check checkOf(int editor)
{
    if (editor < 0 || editor >= FieldMap::FormEditorCount)
        return Check::None;
    return FieldMap::field(editor).check;
}

} // namespace

bool isTested(int editor)
{
    return checkOf(editor) != Check::None;
}

bool passes(int editor, const QString &text)
{
    switch (checkOf(editor)) {
    case Check::None:
        return true;
    case Check::Sex:
        // Exact comparison: a blank beside the character is an error too.
        return text.isEmpty() || text == u"男"_s || text == u"女"_s;
    case Check::Number:
        return text.isEmpty() || TextRules::readsAsNumber(text);
    case Check::Date:
        // Year and month alone are a date here, as the approval form writes them.
        return text.isEmpty() || TextRules::readsAsDate(text) ||
               TextRules::readYearMonth(text).has_value();
    case Check::SigningDate:
    case Check::ReportingDate:
        return text.isEmpty() || TextRules::readsAsDate(text);
    case Check::IdNumber:
        return IdentityNumber::passes(text);
    }
    return true;
}

QString message(int editor)
{
    if (checkOf(editor) == Check::IdNumber)
        return IdentityNumber::message();
    switch (editor) {
    case 1:
        return u"性别字段填写错误，请填写“男”或者“女”"_s;
    // The relations' birth dates share the person's own birth-date message.
    case 2:
    case 26:
    case 31:
    case 36:
    case 41:
    case 46:
    case 51:
        return u"出生日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
    case 5:
        return u"入党日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
    case 8:
        return u"参加工作时间字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
    case 13:
        return u"职务工资金额字段填写错误，请填写正确的数值"_s;
    case 15:
        return u"级别工资金额字段填写错误，请填写正确的数值"_s;
    case 57:
        return u"呈报日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
    // Both approving bodies' opinion dates are signing dates.
    case 58:
    case 59:
        return u"签署日期字段填写错误，请按正确的日期格式填写，如“1970-5-20”"_s;
    default:
        return {};
    }
}

const QList<int> &validationOrder()
{
    static const QList<int> order{
        1,  2,  5,  8,  13, 15, 26, 31,
        36, 41, 46, 51, 57, 58, 59, FieldMap::editorOfItem(ExchangeItems::IdNumber)};
    return order;
}

} // namespace FieldChecks
