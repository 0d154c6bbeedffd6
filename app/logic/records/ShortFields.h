#pragma once

#include <QList>
#include <QString>
#include <optional>

// Short fields longer than FieldMap::ShortTextLimit, and exchange items
// longer than their own limits, in a document another program wrote: a name
// of millions of characters would freeze the form when it is loaded and
// multiply every report it is filled into.
namespace ShortFields {

// One value that was cut.
struct Cut
{
    // 0-based position of the person in 主表; -1 for the custom fields' names.
    int position = -1;
    // The start of the person's name, as it is after the cut.
    QString name;
    int editor = 0;
    // Characters the value had.
    qsizetype length = 0;
};

// Cuts every short field of the document at path that is longer than
// FieldMap::ShortTextLimit characters to its first ShortTextLimit characters,
// and every exchange item to its limit (ExchangeItems::limit), and says which,
// in one pass over the persons. The program calls it on its working copy only, so the
// document file keeps the whole values until it is saved over. nullopt when
// the file cannot be read or written.
std::optional<QList<Cut>> cutOverLong(const QString &path, QString *error = nullptr);

// What the balloon says about the values cut: the persons and fields, at
// most a few of them by name.
QString message(const QList<Cut> &cuts);

} // namespace ShortFields
