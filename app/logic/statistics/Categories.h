#pragma once

#include <QList>
#include <QString>

// How a field's text is counted in the structure statistics: the category
// it falls in, by tables of the values each category takes. A value no
// category takes is counted under its own text (trimmed), an empty one
// under Unfilled, so no person is ever left out.
namespace Categories {

inline const QString Unfilled = QStringLiteral("未填写");

// "男", "女", else the text.
QString sex(const QString &text);

// The ethnic group a text names, with "族" where it was left off ("回" is
// 回族); the text itself when it names none.
QString ethnicGroup(const QString &text);
inline const QString Han = QStringLiteral("汉族");
inline const QString Minorities = QStringLiteral("少数民族");
// Whether group (as ethnicGroup gives it) is one of the 55 minorities.
bool isMinority(const QString &group);

// 中共党员 (预备党员 among them), 民主党派, 无党派人士, 群众, else the text.
inline const QString PartyMember = QStringLiteral("中共党员");
QString party(const QString &text);
// Whether the text names a probationary member, who counts as a member too.
bool isProbationaryMember(const QString &text);
// The fixed rows of the party table, in order.
const QList<QString> &parties();

// 研究生, 大学, 大专, 中专及以下, else the text.
QString education(const QString &text);
const QList<QString> &educationLevels();
// The higher of two education categories: a level above a text no level
// takes, and the full-time one when neither is a level.
QString higherEducation(const QString &fullTime, const QString &inService);

// Bands of whole numbers (ages, years of work) by their upper bounds:
// {35, 40} makes "35岁及以下", "36-40岁", "41岁及以上".
class Bands
{
public:
    // bounds rising; unit follows each number ("岁", "年").
    Bands(QList<int> bounds, QString unit);
    int count() const { return int(m_bounds.size()) + 1; }
    int indexOf(int value) const;
    QString label(int index) const;
    const QList<int> &bounds() const { return m_bounds; }

private:
    QList<int> m_bounds;
    QString m_unit;
};

// Bounds from a text such as "35,40,45,50,55" (any non-digits between):
// rising whole numbers below 1000; empty when the text gives none or they
// do not rise.
QList<int> boundsFrom(const QString &text);

} // namespace Categories
