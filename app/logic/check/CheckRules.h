#pragma once

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>

// The rules a person's record is held to before its forms are handed over,
// one row of a table each: the item it looks at and what is wrong, in the
// words a clerk reads.
namespace CheckRules {

enum class Severity { Error, Notice };
// "错误" or "提醒".
QString severityText(Severity severity);

// The photo stands beside the form's editors in the findings: the photo box.
inline constexpr int PhotoEditor = -1;

// One person as the rules see them.
struct Subject
{
    // 0-based position of the person in the document.
    int position = 0;
    std::array<QString, FieldMap::EditorCount> texts;
    std::array<QString, ExchangeItems::ItemCount> items;
    enum class Photo { Missing, Unreadable, Present };
    Photo photo = Photo::Missing;
    QSize photoPixels;
};

// The text of editor (a field, an exchange item) of subject; "" for the photo.
QString valueOf(const Subject &subject, int editor);
// The item's label as the form shows it ("照片" for the photo).
QString itemLabel(int editor);

// What the rules need beyond the person.
struct Context
{
    QDate today = QDate::currentDate();
    // The page the résumé is fitted to, as the report view draws it.
    QSizeF pageCm = {18.0, 25.7};
    // The document's three custom field names.
    std::array<QString, 3> customNames;
    // How many of the persons checked hold each identity card number, and
    // each name with its birth date.
    QHash<QString, int> idNumbers;
    QHash<QString, int> nameAndBirth;
};

// The counts of the context for persons.
void countShared(const QList<Subject> &persons, Context &context);

// What a rule finds wrong with one editor's value; empty when it passes.
using Check = QStringList (*)(const Subject &, int editor, const Context &);

struct Rule
{
    QString key;
    Severity severity;
    // The editors the rule looks at, each on its own.
    QList<int> editors;
    Check check;
};

const QList<Rule> &rules();

struct Finding
{
    int position = 0;
    QString name;
    int editor = 0;
    Severity severity = Severity::Error;
    QString key;
    QString value;
    QString problem;
};

// The findings of one person, in the order of the rules.
void check(const Subject &subject, const Context &context, QList<Finding> &findings);

// The photo needs at least so many pixels to print sharp in the form's box
// (2.5 by 3.5 cm at 150 dots an inch).
inline constexpr QSize PhotoPixelsNeeded = {148, 207};

} // namespace CheckRules
