#pragma once

// The base of a window test class: the settings folder of the test program,
// one WindowSession per test begun and ended around each test, and the short
// forms its tests use. A test class may replace init or cleanup with its own.

#include "WindowSession.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Toolbar.h"
#include "logic/records/RecordSources.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

class WindowTest : public QObject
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

protected:
    QTemporaryDir m_config;
    WindowSession m_session;
    std::unique_ptr<MainWindow> &m_window = m_session.window;
    ScriptedDialogs *&m_dialogs = m_session.dialogs;

    QString path(const QString &name) const { return m_session.path(name); }
    QString makeDocument(const QString &fileName, const QString &name)
    {
        return m_session.makeDocument(fileName, name);
    }
    MainWindow &start(const QString &commandLine = QString())
    {
        return m_session.start(commandLine);
    }
    MainWindow &started(const QString &commandLine = QString())
    {
        return m_session.started(commandLine);
    }
    QString balloon() const { return m_session.balloon(); }
    void answer(int i) { QVERIFY(m_session.answer(i)); }

    // Marks the open document changed, as an edit would: the working copy
    // holds the new name, the editors show it and the document is modified.
    // Left to the clock's tick, the refill would come or not depending on
    // whether the tick had already run.
    void changeFirstName(const QString &name)
    {
        QVERIFY(m_window->sources()->setFieldText(0, name));
        m_window->dataEdit()->navigator()->RefillEditors();
        m_window->documents()->markModified();
    }

    static QString statusOf(MainWindow &window, int i) { return window.statusLabel(i)->text(); }

    static QList<int> shownToolButtons(MainWindow &window)
    {
        QList<int> shown;
        for (int n = 0; n < Toolbar::ButtonCount; ++n) {
            if (!window.toolbar()->button(n)->isHidden())
                shown << n;
        }
        return shown;
    }

    static bool mainMenuEnabled(MainWindow &window, const QString &key)
    {
        PopupMenu *menu = window.menus()->mainMenu;
        return menu->isItemEnabled(menu->indexOfKey(key));
    }
};
