/*
 * Splits the 其他家庭成员 text into members, by lines on CR LF and by columns on tabs.
 */
#include "logic/records/FamilyMembers.h"

#include <QStringList>

namespace FamilyMembers {

QList<Member> read(const QString &item)
{
    QList<Member> members;
    if (item.isEmpty())
        return members;
    for (const QString &line : item.split(LineSeparator)) {
        const QStringList texts = line.split(ColumnSeparator);
        // A line whose texts are all blank is skipped, so a trailing CR LF adds no member.
        if (texts.join(QString()).trimmed().isEmpty())
            continue;
        Member member;
        for (int c = 0; c < ColumnCount && c < texts.size(); ++c)
            member[c] = texts.at(c);
        members.append(member);
    }
    return members;
}

} // namespace FamilyMembers
