// The window's pictures, animations and icons alike, come from one folder of
// the application directory.

#include "WindowTest.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/commands/AppMenus.h"
#include "gui/window/MainWindow.h"
#include "gui/commands/Toolbar.h"

#include <QDirIterator>

using namespace Qt::StringLiterals;

// Deletes every gif, ico and png found under the application directory except those directly in
// images/, including files in images' own subfolders. It then starts the window and requires each
// toolbar button and three main-menu entries to still draw a 16 by 16 icon. Any icon that survives
// the deletion can only have been loaded from images/, and the check for the 新建 icon guards
// against the folder itself having been emptied.
class TestPictures : public WindowTest
{
    Q_OBJECT

private slots:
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
        const PopupMenu *bar = window.menus()->mainMenu;
        for (const QString &key : {u"key新建"_s, u"key撤销"_s, u"key详细内容"_s})
            QVERIFY2(!bar->action(bar->indexOfKey(key))->icon().pixmap(16, 16).isNull(),
                     qPrintable(key));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
