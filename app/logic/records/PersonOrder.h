#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The order of the persons by one or two keys: 姓名 in pinyin order, 出生日期
// or 参加工作时间 as dates (texts that give no date last), 性别 (男 before
// 女), or 职务顺序, the place of 现任职务 in the office's list of posts
// (posts the list does not hold last). Persons equal by the keys keep their
// order.
namespace PersonOrder {

enum class Key { None, Name, BirthDate, WorkStart, Sex, Rank };

// The keys as the order choice shows them, in the order of Key.
QStringList keyCaptions();

// What a person is ordered by.
struct Person
{
    QString name;
    QString sex;
    QString birthDate;
    QString workStart;
    QString post;
};

// The date a date field's text gives: a full date, or a year and month
// ("1978.03", "1978年3月", "197803"), which stands for its first day.
std::optional<QDate> dateOf(const QString &text);

// The place in posts of the post a person holds: the entry the text equals,
// else the longest entry it contains ("县委副书记" is a 副书记 even when 书记
// comes first), the first of equally long ones; nullopt when none fits.
std::optional<int> rankOf(const QString &post, const QStringList &posts);

// The persons' indexes in the new order.
QList<int> order(const QList<Person> &persons, Key first, Key second, const QStringList &posts);

// The list of posts as the user writes it, one a line: blanks around a post
// and empty lines dropped.
QStringList postsFromText(const QString &text);

} // namespace PersonOrder
