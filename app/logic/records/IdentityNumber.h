#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The resident identity card number (GB 11643): 18 characters, the last a
// check digit over the first 17 (X standing for ten), or the 15 digits of
// the older cards. Both carry the holder's birth date.
namespace IdentityNumber {

// Empty, or a number of either form with the right check digit.
bool passes(const QString &text);
// The balloon message for a number that does not pass.
QString message();
// The birth date a number that passes carries; nothing for an empty one or
// one whose date is no calendar date.
std::optional<QDate> birthDate(const QString &text);
// What the balloon says when the birth date in the number is not the
// person's 出生日期 (a date text as typed); "" when they agree or either
// cannot be read.
QString birthDateConflict(const QString &number, const QString &birthDateText);

} // namespace IdentityNumber
