#pragma once

#include <QList>
#include <QString>

// The tests the record form applies to a field when it changes and before its
// person is left, with the balloon message of each tested field.
namespace FieldChecks {

bool isTested(int editor);
// True when the text passes the field's test; untested fields always pass.
bool passes(int editor, const QString &text);
// The balloon message shown when the field fails; "" for untested fields.
QString message(int editor);
// The order in which the record check tests the fields, stopping at the first
// that fails.
const QList<int> &validationOrder();

} // namespace FieldChecks
