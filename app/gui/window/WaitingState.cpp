/*
 * Puts the main window into and out of the waiting state by disabling or enabling the menus, the
 * work area and the left pane. The about panel uses the same state, saves the top menus before it
 * opens, and restores them after it closes while no document is shown.
 */
#include "gui/window/WaitingState.h"

#include "gui/assistant/AboutPanel.h"
#include "gui/assistant/Assistant.h"
#include "gui/commands/Commands.h"
#include "gui/frame/LeftPane.h"

#include <QFrame>
#include <QTextEdit>

using namespace Qt::StringLiterals;

WaitingState::WaitingState(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    // All three callbacks are called later without checks, so debug builds catch empty ones here.
    Q_ASSERT(m_parts.viewShown && m_parts.documentShown && m_parts.setStatus);
    connect(&m_parts.about, &AboutPanel::closed, this, &WaitingState::aboutClosed);
}

void WaitingState::enter()
{
    m_parts.commands.setTopMenusEnabled(false, false, false);
    m_parts.background.setEnabled(false);
    m_parts.leftPane.pane()->setEnabled(false);
    m_parts.setStatus(u"助手正在等待回答问题。"_s);
}

void WaitingState::leave()
{
    m_parts.commands.setTopMenusEnabled(true, m_parts.viewShown(0), m_parts.viewShown(1));
    m_parts.background.setEnabled(true);
    m_parts.leftPane.pane()->setEnabled(true);
    m_parts.setStatus(u"就绪。"_s);
}

bool WaitingState::waiting() const
{
    // The state is read back from the work area, so anything else that disables it also counts as
    // waiting.
    return !m_parts.background.isEnabled();
}

void WaitingState::showAbout()
{
    m_menusBeforeAbout = m_parts.commands.topMenuStates();
    enter();
    m_parts.assistant.help()->hide();
    m_parts.about.showCentred();
    m_parts.setStatus(u"等待您确定。"_s);
}

void WaitingState::aboutClosed()
{
    leave();
    // Leaving the waiting state opens the view menus, which have nothing to
    // offer while no document is on show.
    if (!m_parts.documentShown())
        m_parts.commands.restoreTopMenus(m_menusBeforeAbout);
    m_parts.assistant.help()->show();
    m_parts.setStatus(u"就绪。"_s);
}
