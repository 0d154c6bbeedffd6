#pragma once

#include "logic/records/PersonOrder.h"

#include <QList>
#include <QString>

class DatabaseFile;

// The persons of a document file put into another order: every person
// table rewritten so that its rows stand in the new order, in one step.
namespace PersonRows {

// What the persons of file are ordered by, in their present order.
bool readOrderValues(DatabaseFile &file, QList<PersonOrder::Person> &persons, QString *error);

// Rewrites 主表, the three auxiliary tables and the exchange items so that
// person k of the new order is the person at position newOrder[k] before:
// each table keeps its row numbers and its rows' contents move with the
// person, so the tables stay parallel row by row and the exchange items
// stay with their 主表 row. All or nothing: on failure (with the reason) the
// file is as it was. newOrder must hold every position once.
bool reorder(DatabaseFile &file, const QList<int> &newOrder, QString *error);

// newOrder leaves every person where it is.
bool isUnchanged(const QList<int> &newOrder);

// The order that moves the person at position from to position to, the
// others keeping their order; count persons in all.
QList<int> moved(int count, int from, int to);

} // namespace PersonRows
