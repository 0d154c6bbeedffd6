// The real main window: start-up, documents, questions, shutdown, menus and
// toolbar states. Each test gets its own application directory and settings.

#include "EditorInput.h"
#include "ReadOnlyMount.h"
#include "WindowTest.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/window/AboutPanel.h"
#include "gui/window/AppMenus.h"
#include "gui/window/Assistant.h"
#include "gui/window/Commands.h"
#include "gui/window/Documents.h"
#include "gui/window/LeftPane.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/Toolbar.h"
#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/base/Settings.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using TestDocuments::firstName;
using TestDocuments::RawFile;

class TestMainWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        WindowSession::setUpProgram(m_config);
    }

    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void recentListOrderAndDuplicates()
    {
        const QString a = makeDocument(u"甲.tvx"_s, u"甲"_s);
        const QString b = makeDocument(u"乙.tvx"_s, u"乙"_s);
        MainWindow &window = started(a);
        window.documents()->打开指定文件(b);
        QCOMPARE(Settings::read(u"文件1"_s), a);
        QCOMPARE(window.leftPane()->label(1)->text(), u"甲"_s);
        QTest::mouseClick(window.leftPane()->label(1), Qt::LeftButton);
        QCOMPARE(window.state.DocumentPath, a);
        QCOMPARE(Settings::read(u"文件1"_s), b);
        QCOMPARE(Settings::read(u"文件2"_s), a);
        QTest::mouseClick(window.leftPane()->label(2), Qt::LeftButton);
        QCOMPARE(window.state.DocumentPath, a);
        QCOMPARE(Settings::read(u"文件1"_s), a);
        QCOMPARE(Settings::read(u"文件2"_s), b);
        QCOMPARE(Settings::read(u"文件3"_s), a);
        QCOMPARE(window.leftPane()->label(3)->text(), u"甲"_s);
        // An empty slot does nothing.
        QCOMPARE(window.leftPane()->label(4)->text(), u"[空]"_s);
        QTest::mouseClick(window.leftPane()->label(4), Qt::LeftButton);
        QCOMPARE(window.state.DocumentPath, a);
    }

    void menuAndToolbarStates()
    {
        MainWindow &window = started(path(u"不存在.tvx"_s));
        QCOMPARE(shownToolButtons(window), QList<int>({0, 1, 14}));
        for (const QString &key : {u"key编辑"_s, u"key视图"_s, u"key保存"_s, u"key另存为"_s,
                                   u"key打印"_s, u"key发送报表到"_s, u"key预设页面设置"_s})
            QVERIFY2(!mainMenuEnabled(window, key), qPrintable(key));
        QVERIFY(mainMenuEnabled(window, u"key新建"_s));
        PopupMenu *edit = window.menus()->SmartMenuXP编辑;
        QVERIFY(!edit->IsItemEnabled(edit->IndexOfKey(u"key撤销"_s)));

        // A document opens: save, edit and the editing buttons come.
        QGuiApplication::clipboard()->setText(u"剪贴"_s);
        window.commands()->toolbarClicked(0);
        for (const QString &key : {u"key编辑"_s, u"key视图"_s, u"key保存"_s, u"key另存为"_s})
            QVERIFY2(mainMenuEnabled(window, key), qPrintable(key));
        QVERIFY(!mainMenuEnabled(window, u"key打印"_s));
        // Undo and redo follow the history, which a new document empties.
        QTRY_COMPARE(shownToolButtons(window), QList<int>({0, 1, 2, 4, 5, 6, 7, 14}));
        // Buttons close their gaps: the help button follows the last shown one.
        QCOMPARE(window.toolbar()->left(14), 480 * 7);

        // An empty clipboard takes Paste away within a clock tick.
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(window.toolbar()->button(6)->isHidden());
        QVERIFY(!mainMenuEnabled(window, u"key粘贴"_s));
        QGuiApplication::clipboard()->setText(u"又有了"_s);
        QTRY_VERIFY(!window.toolbar()->button(6)->isHidden());
        QVERIFY(mainMenuEnabled(window, u"key粘贴"_s));
    }

    void guideToLeftPane()
    {
        MainWindow &window = started();
        QCOMPARE(window.leftPane()->innerTop(), 230);
        window.leftPane()->GuideToLeftPane(1560);
        QCOMPARE(window.leftPane()->innerTop(), -1330);
        QCOMPARE(balloon(), u"请您注意左窗格的变化，请您在左窗格中与我对话。"_s);
        window.leftPane()->GuideToLeftPane(0);
        QCOMPARE(window.leftPane()->innerTop(), 230);
    }

    void aboutPanel()
    {
        MainWindow &window = started();
        window.commands()->mainMenuClicked(window.menus()->SmartMenuXP1->IndexOfKey(u"key关于"_s));
        QFrame *panel = window.findChild<QFrame *>(u"PictureAUTO"_s);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(statusOf(window, 1), u"等待您确定。"_s);
        QVERIFY(!window.background()->isEnabled());
        const QPoint centre = panel->geometry().center();
        QVERIFY(qAbs(centre.x() - window.width() / 2) <= 1);
        QTRY_VERIFY(window.focusWidget() &&
                    window.focusWidget()->objectName() == u"SmartNetButton"_s);
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QVERIFY(window.background()->isEnabled());
        QCOMPARE(statusOf(window, 1), u"就绪。"_s);
    }

    // Labels whose text changes are read by their text; their documented
    // names stay the descriptions.
    void changingLabelsReadTheirText()
    {
        MainWindow &window = started();
        window.setStatus(u"正在测试。"_s);
        window.statusLabel(3)->setText(u"正在搜索..."_s);
        for (int i = 0; i < 4; ++i) {
            LiveLabel *label = window.statusLabel(i);
            QTRY_VERIFY(!label->text().isEmpty());
            QCOMPARE(label->accessibleName(), label->text());
            QCOMPARE(label->accessibleDescription(), u"Label提示%1"_s.arg(i));
        }
        window.leftPane()->showRecent(2, u"D:\\档案\\名单.tvx"_s);
        QCOMPARE(window.leftPane()->label(2)->accessibleName(), u"名单"_s);
        QCOMPARE(window.leftPane()->label(2)->accessibleDescription(), u"Label窗格按钮(2)"_s);

        QTextEdit *help = window.assistant()->help();
        window.assistant()->setBalloonText(u"新的话"_s);
        QCOMPARE(help->accessibleName(), u"新的话"_s);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(help);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), u"新的话"_s);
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
        window.about()->openUrl = [&opened](const QUrl &link) { opened << link; };
        window.commands()->mainMenuClicked(window.menus()->SmartMenuXP1->IndexOfKey(u"key关于"_s));
        QTRY_VERIFY(window.about()->panel()->isVisible());
        auto *link = window.about()->panel()->findChild<ClickLabel *>(label);
        QVERIFY(link && link->isVisible());
        QCOMPARE(link->accessibleName(), link->text());
        QTRY_VERIFY(!window.state.AnimationBusy);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{url});
        QCOMPARE(TestDocuments::fileHash(AppDir::file(u"\\助理.gif"_s)),
                 TestDocuments::fileHash(AppDir::file(u"\\images\\"_s + animation + u".gif"_s)));
        QVERIFY(window.about()->panel()->isVisible());
    }

    // Without a document the about panel leaves the menus as it found them.
    void aboutPanelWithoutDocument()
    {
        MainWindow &window = started(path(u"不存在.tvx"_s));
        const QStringList keys = {u"key文件"_s, u"key编辑"_s, u"key视图"_s,
                                  u"key格式"_s, u"key工具"_s, u"key帮助"_s};
        QList<bool> before;
        for (const QString &key : keys)
            before << mainMenuEnabled(window, key);
        QCOMPARE(before, QList<bool>({true, false, false, true, true, true}));
        window.commands()->mainMenuClicked(window.menus()->SmartMenuXP1->IndexOfKey(u"key关于"_s));
        QTRY_VERIFY(window.about()->panel()->isVisible());
        QTest::mouseClick(window.about()->closeButton(), Qt::LeftButton);
        QVERIFY(!window.about()->panel()->isVisible());
        QList<bool> after;
        for (const QString &key : keys)
            after << mainMenuEnabled(window, key);
        QCOMPARE(after, before);
        QCOMPARE(statusOf(window, 1), u"就绪。"_s);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
