#pragma once

#include "logic/reports/Filling.h"
#include "logic/reports/Vocabulary.h"
#include "logic/workbook/Workbook.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The columns an Excel roster may have: every item the program knows of a
// person that stands for one value (the 68 fields, the exchange items, the
// ages counted at the cut-off, the person's number), named as templates name
// them without their brackets. The clerk's last choice and named sets are
// kept in the settings.
namespace RosterColumns {

struct Column
{
    QString name;
    int editor;
    Vocabulary::Kind kind;
};

// Every column, in the vocabulary's order.
const QList<Column> &all();
std::optional<Column> find(const QString &name);
// The columns of names the program knows, in their order.
QList<Column> columns(const QStringList &names);

// The offices' usual 花名册, as far as the program knows its columns.
QStringList standardSet();
inline const QString StandardSetName = QStringLiteral("花名册");

// The header row of columns.
QStringList header(const QList<Column> &columns);
// A person's row: numbers and ages as numbers (an age that cannot be counted
// left empty), dates as text in the context's pattern, texts as typed.
QList<Workbook::Cell> row(const QList<Column> &columns, const Filling::Person &person,
                          const Filling::Context &context);

// The columns chosen last; the standard set before any choice.
QStringList lastChoice();
void rememberChoice(const QStringList &names);
// The named sets the clerk saved, by name.
QMap<QString, QStringList> savedSets();
// Saves (or replaces) the set name; an empty list removes it.
void saveSet(const QString &name, const QStringList &names);

} // namespace RosterColumns
