#pragma once

#include "logic/exchange/Lrmx.h"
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

// One person as the record form holds them: the texts of the field editors
// (the custom fields' names aside, they belong to the document) and the photo.
struct Person
{
    std::array<QString, FieldMap::EditorCount> texts;
    QByteArray photo;
};

// Something of the file the program has no field for. It goes into a custom
// field of the person when one is free (named label, or still unnamed),
// otherwise it is reported.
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
// other than 男 or 女) is left out and noted; text beyond a long field's
// 508 characters or a short field's 255, the seventh family member on, and
// the elements with no field of their own become extras.
Imported fromForm(const Lrmx::Form &form);

// The file written for a person. customNames are the document's three custom
// field names: a custom field named after an extra (as an import names it)
// goes back into its elements. today is the date ages are counted at.
Lrmx::Form toForm(const Person &person, const std::array<QString, 3> &customNames,
                  const QDate &today);

// A value as a note quotes it: the start of a long one and its length, so
// that a file of megabytes never makes a message of megabytes.
QString quoted(const QString &text);

// Characters a text has that GBK cannot write (the reports print in GB18030
// but many printers and programs downstream only take GBK), each once.
QString outsideGbk(const QString &text);

} // namespace ExchangeMap
