// The about panel in the real main window: it holds the window until it is
// closed and leaves the menus as it found them, its links open with an
// animation, and while it is up Alt+E closes it even though the menu bar's
// 编辑(&E) carries the same letter.

#include "WindowTest.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/window/MainWindow.h"
#include "logic/base/AppDir.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QUrl>

using namespace Qt::StringLiterals;

// The tests open the about panel from the main menu's key关于 entry or through the showAbout
// command, then check the panel and the window around it.
class TestAboutPanel : public WindowTest
{
    Q_OBJECT

private slots:
    // Alt+E normally opens the 编辑 menu. While the panel is up the same keys must close the panel
    // and open no menu.
    void accessKeyClosesThePanel()
    {
        MainWindow &window = m_session.started();
        window.commands()->showAbout();
        QTRY_VERIFY(window.about()->panel()->isVisible());
        // The key goes to whatever widget has the focus, as a real keypress would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!window.about()->panel()->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        // Afterwards the letter belongs to the menu bar again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Escape closes the menu that just opened, so no popup is left behind.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    // While the panel is shown, the window behind it is disabled and the second status field asks
    // for confirmation. Enter on the focused button closes the panel and restores both.
    void aboutPanel()
    {
        MainWindow &window = started();
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key关于"_s));
        QFrame *panel = window.findChild<QFrame *>(u"PictureAUTO"_s);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(statusOf(window, 1), u"等待您确定。"_s);
        QVERIFY(!window.background()->isEnabled());
        const QPoint centre = panel->geometry().center();
        // The panel is centred across the window to within one pixel, which allows for rounding
        // with odd widths.
        QVERIFY(qAbs(centre.x() - window.width() / 2) <= 1);
        // The focus may arrive after the panel shows, hence the retrying check.
        QTRY_VERIFY(window.focusWidget() &&
                    window.focusWidget()->objectName() == u"SmartNetButton"_s);
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QVERIFY(window.background()->isEnabled());
        QCOMPARE(statusOf(window, 1), u"就绪。"_s);
    }

    void aboutPanelLinks_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("animation");
        QTest::newRow("mail") << u"Label邮件"_s << AboutPanel::MailLink << u"联系"_s;
        QTest::newRow("web site") << u"Label网站"_s << AboutPanel::WebSite << u"鼓励"_s;
    }
    void aboutPanelLinks()
    {
        QFETCH(QString, label);
        QFETCH(QUrl, url);
        QFETCH(QString, animation);
        MainWindow &window = started();
        QList<QUrl> opened;
        // The replaced openUrl records each link instead of opening it, so the test can compare
        // the list.
        window.about()->openUrl = [&opened](const QUrl &link) { opened << link; };
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key关于"_s));
        QTRY_VERIFY(window.about()->panel()->isVisible());
        auto *link = window.about()->panel()->findChild<ClickLabel *>(label);
        QVERIFY(link && link->isVisible());
        QCOMPARE(link->accessibleName(), link->text());
        // Waits until the assistant's earlier animation has finished before clicking.
        QTRY_VERIFY(!window.assistant()->animationBusy());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{url});
        // After the click, 助理.gif must hold the same bytes as the row's animation file, and the
        // panel stays open.
        QCOMPARE(TestDocuments::fileHash(AppDir::file(u"助理.gif"_s)),
                 TestDocuments::fileHash(AppDir::file(u"images/"_s + animation + u".gif"_s)));
        QVERIFY(window.about()->panel()->isVisible());
    }

    // Without a document the about panel leaves the menus as it found them.
    void aboutPanelWithoutDocument()
    {
        // The file does not exist, so the window has no document, and 编辑 and 视图 are disabled as
        // the before list shows.
        MainWindow &window = started(path(u"不存在.tvx"_s));
        const QStringList keys = {u"key文件"_s, u"key编辑"_s, u"key视图"_s,
                                  u"key格式"_s, u"key工具"_s, u"key帮助"_s};
        QList<bool> before;
        for (const QString &key : keys)
            before << mainMenuEnabled(window, key);
        QCOMPARE(before, QList<bool>({true, false, false, true, true, true}));
        window.commands()->mainMenuClicked(window.menus()->mainMenu->indexOfKey(u"key关于"_s));
        QTRY_VERIFY(window.about()->panel()->isVisible());
        // Closing with the close button instead of Enter must restore the menus and the status
        // just the same.
        QTest::mouseClick(window.about()->closeButton(), Qt::LeftButton);
        QVERIFY(!window.about()->panel()->isVisible());
        QList<bool> after;
        for (const QString &key : keys)
            after << mainMenuEnabled(window, key);
        QCOMPARE(after, before);
        QCOMPARE(statusOf(window, 1), u"就绪。"_s);
    }
};

QTEST_MAIN(TestAboutPanel)
#include "tst_aboutpanel.moc"
