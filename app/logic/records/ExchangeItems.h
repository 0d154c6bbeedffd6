#pragma once

#include <QList>
#include <QString>

class DatabaseFile;
class QSqlQuery;

// The items of the national approval form that the 68 fields have no place
// for: the identity card number, the degree and the professional title
// apart, the full-time degree's school, in-service education, family
// members beyond the sixth, who filled the form in and the date its ages
// were counted at. Beside them, for each long field, what its text holds
// beyond the 508 characters the four person tables keep.
//
// They live in a table of their own, one row per person, whose rowid is the
// rowid of the person's 主表 row. The 68 fields, the long texts' tables and
// 副表 stay as they are: a document from before the table opens as it did,
// and a program that does not know the table leaves it alone. Rows the
// table is missing or has too many are put right when a file is bound.
namespace ExchangeItems {

constexpr int ItemCount = 11;

inline const QString Table = QStringLiteral("主表交换项目");

// Item indexes.
enum Item {
    IdNumber,
    ProfessionalTitle,
    FullTimeDegree,
    FullTimeDegreeSchool,
    InServiceEducation,
    InServiceDegree,
    InServiceEducationSchool,
    InServiceDegreeSchool,
    OtherFamily,
    FormFiller,
    AgesCountedAt,
};

// The most characters an item keeps, on open as on import: an identity
// card number has 18, a date fewer than DateLimit, and a text (a school,
// the family after the sixth) up to TextLimit, as a long field does.
constexpr int IdNumberLimit = 18;
constexpr int DateLimit = 20;
constexpr int TextLimit = 5000;
int limit(int item);
// Cuts value to item's limit, never in the middle of a character; the
// characters value had when it was cut, else 0.
qsizetype fit(int item, QString &value);

// The column of item (also its label on the form).
QString name(int item);
// The column keeping what long field editor holds beyond the four person
// tables, named after its field ("简历续").
QString restColumn(int editor);
// The columns of the table: the items, the long fields' rests in the order
// of FieldMap::longEditors(), then the marker 辅助.
const QStringList &columns();

// Makes the table of file complete: created when missing, columns added
// that an earlier version did not have, an empty row for every person
// without one and no row for a person who is gone. Writes nothing when the
// table is complete already. False (with the reason) when it cannot.
bool prepare(DatabaseFile &file, QString *error = nullptr);
// Starts items reading the items of every person of file, one row a person
// in the order of the persons (forward only): value k is item k, value
// restValue(editor) the rest of long field editor. False when file has no
// such table (it was never bound), its persons' items then being empty.
bool readAll(DatabaseFile &file, QSqlQuery &items);
// Where readAll's rows hold the rest of long field editor.
int restValue(int editor);
// Deletes the rows whose person is gone (after persons were deleted by
// rowid); true when there is no such table.
bool dropOrphans(DatabaseFile &file);

} // namespace ExchangeItems
