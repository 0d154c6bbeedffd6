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
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
