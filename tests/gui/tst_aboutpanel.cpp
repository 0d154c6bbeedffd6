// The about panel's access key: while the panel is up, Alt+E closes it even
// though the menu bar's 编辑(&E) carries the same letter.

#include "WindowSession.h"
#include "gui/window/AboutPanel.h"
#include "gui/window/Commands.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

class TestAboutPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void accessKeyClosesThePanel()
    {
        MainWindow &window = m_session.started();
        window.commands()->showAbout();
        QTRY_VERIFY(window.about()->panel()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!window.about()->panel()->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        // Afterwards the letter belongs to the menu bar again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
};

QTEST_MAIN(TestAboutPanel)
#include "tst_aboutpanel.moc"
