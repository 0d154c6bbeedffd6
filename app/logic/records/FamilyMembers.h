#pragma once

#include <QList>
#include <QString>

#include <array>

// The family members after the sixth, as the item 其他家庭成员 holds them: a
// member a line (lines end in CR LF), its five texts separated by tabs.
namespace FamilyMembers {

// 称谓, 姓名, 出生日期, 政治面貌, 工作单位及职务: the order of a member's
// texts in a line, and of the six rows' fields.
enum Column { Title, Name, Birth, Status, Work, ColumnCount };
using Member = std::array<QString, ColumnCount>;

inline constexpr QChar ColumnSeparator = u'\t';
inline const QString LineSeparator = QStringLiteral("\r\n");

// The members of item, blank lines left out; a line of fewer texts has the
// rest empty, texts past the fifth are not a member's.
QList<Member> read(const QString &item);

} // namespace FamilyMembers
