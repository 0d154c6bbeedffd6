#pragma once

#include <QList>
#include <QString>

// The placeholders a template may hold, in the order the filler replaces
// them, each with the field editor its value comes from.
namespace Vocabulary {

// Text: the field as typed. Date: written with the report's date pattern, or
// with the template's own ("[出生日期:yyyy.mm]"). Age: full years to the
// person's counting date. Resume: the résumé, a period a line with the text
// indented under itself. FamilyRows: a table row for each family member after
// the sixth. Degree and Title: the exchange item, else what 学位或专业技术职务
// holds when it is a degree, or a title. Ordinal: the person's number in the
// report, from 1. Retirement: the day the person reaches the statutory
// retirement age, written as a date.
enum class Kind { Text, Date, Age, Photo, Resume, FamilyRows, Degree, Title, Ordinal, Retirement };

// What an age of zero shows as.
enum class ZeroAge { TwoBlanks, Empty, Zero };

struct Placeholder
{
    QString text;
    // Field editor the value is taken from; -1 for the photo and the number.
    int editor;
    Kind kind;
    ZeroAge zero = ZeroAge::Zero;
    // Width (twips) of the progress bar once this placeholder is done; -1
    // leaves it as it is.
    int progress = -1;
};

const QList<Placeholder> &placeholders();

// The person's number in the report, as rosters count their rows.
inline const QString OrdinalPlaceholder = QStringLiteral("[序号]");

// A date placeholder may name its own pattern after this character
// ("[出生日期:yyyy.mm]"), and the résumé may ask to be fitted to its page
// ("[简历:适应一页]"). What stands before the option: "[出生日期:".
constexpr QChar OptionSeparator = u':';
QString optionOpening(const Placeholder &placeholder);

// The custom fields k = 1 to 3: the editor of the name and of the value.
constexpr int CustomFieldCount = 3;
int customNameEditor(int k);
int customValueEditor(int k);

} // namespace Vocabulary
