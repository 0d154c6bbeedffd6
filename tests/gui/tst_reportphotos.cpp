// The photos on the reports in the real window: a person without a photo
// shows none, whoever stood at that position before (after a delete, a
// filter, another document), and the photo files beside the page are only
// those the page shows, however many persons were reported.

#include "ReportPageFile.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Templates.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

const QString WithPhoto = u"甲"_s;
const QString WithoutPhoto = u"乙"_s;

// The picture files of report positions in the application folder, those
// of earlier versions of the program included.
QStringList photoFiles()
{
    static const QRegularExpression photoName(u"^\\d+\\.(jpg|bmp)$"_s);
    return QDir(AppDir::path()).entryList(QDir::Files).filter(photoName);
}

// The picture files the page refers to.
QStringList shownPhotos()
{
    static const QRegularExpression image(u"<img border=\"0\" src=\"([^\"]+)\" >"_s);
    QStringList files;
    for (const auto &match : image.globalMatch(reportPageText()))
        files << match.captured(1);
    files.sort();
    return files;
}

QByteArray jpeg(const QColor &colour)
{
    QImage image(90, 120, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

} // namespace

class TestReportPhotos : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // A document of the named persons; those in withPhoto get a red photo.
    QString makeDocument(const QString &fileName, const QStringList &names,
                         const QStringList &withPhoto)
    {
        const QString file = TestDocuments::makePeople(
            m_session.path(fileName), int(names.size()),
            [&names](int person, int editor) { return editor == 0 ? names[person] : QString(); });
        if (file.isEmpty())
            return QString();
        TestDocuments::RawFile raw(file);
        const QString photo = QString::fromLatin1(jpeg(Qt::red).toHex());
        for (const QString &name : withPhoto) {
            if (!raw.exec(u"UPDATE \"主表\" SET \"照片\" = X'%1' WHERE \"姓名\" = '%2'"_s.arg(
                    photo, name)))
                return QString();
        }
        return file;
    }

    void clickView(int v)
    {
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(%1)"_s.arg(v)),
                          Qt::LeftButton);
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void personWithoutPhotoShowsNone_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("delete") << u"delete"_s;
        QTest::newRow("filter") << u"filter"_s;
        QTest::newRow("other document") << u"other document"_s;
    }
    void personWithoutPhotoShowsNone()
    {
        QFETCH(QString, after);
        const QString both = makeDocument(u"名单.tvx"_s, {WithPhoto, WithoutPhoto}, {WithPhoto});
        const QString other = makeDocument(u"另一.tvx"_s, {WithoutPhoto}, {});
        QVERIFY(!both.isEmpty() && !other.isEmpty());
        m_session.started(both);

        clickView(1);
        QVERIFY(reportPageText().contains(WithPhoto));
        QCOMPARE(shownPhotos(), QStringList{u"0.jpg"_s});
        QCOMPARE(photoFiles(), QStringList{u"0.jpg"_s});
        const QImage shown(AppDir::file(u"0.jpg"_s));
        QVERIFY(!shown.isNull());
        QVERIFY(qRed(shown.pixel(45, 60)) > 200 && qGreen(shown.pixel(45, 60)) < 60);

        // The person without a photo comes to stand at position 0.
        if (after == u"delete"_s) {
            clickView(0);
            window().dataEdit()->navigator()->runCommand(RecordNavigator::Delete);
            clickView(1);
        } else if (after == u"filter"_s) {
            pane()->keywordBox->setText(WithoutPhoto);
            pane()->keywordModes[0]->setChecked(true);
            QTest::mouseClick(pane()->keywordFilterButton, Qt::LeftButton);
        } else {
            clickView(0);
            window().documents()->openFile(other);
            QTRY_COMPARE(window().documents()->path(), other);
            clickView(1);
        }
        QCOMPARE(window().sources()->position(), 0);
        const QString page = reportPageText();
        QVERIFY(page.contains(WithoutPhoto));
        QVERIFY(!page.contains(WithPhoto));
        QVERIFY2(!page.contains(u"<img"_s), qPrintable(page));
        QCOMPARE(photoFiles(), QStringList());
    }

    void photoFilesAreThoseOfThePage()
    {
        QStringList names;
        for (int n = 0; n < 12; ++n)
            names << u"干部%1"_s.arg(n);
        QStringList photographed = names;
        photographed.removeAt(6);
        const QString file = makeDocument(u"名单.tvx"_s, names, photographed);
        QVERIFY(!file.isEmpty());
        // Bitmaps an earlier version of the program left behind.
        for (const QString &left : {u"3.bmp"_s, u"40.bmp"_s}) {
            QFile bitmap(AppDir::file(left));
            QVERIFY(bitmap.open(QIODevice::WriteOnly));
            bitmap.write(QByteArray(1000, 'B'));
        }
        // A roster with a photo in every row, laid out as the templates are.
        const QString roster = m_session.path(u"照片名册.rmq"_s);
        {
            QFile rmq(roster);
            QVERIFY(rmq.open(QIODevice::WriteOnly));
            QStringEncoder encode(Templates::Encoding);
            rmq.write(encode(u"<html><body><table>\r\n"
                             u"  <tr>\r\n<td>姓名</td><td>照片</td>\r\n  </tr>\r\n"
                             u"  <tr><td>[分隔符]</td></tr>\r\n"
                             u"  <tr>\r\n<td>[姓名]</td><td>[照片]</td>\r\n  </tr>\r\n"
                             u"</table></body></html>\r\n"_s));
        }
        m_session.started(file);
        clickView(1);
        QCOMPARE(photoFiles(), QStringList{u"0.jpg"_s});

        // Stepping through everybody leaves the photo of the one on show.
        for (int n = 1; n < 12; ++n) {
            QTest::mouseClick(pane()->stepButtons[1], Qt::LeftButton);
            QCOMPARE(photoFiles(), shownPhotos());
            QCOMPARE(photoFiles().size(), n == 6 ? 0 : 1);
        }

        m_session.dialogs->choose(roster);
        QTest::mouseClick(pane()->barTabs[1], Qt::LeftButton);
        window().reports()->browseGlobalTemplate();
        // Pages of five: 0 to 4, 5 to 9 (6 without a photo), 10 and 11.
        const QList<QStringList> pages = {
            {u"0.jpg"_s, u"1.jpg"_s, u"2.jpg"_s, u"3.jpg"_s, u"4.jpg"_s},
            {u"5.jpg"_s, u"7.jpg"_s, u"8.jpg"_s, u"9.jpg"_s},
            {u"10.jpg"_s, u"11.jpg"_s},
        };
        for (const QStringList &expected : pages) {
            QStringList shown = photoFiles();
            shown.sort();
            QStringList wanted = expected;
            wanted.sort();
            QCOMPARE(shown, wanted);
            QCOMPARE(shownPhotos(), wanted);
            QTest::mouseClick(pane()->paneButtons[5], Qt::LeftButton);
        }
    }
};

QTEST_MAIN(TestReportPhotos)
#include "tst_reportphotos.moc"
