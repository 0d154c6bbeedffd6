// The window's pictures, animations and icons alike, come from one folder of
// the application directory.

#include "WindowSession.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/AppMenus.h"
#include "gui/window/MainWindow.h"
#include "gui/window/Toolbar.h"

#include <QDirIterator>

using namespace Qt::StringLiterals;

class TestPictures : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        WindowSession::setUpProgram(m_config);
    }

    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void toolbarAndMenusTakeTheirIconsFromThePicturesFolder()
    {
        // Pictures anywhere but in images/ go: the window looks for none there.
        QDirIterator it(AppDir::path(), {u"*.gif"_s, u"*.ico"_s, u"*.png"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo picture = it.nextFileInfo();
            if (picture.dir() != QDir(AppDir::file(u"images"_s)))
                QVERIFY(QFile::remove(picture.filePath()));
        }
        QVERIFY(QFileInfo::exists(AppDir::file(u"images/新建.ico"_s)));

        MainWindow &window = m_session.started();
        for (int n = 0; n < ToolButton::Count; ++n)
            QVERIFY2(!window.toolbar()->button(n)->picture().pixmap(16, 16).isNull(),
                     qPrintable(QString::number(n)));
        const PopupMenu *bar = window.menus()->SmartMenuXP1;
        for (const QString &key : {u"key新建"_s, u"key撤销"_s, u"key详细内容"_s})
            QVERIFY2(!bar->action(bar->IndexOfKey(key))->icon().pixmap(16, 16).isNull(),
                     qPrintable(key));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
