/*
 * Tells which persons a picture file's name belongs to: by identity number alone, by exact name,
 * or by name plus number after a separator. Matcher builds two multi-maps from the persons list
 * once. personsOf tries the three forms in that order and returns the first non-empty set of
 * indexes.
 */
#include "logic/photos/PhotoMatch.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace PhotoMatch {

namespace {

constexpr qsizetype IdLength = 18;
constexpr qsizetype OldIdLength = 15;

QString idKey(const QString &text)
{
    return text.trimmed().toUpper();
}

bool hasIdLength(const QString &text)
{
    return text.size() == IdLength || text.size() == OldIdLength;
}

// QMultiHash gives its values in no fixed order, so every result is sorted to keep it stable.
QList<int> sorted(QList<int> persons)
{
    std::sort(persons.begin(), persons.end());
    return persons;
}

} // namespace

const QStringList &pictureSuffixes()
{
    static const QStringList suffixes = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"bmp"_s};
    return suffixes;
}

bool isPictureFile(const QString &fileName)
{
    return pictureSuffixes().contains(QFileInfo(fileName).suffix().toLower());
}

Matcher::Matcher(const QList<Person> &persons) : m_persons(persons)
{
    for (int k = 0; k < persons.size(); ++k) {
        // Numbers are keyed trimmed and upper-cased, and only those of 18 or 15 characters are
        // indexed. Names are kept exactly as given, and empty ones are skipped.
        const QString id = idKey(persons[k].idNumber);
        if (hasIdLength(id))
            m_byId.insert(id, k);
        if (!persons[k].name.isEmpty())
            m_byName.insert(persons[k].name, k);
    }
}

QList<int> Matcher::personsOf(const QString &fileName) const
{
    const QString base = QFileInfo(fileName).completeBaseName().trimmed();
    if (base.isEmpty())
        return {};
    if (hasIdLength(base)) {
        if (const QList<int> found = m_byId.values(base.toUpper()); !found.isEmpty())
            return sorted(found);
    }
    if (const QList<int> found = m_byName.values(base); !found.isEmpty())
        return sorted(found);
    // 姓名_身份证号 or 姓名-身份证号: the number is what follows the last
    // separator, so a name may hold either character itself.
    const qsizetype cut = std::max(base.lastIndexOf(u'_'), base.lastIndexOf(u'-'));
    // No separator, or a separator as the first character, leaves no name. For "A-B_" followed by
    // a number, the name is A-B.
    if (cut <= 0)
        return {};
    const QString name = base.left(cut);
    const QString id = base.mid(cut + 1).toUpper();
    if (!hasIdLength(id))
        return {};
    QList<int> found;
    // Both parts must agree: a number that belongs to a person of another name gives no match.
    for (const int k : m_byId.values(id)) {
        if (m_persons[k].name == name)
            found << k;
    }
    return sorted(found);
}

} // namespace PhotoMatch
