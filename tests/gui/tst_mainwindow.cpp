// The real main window as a whole: what its changing labels, wherever they
// stand, tell a screen reader. Each part of the window has a test file of
// its own.

#include "WindowTest.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/assistant/Assistant.h"
#include "gui/frame/LeftPane.h"
#include "gui/window/MainWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

class TestMainWindow : public WindowTest
{
    Q_OBJECT

private slots:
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
