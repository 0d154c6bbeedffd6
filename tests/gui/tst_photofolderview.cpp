// A folder of ID photos taken into the open document through the File menu
// in the real window: the match is shown first, taken on 导入照片 from the
// keyboard, and every photo can be written out again.

#include "WindowTest.h"
#include "gui/commands/Commands.h"
#include "gui/form/RecordForm.h"
#include "gui/photos/PhotoCommands.h"
#include "gui/photos/PhotoMatchDialog.h"
#include "logic/records/PhotoBytes.h"
#include "logic/records/WorkingCopy.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Builds a document of fourteen persons, three of them with an ID number and one with a stored
// photo, then fills a folder with twelve picture files. It imports that folder through the File
// menu of the started window and checks the match dialog before anything is written. The dialog is
// accepted from the keyboard with replacement switched on, and the working copy is then queried
// with SQL to see which rows got photos and at what size. The export command then writes the nine
// photos to a second folder. Folder dialogs are answered through m_dialogs, which must be queued
// before each menu call.
struct Person
{
    QString name;
    QString id;
};

// Row n of the document gets entry n. Two names occur twice each, so a file named after either
// cannot pick one row. An empty id leaves that row's ID column untouched.
const QList<Person> people = {
    {u"张伟"_s, u"110101199001011237"_s},
    {u"李娜"_s, {}},
    {u"王芳"_s, {}},
    {u"王芳"_s, {}},
    {u"李强"_s, {}},
    {u"李强"_s, {}},
    {u"刘洋"_s, {}},
    {u"陈静"_s, {}},
    {u"杨帆"_s, u"320101198505052344"_s},
    {u"赵敏"_s, {}},
    {u"黄磊"_s, {}},
    {u"周杰"_s, u"11010119920202347X"_s},
    {u"吴昊"_s, {}},
    {u"孙丽"_s, {}},
};

// Returns false if the file cannot be written. The extension of path decides the format, so the
// same helper yields jpg, png and bmp files.
bool writePicture(const QString &path, const QSize &size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

} // namespace

class TestPhotoFolderView : public WindowTest
{
    Q_OBJECT

private:
    // indexOfKey gives 0 for an unknown key, so any index of 0 or below, or a disabled item,
    // returns false without running anything. This lets QVERIFY report a missing or greyed command
    // instead of the call silently doing nothing.
    bool fileMenu(const QString &key)
    {
        PopupMenu *menu = m_window->menus()->mainMenu;
        const int index = menu->indexOfKey(key);
        if (index <= 0 || !menu->isItemEnabled(index))
            return false;
        m_window->commands()->mainMenuClicked(index);
        return true;
    }

    // Creates the document with one name per row, then edits the file directly with SQL for the
    // values the creation helper does not set. Returns an empty string on any failure so the
    // caller's QVERIFY stops.
    QString makePeople(const QByteArray &oldPhoto)
    {
        const QString file = path(u"人员.tvx"_s);
        // Only editor 0 receives the name; every other editor value gets an empty string.
        if (TestDocuments::makePeople(file, int(people.size()), [](int n, int editor) {
                return editor == 0 ? people[n].name : QString();
            }).isEmpty())
            return {};
        TestDocuments::RawFile raw(file);
        for (qsizetype n = 0; n < people.size(); ++n) {
            // OFFSET n over rows ordered by rowid selects the n-th row. For example, n = 8 is the
            // ninth row, which matches people[8].
            const QString where =
                u"rowid = (SELECT rowid FROM 主表 ORDER BY rowid LIMIT 1 OFFSET %1)"_s.arg(n);
            if (!people[n].id.isEmpty() &&
                !raw.exec(
                    u"UPDATE 主表交换项目 SET 身份证号 = '%1' WHERE %2"_s.arg(people[n].id, where)))
                return {};
            // X'...' is SQLite's blob literal, so the hex of oldPhoto is stored as raw bytes. This
            // gives the import an existing photo to keep or replace.
            if (people[n].name == u"孙丽"_s &&
                !raw.exec(u"UPDATE 主表 SET 照片 = X'%1' WHERE %2"_s.arg(
                    QString::fromLatin1(oldPhoto.toHex()), where)))
                return {};
        }
        return file;
    }

    // Reads from the working copy file rather than the document, because that is where the
    // window's changes land before saving.
    QVariant workingValue(const QString &sql)
    {
        return TestDocuments::RawFile(WorkingCopy::workingPath()).value(sql);
    }

private slots:
    // Twelve pictures: nine for a person each (by number, name, name and
    // number; one replacing a photo), two for a name two persons share, one
    // that only looks like a picture.
    void folderGivesNinePhotosAndListsTheRest()
    {
        // The old photo is red and every imported small one is dark green, so the stored bytes
        // must differ once the old photo is replaced.
        QImage old(30, 40, QImage::Format_RGB32);
        old.fill(Qt::red);
        const QByteArray oldPhoto = PhotoBytes::fromImage(old);
        const QString document = makePeople(oldPhoto);
        QVERIFY(!document.isEmpty());
        QVERIFY(QDir(path(QString())).mkdir(u"照片"_s));
        const QString folder = path(u"照片"_s);
        const QSize small(90, 120);
        // Nine files match one row each: two by ID number alone (one with a lower-case x against a
        // stored upper-case X and an upper-case extension), one by name plus number, and six by
        // name. Two more carry a shared name. Formats span jpg, jpeg, png and bmp.
        for (const QString &name :
             {u"110101199001011237.jpg"_s, u"李娜.jpg"_s, u"王芳.jpg"_s, u"李强.png"_s,
              u"刘洋.png"_s, u"陈静.bmp"_s, u"杨帆_320101198505052344.jpg"_s, u"黄磊.jpeg"_s,
              u"11010119920202347x.JPG"_s, u"孙丽.png"_s})
            QVERIFY(writePicture(folder + u'/' + name, small, Qt::darkGreen));
        // A 1200 by 1600 picture, larger than the others, is used to check scaling on import.
        QVERIFY(writePicture(folder + u"/吴昊.jpg"_s, {1200, 1600}, Qt::blue));
        // Text bytes under a .jpg name, so the file is recognised by content rather than by
        // extension.
        QFile fake(folder + u"/赵敏.jpg"_s);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("这不是图片");
        fake.close();

        MainWindow &w = started(document);
        // Queued before the menu call, so the folder dialog opened by the command takes this
        // answer.
        m_dialogs->folderAnswers << folder;
        QVERIFY(fileMenu(u"key导入照片文件夹"_s));
        QCOMPARE(m_dialogs->folderTitles.last(), u"选择照片文件夹"_s);
        PhotoMatchDialog *dialog = w.personCommands()->photos()->matchDialog();
        QVERIFY2(dialog, qPrintable(balloon()));
        QTRY_VERIFY(dialog->isVisible());
        // Nine matched plus two ambiguous plus one not a picture accounts for all twelve files,
        // leaving none unmatched.
        QCOMPARE(dialog->matchedList->count(), 9);
        QCOMPARE(dialog->ambiguousList->count(), 2);
        QCOMPARE(dialog->unmatchedList->count(), 0);
        QCOMPARE(dialog->notPictureList->count(), 1);
        QVERIFY(dialog->notPictureList->item(0)->text().startsWith(u"赵敏.jpg"_s));
        QVERIFY(!dialog->matchedList->item(0)->icon().isNull());
        // Nothing is written before the user has seen the match.
        QCOMPARE(workingValue(u"SELECT count(*) FROM 主表 WHERE length(照片) > 0"_s).toInt(), 1);
        // When the environment variable is set, the dialog as shown is saved as a picture to the
        // path it names.
        if (const QString shot = qEnvironmentVariable("ZANTHE_SCREENSHOT"); !shot.isEmpty())
            dialog->grab().save(shot);

        // From the keyboard: the photo 孙丽 has is replaced too, and Enter takes them.
        QVERIFY(dialog->replaceBox->isVisible());
        dialog->replaceBox->setFocus();
        // Space toggles the focused check box, and Return then accepts the dialog. The dialog
        // pointer becoming null is what shows it closed.
        QTest::keyClick(dialog->replaceBox, Qt::Key_Space);
        QVERIFY(dialog->replaceBox->isChecked());
        QTest::keyClick(dialog->replaceBox, Qt::Key_Return);
        QTRY_VERIFY(!w.personCommands()->photos()->matchDialog());

        QVERIFY2(balloon().startsWith(u"已导入9张照片。"_s), qPrintable(balloon()));
        QVERIFY(w.documents()->modified());
        QVERIFY(w.dataEdit()->form()->hasPhoto());
        // Retried, because the rows may be written after the dialog has gone. One existing photo
        // is replaced and eight are added, making nine.
        QTRY_COMPARE(workingValue(u"SELECT count(*) FROM 主表 WHERE length(照片) > 0"_s).toInt(),
                     9);
        // Fourteen rows minus nine photos leaves five. These are the two pairs with a shared name
        // and the row whose file was not a picture, listed in rowid order.
        QCOMPARE(workingValue(u"SELECT group_concat(姓名) FROM (SELECT 姓名 FROM 主表 WHERE "
                              "照片 IS NULL OR length(照片) = 0 ORDER BY rowid)"_s)
                     .toString(),
                 u"王芳,王芳,李强,李强,赵敏"_s);
        QVERIFY(workingValue(u"SELECT 照片 FROM 主表 WHERE 姓名 = '孙丽'"_s).toByteArray() !=
                oldPhoto);
        // 1200 by 1600 comes back as 450 by 600, the same 3:4 shape scaled by 0.375. Decoding with
        // the JPG format shows the photo was stored as JPEG.
        const QImage tall = QImage::fromData(
            workingValue(u"SELECT 照片 FROM 主表 WHERE 姓名 = '吴昊'"_s).toByteArray(), "JPG");
        QCOMPARE(tall.size(), QSize(450, 600));

        // Written out again, each named after its person.
        QVERIFY(QDir(path(QString())).mkdir(u"导出"_s));
        m_dialogs->folderAnswers << path(u"导出"_s);
        QVERIFY(fileMenu(u"key导出全部照片"_s));
        QVERIFY2(balloon().startsWith(u"已将9张照片导出"_s), qPrintable(balloon()));
        const QStringList out = TestDocuments::entries(path(u"导出"_s));
        // One file per stored photo. A person with an ID number is written as name_number.jpg, and
        // one without as name.jpg, even when the source was a png or a large jpg.
        QCOMPARE(out.size(), 9);
        QVERIFY(out.contains(u"张伟_110101199001011237.jpg"_s));
        QVERIFY(out.contains(u"吴昊.jpg"_s));
    }
};

QTEST_MAIN(TestPhotoFolderView)
#include "tst_photofolderview.moc"
