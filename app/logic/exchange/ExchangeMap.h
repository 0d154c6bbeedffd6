#pragma once

#include "logic/exchange/Lrmx.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// Between an exchange file's elements and the program's fields, in one
// table: which element fills which field, how dates change form on the way,
// and what of a file has no field of its own.
namespace ExchangeMap {

// One person as the document holds them: the texts of the field editors
// (the custom fields' names aside, they belong to the document), the
// exchange items and the photo.
struct Person
{
    std::array<QString, FieldMap::EditorCount> texts;
    std::array<QString, ExchangeItems::ItemCount> items;
    QByteArray photo;
};

// Something of the file the program has no place for: text beyond a short
// field's length. It goes into a custom field of the person when one is free
// (named label, or still unnamed), otherwise it is reported.
struct Extra
{
    QString label;
    QString text;
};

struct Imported
{
    Person person;
    // In the order they claim the custom fields.
    QList<Extra> extras;
    // What was left out, said to the user as it is.
    QStringList notes;
};

// The element that fills editor i first; "" for a field no element fills.
QString elementOf(int editor);

// The person a file describes. Dates become the program's date texts; a
// value the field's check would refuse (a date in an unknown form, a sex
// other than 男 or 女) is left out and noted. An identity card number that
// fails its check is kept as it came, and noted. The elements the fields
// have no place for go into the exchange items, whole, with the seventh
// family member on; the degree, the professional title and the degree's
// school also fill the fields that held them before (学位或专业技术职务, an
// empty 毕业院校及专业). Text beyond a short field's 255 characters becomes
// an extra; beyond a long field's 5,000 it is noted as left out.
Imported fromForm(const Lrmx::Form &form);

// The file written for a person: each element from its field or exchange
// item. The degree and the title items left empty take 学位或专业技术职务
// as DegreeTitle tells it apart. Year-month elements (出生年月, 入党时间,
// 参加工作时间) are written as six digits, the others dates as eight.
// customNames are the document's three custom field names: a custom field
// named after an extra (as an import names it) goes back into its elements.
// cutOff is the date ages are counted at when the person has none of their own.
Lrmx::Form toForm(const Person &person, const std::array<QString, 3> &customNames,
                  const QDate &cutOff);

// A value as a note quotes it: the start of a long one and its length, so
// that a file of megabytes never makes a message of megabytes.
QString quoted(const QString &text);

// Characters a text has that GBK cannot write (the reports print in GB18030
// but many printers and programs downstream only take GBK), each once.
QString outsideGbk(const QString &text);

} // namespace ExchangeMap
