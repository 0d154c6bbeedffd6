/*
 * Takes a folder of photos into the document in three calls. readPersons lists the main table
 * rows, plan matches each picture file to those rows through PhotoMatch and decodes the files
 * taken, and write stores the chosen JPEGs by rowid inside one savepoint. prepare turns a file
 * into the stored JPEG and a thumbnail, and both of plan's decoding passes use it. Each Entry's
 * person indexes refer to the list plan was given.
 */
#include "logic/photos/PhotoFolder.h"

#include "logic/records/ExchangeItems.h"
#include "logic/records/FieldMap.h"
#include "logic/records/PhotoBytes.h"
#include "logic/store/DatabaseFile.h"

#include <QCollator>
#include <QDir>
#include <QImageReader>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtConcurrent/QtConcurrentMap>

using namespace Qt::StringLiterals;

namespace PhotoFolder {

namespace {

constexpr int NameEditor = 0;
const QString Savepoint = u"photo_folder"_s;

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool readPersons(DatabaseFile &file, QList<DocumentPerson> &persons, QString *error)
{
    // The list is cleared before the query runs, so a failed read leaves it empty.
    persons.clear();
    const QString name = quotedName(FieldMap::field(NameEditor).name);
    const QString photo = quotedName(FieldMap::PhotoField);
    // A document never bound has no exchange items, and so no numbers.
    const bool withItems = !file.columns(ExchangeItems::Table).isEmpty();
    const QString id = withItems
                           ? u"i.%1"_s.arg(quotedName(ExchangeItems::name(ExchangeItems::IdNumber)))
                           : u"''"_s;
    const QString join =
        withItems ? u"LEFT JOIN %1 i ON i.rowid = m.rowid"_s.arg(quotedName(ExchangeItems::Table))
                  : QString();
    QSqlQuery query(file.connection());
    query.setForwardOnly(true);
    if (!query.exec(
            u"SELECT m.rowid, m.%1, length(m.%2) > 0, %3 FROM %4 m %5 ORDER BY m.rowid"_s.arg(
                name, photo, id, quotedName(FieldMap::MainTable), join)))
        return fail(error, query.lastError().text());
    while (query.next()) {
        DocumentPerson person;
        person.rowid = query.value(0).toLongLong();
        person.key.name = query.value(1).toString();
        // A NULL photo compares to NULL, which reads as false, so hasPhoto is true only when bytes
        // are stored.
        person.hasPhoto = query.value(2).toBool();
        person.key.idNumber = query.value(3).toString();
        persons << person;
    }
    return true;
}

Prepared prepare(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // size() comes from the file's header without decoding, which lets the reduced size be chosen
    // before any pixels are read.
    if (!reader.canRead() || !size.isValid())
        return {};
    // The size read is before the camera's turn; the height wanted is after it.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? size.transposed() : size;
    if (upright.height() > PhotoHeight) {
        // Decoded straight at the reduced size: a camera's 20 megapixels are
        // never held whole.
        const QSize scaled = upright.scaled(upright.width(), PhotoHeight, Qt::KeepAspectRatio);
        reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    Prepared prepared;
    prepared.jpeg = PhotoBytes::fromImage(image);
    // The thumbnail is made only when encoding succeeded, so callers can treat an empty jpeg alone
    // as a failed file.
    if (!prepared.jpeg.isEmpty())
        prepared.thumbnail = image.scaledToHeight(ThumbnailHeight, Qt::SmoothTransformation);
    return prepared;
}

QList<Entry> plan(const QString &folder, const QList<DocumentPerson> &persons)
{
    QList<PhotoMatch::Person> keys;
    keys.reserve(persons.size());
    for (const DocumentPerson &person : persons)
        keys << person.key;
    const PhotoMatch::Matcher matcher(keys);

    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files | QDir::Readable);
    QCollator collator;
    collator.setNumericMode(true);
    // Numeric collation puts 2.jpg before 10.jpg. This order decides which of several files for
    // one person becomes Matched and which become Repeated.
    std::sort(names.begin(), names.end(), collator);

    QList<Entry> entries;
    QSet<int> matchedPersons;
    for (const QString &fileName : std::as_const(names)) {
        if (!PhotoMatch::isPictureFile(fileName))
            continue;
        Entry entry;
        entry.fileName = fileName;
        entry.persons = matcher.personsOf(fileName);
        // Only the first file with a single person is Matched. Later files naming that same person
        // are Repeated, and are not decoded yet.
        if (entry.persons.size() > 1)
            entry.kind = Kind::Ambiguous;
        else if (entry.persons.isEmpty())
            entry.kind = Kind::Unmatched;
        else if (matchedPersons.contains(entry.persons.first()))
            entry.kind = Kind::Repeated;
        else {
            entry.kind = Kind::Matched;
            matchedPersons.insert(entry.persons.first());
        }
        entries << entry;
    }

    // Decoding is the long part: every core takes its share.
    QList<Entry *> toRead;
    // Pointers into entries stay valid because entries is not resized after this point.
    for (Entry &entry : entries) {
        if (entry.kind == Kind::Matched)
            toRead << &entry;
    }
    QtConcurrent::blockingMap(
        toRead, [&dir](Entry *entry) { entry->photo = prepare(dir.filePath(entry->fileName)); });
    // A file that does not read frees its person for a later file.
    QSet<int> taken;
    // A Matched file that failed to decode becomes NotPicture and does not enter taken, which
    // leaves its person open for a Repeated file.
    for (Entry &entry : entries) {
        if (entry.kind == Kind::Matched && entry.photo.jpeg.isEmpty())
            entry.kind = Kind::NotPicture;
        else if (entry.kind == Kind::Matched)
            taken.insert(entry.persons.first());
    }
    // Repeated files of freed persons are decoded one at a time in folder order, and the first one
    // that reads takes the person. Any that stay Repeated carry no photo.
    for (Entry &entry : entries) {
        if (entry.kind != Kind::Repeated || taken.contains(entry.persons.first()))
            continue;
        entry.photo = prepare(dir.filePath(entry.fileName));
        if (!entry.photo.jpeg.isEmpty()) {
            entry.kind = Kind::Matched;
            taken.insert(entry.persons.first());
        }
    }
    return entries;
}

bool write(DatabaseFile &file, const QList<std::pair<qint64, QByteArray>> &photos, QString *error)
{
    QSqlQuery step(file.connection());
    if (!file.beginWrite() || !step.exec(u"SAVEPOINT "_s + Savepoint))
        return fail(error, file.connection().lastError().text());
    QSqlQuery update(file.connection());
    bool ok = update.prepare(u"UPDATE %1 SET %2 = ? WHERE rowid = ?"_s.arg(
        quotedName(FieldMap::MainTable), quotedName(FieldMap::PhotoField)));
    for (qsizetype k = 0; ok && k < photos.size(); ++k) {
        update.bindValue(0, photos[k].second);
        update.bindValue(1, photos[k].first);
        // A rowid that matches no row affects zero rows and stops the loop, which fails the whole
        // batch. An empty list writes nothing and succeeds.
        ok = update.exec() && update.numRowsAffected() == 1;
    }
    if (ok && step.exec(u"RELEASE "_s + Savepoint))
        return true;
    // When neither the update nor the connection reports an error, the reason is empty, and the
    // fixed message below about the person no longer being in the document is given.
    const QString why = update.lastError().isValid() ? update.lastError().text()
                                                     : file.connection().lastError().text();
    step.exec(u"ROLLBACK TO "_s + Savepoint);
    // ROLLBACK TO undoes the updates but leaves the savepoint on the stack, so it is released
    // afterwards as well.
    step.exec(u"RELEASE "_s + Savepoint);
    return fail(error, why.isEmpty() ? u"人员已不在文档中"_s : why);
}

} // namespace PhotoFolder
