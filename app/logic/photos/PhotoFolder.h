#pragma once

#include "logic/photos/PhotoMatch.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <utility>

class DatabaseFile;

// A folder of ID photos taken into a document at once: the persons read,
// every picture file matched and made ready as the document keeps photos,
// and the photos chosen written in one step.
namespace PhotoFolder {

// The height a photo is reduced to: more than the form and the printed
// approval form ever show.
constexpr int PhotoHeight = 600;
// The height of the small pictures the match dialog lists.
constexpr int ThumbnailHeight = 64;

struct DocumentPerson
{
    qint64 rowid = -1; // of the person's 主表 row
    PhotoMatch::Person key;
    bool hasPhoto = false;
};

// The persons of file in their order, with what tells them apart and
// whether they have a photo; pending writes of the program are seen.
// False, with the reason, when the file cannot be read.
bool readPersons(DatabaseFile &file, QList<DocumentPerson> &persons, QString *error);

// A picture file as the document keeps a photo: turned upright as its
// camera noted, reduced to PhotoHeight when taller, as JPEG. The JPEG is
// empty when the file is no readable picture.
struct Prepared
{
    QByteArray jpeg;
    QImage thumbnail;
};
Prepared prepare(const QString &path);

enum class Kind {
    Matched,    // one person: taken
    Ambiguous,  // several persons: not taken
    Unmatched,  // nobody
    NotPicture, // one person, but the file is no readable picture
    Repeated,   // one person, whom an earlier file of the folder matched already
};

struct Entry
{
    QString fileName; // within the folder
    Kind kind = Kind::Unmatched;
    QList<int> persons; // indexes into the persons read
    Prepared photo;     // for Matched
};

// The picture files of folder (by name, not its subfolders), each matched
// to persons and, when it belongs to one, read and made ready; files of
// other kinds are left out.
QList<Entry> plan(const QString &folder, const QList<DocumentPerson> &persons);

// Writes photos (rowid of 主表, JPEG) into file in one step: all of them or,
// on failure (with the reason), none.
bool write(DatabaseFile &file, const QList<std::pair<qint64, QByteArray>> &photos, QString *error);

} // namespace PhotoFolder
