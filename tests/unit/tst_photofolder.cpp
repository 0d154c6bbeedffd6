// A folder of ID photos matched to the persons of a document and taken in
// one step, and every photo written out into a folder.

#include "TestDocuments.h"
#include "logic/photos/PhotoExport.h"
#include "logic/photos/PhotoFolder.h"
#include "logic/photos/PhotoMatch.h"
#include "logic/records/PhotoBytes.h"
#include "logic/store/DatabaseFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Persons for the matcher tests; the index lists in filesFindTheirPersons_data are positions in
// this list. Entries 2 and 3 share a name and have no number, entries 5 and 6 share one number
// under different names, entry 1 has a fifteen-digit number and entry 4 ends in an upper-case X.
const QList<PhotoMatch::Person> matchPersons = {
    {u"张三"_s, u"110101199003071234"_s},
    {u"李四"_s, u"110101900307123"_s},
    {u"王五"_s, QString()},
    {u"王五"_s, QString()},
    {u"赵六"_s, u"11010119800101567X"_s},
    {u"钱七"_s, u"220101198001015678"_s},
    {u"孙八"_s, u"220101198001015678"_s},
};

// A document of the persons named, each with the number beside it.
QString makeDocument(const QString &path, const QStringList &names, const QStringList &numbers)
{
    // Only field 0 of each person gets text, the name from names; every other field stays empty.
    // An empty result means the document could not be made.
    const QString made = TestDocuments::makePeople(path, int(names.size()), [&](int n, int editor) {
        return editor == 0 ? names[n] : QString();
    });
    if (made.isEmpty())
        return {};
    // The numbers are then written with SQL on the file itself, one row per entry of numbers;
    // persons past the end of numbers keep theirs untouched.
    TestDocuments::RawFile raw(path);
    for (qsizetype n = 0; n < numbers.size(); ++n) {
        // Row n of the main table in rowid order is picked with OFFSET n, and the row of the same
        // rowid in the other table gets the number. An empty QString stores an empty text, not
        // NULL.
        if (!raw.exec(u"UPDATE 主表交换项目 SET 身份证号 = '%1' WHERE rowid = "
                      "(SELECT rowid FROM 主表 ORDER BY rowid LIMIT 1 OFFSET %2)"_s.arg(numbers[n])
                          .arg(n)))
            return {};
    }
    // The path on success, empty on any failure, so callers test with isEmpty.
    return path;
}

// Writes a one-colour picture of the given size and format. turn is passed to the writer as
// transformation metadata; the pixels themselves stay as drawn. Returns false when the writer
// fails.
bool writePicture(const QString &path, const QSize &size, const char *format,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QImageWriter writer(path, format);
    writer.setTransformation(turn);
    return writer.write(image);
}

} // namespace

// Tests for matching photo file names to persons, making pictures ready for storage, sorting a
// folder into kinds, and writing photos into and exporting them out of a real document.
class TestPhotoFolder : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a file name and the indices into matchPersons that personsOf must return, in
    // list order; an empty list means no person.
    void filesFindTheirPersons_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<int>>("persons");
        QTest::newRow("number") << u"110101199003071234.jpg"_s << QList<int>{0};
        // The number matches with a lower-case x and an upper-case suffix alike.
        QTest::newRow("number, small x") << u"11010119800101567x.JPG"_s << QList<int>{4};
        QTest::newRow("old number") << u"110101900307123.png"_s << QList<int>{1};
        QTest::newRow("name") << u"张三.jpeg"_s << QList<int>{0};
        // Blanks around the name part are ignored.
        QTest::newRow("name with blanks around") << u" 张三 .bmp"_s << QList<int>{0};
        QTest::newRow("name_number") << u"赵六_11010119800101567X.jpg"_s << QList<int>{4};
        QTest::newRow("name-number, small x") << u"赵六-11010119800101567x.jpg"_s << QList<int>{4};
        // The number alone fits entries 5 and 6; the name narrows it to 5.
        QTest::newRow("name_number of two persons")
            << u"钱七_220101198001015678.jpg"_s << QList<int>{5};
        // With duplicates every matching person is returned, not none.
        QTest::newRow("same name twice") << u"王五.jpg"_s << QList<int>{2, 3};
        QTest::newRow("same number twice") << u"220101198001015678.jpg"_s << QList<int>{5, 6};
        // Name of entry 0 with the number of entry 4: when name and number point at different
        // persons the file fits nobody.
        QTest::newRow("name and number of two persons")
            << u"张三_11010119800101567X.jpg"_s << QList<int>{};
        QTest::newRow("nobody") << u"周九.jpg"_s << QList<int>{};
        // Only a whole name matches.
        QTest::newRow("part of a name") << u"张.jpg"_s << QList<int>{};
        QTest::newRow("unknown number") << u"110101199003079999.jpg"_s << QList<int>{};
        // A number part that is no known number spoils the match even though the name fits entry
        // 0.
        QTest::newRow("name with a short number") << u"张三_1234.jpg"_s << QList<int>{};
    }

    void filesFindTheirPersons()
    {
        QFETCH(QString, fileName);
        QFETCH(QList<int>, persons);
        QCOMPARE(PhotoMatch::Matcher(matchPersons).personsOf(fileName), persons);
    }

    // The suffix is compared without case, only jpg, jpeg, png and bmp count, and only the last
    // suffix matters, so a.jpg.txt is refused.
    void pictureFilesByTheirSuffix()
    {
        QVERIFY(PhotoMatch::isPictureFile(u"a.JPG"_s));
        QVERIFY(PhotoMatch::isPictureFile(u"a.jpeg"_s));
        QVERIFY(PhotoMatch::isPictureFile(u"a.png"_s));
        QVERIFY(PhotoMatch::isPictureFile(u"a.bmp"_s));
        QVERIFY(!PhotoMatch::isPictureFile(u"a.gif"_s));
        QVERIFY(!PhotoMatch::isPictureFile(u"a.jpg.txt"_s));
    }

    // Tall pictures come down to the photo height, upright as the camera
    // noted, and every photo is stored as JPEG.
    void picturesAreMadeReady_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        // The transformation is carried as int and cast back in the test.
        QTest::addColumn<int>("turn");
        QTest::addColumn<QSize>("stored");
        // 120×160 is already below the photo height and is not enlarged.
        QTest::newRow("small png") << QSize(120, 160) << "png"_ba
                                   << int(QImageIOHandler::TransformationNone) << QSize(120, 160);
        // 900×1200 is brought to height 600 keeping the 3:4 shape, so 450×600.
        QTest::newRow("tall jpeg") << QSize(900, 1200) << "jpg"_ba
                                   << int(QImageIOHandler::TransformationNone) << QSize(450, 600);
        // 300×1200 halves to 150×600.
        QTest::newRow("bmp") << QSize(300, 1200) << "bmp"_ba
                             << int(QImageIOHandler::TransformationNone) << QSize(150, 600);
        // Stored 1600×1200 with a 90-degree tag: upright it is 1200×1600, which then comes down to
        // 450×600.
        QTest::newRow("turned by the camera")
            << QSize(1600, 1200) << "jpg"_ba << int(QImageIOHandler::TransformationRotate90)
            << QSize(450, 600);
    }

    void picturesAreMadeReady()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(int, turn);
        QFETCH(QSize, stored);
        QTemporaryDir dir;
        // The file gets the suffix of its format, for example p.png.
        const QString path = dir.filePath(u"p."_s + QString::fromLatin1(format));
        QVERIFY(
            writePicture(path, size, format.constData(), QImageIOHandler::Transformations(turn)));
        const PhotoFolder::Prepared prepared = PhotoFolder::prepare(path);
        // Whatever the source format, the stored bytes begin with the JPEG start marker.
        QVERIFY(prepared.jpeg.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(prepared.jpeg).size(), stored);
        // The thumbnail has the fixed height whatever the picture's size.
        QCOMPARE(prepared.thumbnail.height(), PhotoFolder::ThumbnailHeight);
    }

    // A picture suffix over text and a path with no file both give empty bytes; prepare reports
    // failure only this way.
    void noPictureIsNotMadeReady()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath(u"张三.jpg"_s));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        QVERIFY(PhotoFolder::prepare(text.fileName()).jpeg.isEmpty());
        QVERIFY(PhotoFolder::prepare(dir.filePath(u"missing.jpg"_s)).jpeg.isEmpty());
    }

    // Every kind of file in one folder, and the matched photos written into a
    // real document in one step.
    void folderIsPlannedAndTaken()
    {
        // Four persons: index 0 with a number, 1 and 2 sharing a name and no number, 3 with a
        // number ending in X.
        QTemporaryDir dir;
        const QString documentPath =
            makeDocument(dir.filePath(u"d.tvx"_s), {u"张三"_s, u"王五"_s, u"王五"_s, u"赵六"_s},
                         {u"110101199003071234"_s, QString(), QString(), u"11010119800101567X"_s});
        QVERIFY(!documentPath.isEmpty());
        QVERIFY(QDir(dir.path()).mkdir(u"photos"_s));
        const QString folder = dir.filePath(u"photos"_s);
        // Person 0 gets two files, this number file and a name file below; the number file is
        // expected Matched and the name file Repeated.
        QVERIFY(writePicture(folder + u"/110101199003071234.jpg"_s, {60, 80}, "jpg"));
        QVERIFY(writePicture(folder + u"/王五.png"_s, {60, 80}, "png"));
        QVERIFY(writePicture(folder + u"/周九.png"_s, {60, 80}, "png"));
        QVERIFY(writePicture(folder + u"/张三.bmp"_s, {60, 80}, "bmp"));
        QFile broken(folder + u"/赵六.jpg"_s);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file begins like a JPEG, so only failing to decode it makes it NotPicture; it does
        // not make the other file of person 3 Repeated.
        broken.write("\xFF\xD8 broken");
        broken.close();
        QVERIFY(writePicture(folder + u"/赵六_11010119800101567X.png"_s, {60, 80}, "png"));
        // A file without a picture suffix is left out of the plan entirely; it is absent from
        // expected, so listing it as any kind would fail the comparison.
        QFile notes(folder + u"/张三.txt"_s);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();

        // open gives a null pointer on failure.
        const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(documentPath);
        QVERIFY(file);
        QList<PhotoFolder::DocumentPerson> persons;
        // Fills persons in document row order; nullptr means no error text is wanted.
        QVERIFY(PhotoFolder::readPersons(*file, persons, nullptr));
        QCOMPARE(persons.size(), 4);
        // The upper-case X survives the round trip through the document.
        QCOMPARE(persons[3].key.idNumber, u"11010119800101567X"_s);

        // Each entry carries the file name, its kind, the indices into persons it matched and the
        // prepared photo.
        const QList<PhotoFolder::Entry> entries = PhotoFolder::plan(folder, persons);
        // Keyed by file name, so the comparison does not depend on the order of entries.
        QHash<QString, PhotoFolder::Kind> kinds;
        for (const PhotoFolder::Entry &entry : entries)
            kinds.insert(entry.fileName, entry.kind);
        using K = PhotoFolder::Kind;
        const QHash<QString, PhotoFolder::Kind> expected = {
            {u"110101199003071234.jpg"_s, K::Matched},
            {u"王五.png"_s, K::Ambiguous},
            {u"周九.png"_s, K::Unmatched},
            {u"张三.bmp"_s, K::Repeated},
            {u"赵六.jpg"_s, K::NotPicture},
            {u"赵六_11010119800101567X.png"_s, K::Matched},
        };
        QCOMPARE(kinds, expected);

        // Pairs of rowid and JPEG bytes; the first index of a Matched entry names its person.
        QList<std::pair<qint64, QByteArray>> photos;
        for (const PhotoFolder::Entry &entry : entries) {
            if (entry.kind == K::Matched)
                photos.append({persons[entry.persons.first()].rowid, entry.photo.jpeg});
        }
        // write stores the photos; commit makes them part of the file before they are read back.
        QVERIFY(PhotoFolder::write(*file, photos, nullptr));
        QVERIFY(file->commit());
        QVERIFY(PhotoFolder::readPersons(*file, persons, nullptr));
        // Persons 0 and 3 now have photos; the ambiguous pair has none.
        QCOMPARE((QList<bool>{persons[0].hasPhoto, persons[1].hasPhoto, persons[2].hasPhoto,
                              persons[3].hasPhoto}),
                 (QList<bool>{true, false, false, true}));

        // A person gone meanwhile: nothing at all is written.
        QString error;
        // rowid 9999 is no row of this document; the error text comes back through the pointer.
        QVERIFY(!PhotoFolder::write(*file, {{persons[1].rowid, photos[0].second}, {9999, "x"}},
                                    &error));
        QVERIFY(!error.isEmpty());
        // The commit succeeds, and reading back shows the photo of the first pair did not reach
        // the file either.
        QVERIFY(file->commit());
        QVERIFY(PhotoFolder::readPersons(*file, persons, nullptr));
        QVERIFY(!persons[1].hasPhoto);
    }

    // Five persons, the first four given photos, so one is counted without a photo.
    void photosAreExportedByNameAndNumber()
    {
        QTemporaryDir dir;
        const QString documentPath = makeDocument(
            dir.filePath(u"d.tvx"_s), {u"张三"_s, u"王五"_s, u"王五"_s, u"a/b"_s, u"李四"_s},
            {u"110101199003071234"_s, QString(), QString(), QString(), QString()});
        QVERIFY(!documentPath.isEmpty());
        const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(documentPath);
        QVERIFY(file);
        QList<PhotoFolder::DocumentPerson> persons;
        QVERIFY(PhotoFolder::readPersons(*file, persons, nullptr));
        QImage image(30, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        QList<std::pair<qint64, QByteArray>> photos;
        // PhotoBytes::fromImage encodes the image in the form kept in the document.
        for (int k = 0; k < 4; ++k)
            photos.append({persons[k].rowid, PhotoBytes::fromImage(image)});
        // No commit here: the export reads through the same open file object.
        QVERIFY(PhotoFolder::write(*file, photos, nullptr));

        QVERIFY(QDir(dir.path()).mkdir(u"out"_s));
        const QString out = dir.filePath(u"out"_s);
        // A file already holding the name the export would give person 1, to show it is left
        // alone.
        QFile existing(out + u"/王五.jpg"_s);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
        existing.close();

        PhotoExport::Result result;
        QVERIFY(PhotoExport::exportAll(*file, out, result, nullptr));
        QCOMPARE(result.written, 4);
        QCOMPARE(result.withoutPhoto, 1);
        QVERIFY(result.failed.isEmpty());
        // The slash in a name becomes an underscore, a person with a number gets name_number, and
        // the two persons sharing a name take the numbered forms (2) and (3) because the plain
        // name is already taken.
        QCOMPARE(TestDocuments::entries(out),
                 (QStringList{u"a_b.jpg"_s, u"张三_110101199003071234.jpg"_s, u"王五(2).jpg"_s,
                              u"王五(3).jpg"_s, u"王五.jpg"_s}));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), "kept"_ba);
        // The exported photo keeps its 30×40 size, so exporting does not rescale.
        QCOMPARE(QImage(out + u"/王五(2).jpg"_s).size(), QSize(30, 40));
    }
};

// Unlike the other test programs here, this one runs under the GUI application object rather than
// the GUI-less one.
QTEST_MAIN(TestPhotoFolder)
#include "tst_photofolder.moc"
