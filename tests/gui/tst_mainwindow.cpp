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
