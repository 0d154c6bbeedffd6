#pragma once

#include <QString>

// 学位或专业技术职务 holds either a degree or a professional title; the
// approval form and the exchange file keep the two apart. An exchange item
// that is filled always wins over the shared field.
namespace DegreeTitle {

// Whether a value of 学位或专业技术职务 names a degree: 学士, 硕士, 博士,
// with or without the discipline before it (法学学士), or a text ending in
// 学位. 博士后 and 院士 are titles.
bool isDegree(const QString &fieldValue);
// The full-time education degree: the exchange item when filled, else the
// field's value when it is a degree.
QString degree(const QString &fieldValue, const QString &exchangeItem);
// The professional title: the exchange item when filled, else the field's
// value when it is no degree.
QString professionalTitle(const QString &fieldValue, const QString &exchangeItem);

} // namespace DegreeTitle
