#include "widgets/PaneCommands.h"

#include "base/ProgramState.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

PaneCommands::PaneCommands(ProgramState &state, QFrame *progressPane, QFrame *progressBar,
                           QLabel *progressText, QObject *parent)
    : QObject(parent), m_state(state), m_progressPane(progressPane), m_progressBar(progressBar),
      m_progressText(progressText)
{
}

void PaneCommands::add(int index, FlatButton *button, std::function<void()> command)
{
    m_commands[index] = std::move(command);
    connect(button, &FlatButton::Click, this, [this, index, button] {
        button->setFocus();
        run(index);
    });
}

void PaneCommands::run(int index)
{
    const auto found = m_commands.find(index);
    if (found == m_commands.end())
        return;
    m_state.ProgrammaticUpdate = true;
    m_state.ProgrammaticEdit = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    found->second();
    setProgress(0);
    m_progressPane->hide();
    m_progressText->setText(u"就绪。"_s);
    QApplication::restoreOverrideCursor();
    m_state.ProgrammaticUpdate = false;
    m_state.ProgrammaticEdit = false;
}

void PaneCommands::showProgress(const QString &text)
{
    setProgress(0);
    m_progressPane->show();
    m_progressText->setText(text);
}

void PaneCommands::setProgress(int twips)
{
    m_progressBar->setFixedWidth(std::max(0, twips / 15));
}
