/*
 * Splits the shared degree-or-title field by its ending, and lets a filled exchange item override
 * either reading.
 */
#include "logic/records/DegreeTitle.h"

namespace DegreeTitle {

namespace {

constexpr QStringView DegreeEndings[] = {u"学士", u"硕士", u"博士", u"学位"};

} // namespace

bool isDegree(const QString &fieldValue)
{
    const QString value = fieldValue.trimmed();
    // Only the ending counts: 法学学士 ends in 学士 and is a degree, while 博士后 ends in 后 and is a title.
    for (QStringView ending : DegreeEndings) {
        if (value.endsWith(ending))
            return true;
    }
    return false;
}

QString degree(const QString &fieldValue, const QString &exchangeItem)
{
    // A filled exchange item is returned as it is, untrimmed. A field value is returned trimmed.
    if (!exchangeItem.trimmed().isEmpty())
        return exchangeItem;
    return isDegree(fieldValue) ? fieldValue.trimmed() : QString();
}

QString professionalTitle(const QString &fieldValue, const QString &exchangeItem)
{
    if (!exchangeItem.trimmed().isEmpty())
        return exchangeItem;
    return isDegree(fieldValue) ? QString() : fieldValue.trimmed();
}

} // namespace DegreeTitle
