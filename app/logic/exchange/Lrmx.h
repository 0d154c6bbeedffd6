#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The exchange file of the national cadre approval-form system: one person
// per file, an XML document in UTF-8 whose root element Person holds plain
// text elements, the family list JiaTingChengYuan and the photo ZhaoPian
// (a JPEG in base64).
namespace Lrmx {

// Files larger than this are refused before a byte of them is read: a form
// with its photo is a few hundred kilobytes.
constexpr qint64 MaxFileSize = 10 * 1024 * 1024;

inline const QString Suffix = QStringLiteral("lrmx");
// "*.lrmx" files, whatever the case of the suffix.
bool isExchangeFile(const QString &path);

inline const QString FamilyElement = QStringLiteral("JiaTingChengYuan");
inline const QString FamilyItem = QStringLiteral("Item");
inline const QString PhotoElement = QStringLiteral("ZhaoPian");
inline const QString VersionElement = QStringLiteral("Version");

// The elements of one Item of the family list, in the order they are written.
const QStringList &familyFields();
// The plain text elements of Person, in the order they are written
// (JiaTingChengYuan, ZhaoPian and Version are placed among them by write()).
const QStringList &personFields();

// One person's file as it stands: element texts by name.
struct Form
{
    QHash<QString, QString> fields;
    // Each member's texts by element name (familyFields()).
    QList<QHash<QString, QString>> family;
    // The photo's JPEG bytes; empty when there is none.
    QByteArray photo;
};

struct ReadResult
{
    // Empty when the file was refused; error then says why.
    std::optional<Form> form;
    QString error;
    // What was in the file and is not in form: elements of no known
    // meaning, a photo that is not a JPEG picture.
    QStringList notes;
};

// Reads an exchange file. Refused: a file over MaxFileSize, anything that
// is not well-formed XML, a document type declaration of any kind (its
// entities are never expanded or fetched), a root other than Person, an
// element given twice, an element with elements inside where text belongs.
ReadResult readFile(const QString &path);
ReadResult readBytes(const QByteArray &bytes);

// The file's bytes: UTF-8 XML, line breaks as LF, the photo in base64.
// Characters XML cannot carry (control characters other than tab and line
// break) are left out.
QByteArray write(const Form &form);

// A date element as the program writes a date: "198305" and "1983.05" give
// "1983-5", "19830512" and "1983.05.12" give "1983-5-12"; a text already in
// one of the program's own forms ("1983-5-12", "1983年5月") stays as it is,
// and "" gives "". nullopt for any other text and for dates that do not
// exist (19830231).
std::optional<QString> programDate(const QString &text);
// The program's date text as the file writes dates: "19830512" for a full
// date, "198305" for a year and month; any other text comes back unchanged.
QString fileDate(const QString &text);
// The program's date text as the file writes a year-month element: "198305"
// for a full date and for a year and month; any other text unchanged.
QString fileYearMonth(const QString &text);

} // namespace Lrmx
