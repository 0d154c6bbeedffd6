#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Which person a picture file of a photos folder belongs to, told by its
// name without the suffix: the person's 身份证号 (18 or 15 characters,
// letter case ignored), else the exact 姓名, else 姓名_身份证号 or
// 姓名-身份证号. A name that fits several persons (the same name twice)
// belongs to none of them.
namespace PhotoMatch {

struct Person
{
    QString name;
    QString idNumber;
};

// The suffixes of the picture files a folder is searched for.
const QStringList &pictureSuffixes();
bool isPictureFile(const QString &fileName);

class Matcher
{
public:
    explicit Matcher(const QList<Person> &persons);
    // The persons (indexes into the list given) the file called fileName
    // belongs to: one for a match, several when it is ambiguous, none when
    // nobody fits.
    QList<int> personsOf(const QString &fileName) const;

private:
    QMultiHash<QString, int> m_byId;
    QMultiHash<QString, int> m_byName;
    QList<Person> m_persons;
};

} // namespace PhotoMatch
