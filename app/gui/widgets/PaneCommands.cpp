#include "gui/widgets/PaneCommands.h"

#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/ProgramState.h"
#include "gui/widgets/RaisedFlag.h"
#include "logic/base/Names.h"

#include <QApplication>
#include <QFrame>

using namespace Qt::StringLiterals;

PaneCommands::PaneCommands(ProgramState &state, QFrame *progressPane, QFrame *progressBar,
                           LiveLabel *progressText, QObject *parent)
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
    const RaisedFlag update(m_state.ProgrammaticUpdate);
    const RaisedFlag edit(m_state.ProgrammaticEdit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    found->second();
    finishProgress();
    QApplication::restoreOverrideCursor();
}

void PaneCommands::finishProgress()
{
    setProgress(0);
    m_progressPane->hide();
    m_progressText->setText(u"就绪。"_s);
}

void PaneCommands::showProgress(const QString &text)
{
    setProgress(0);
    m_progressPane->show();
    m_progressText->setText(text);
}

void PaneCommands::setProgress(int twips)
{
    m_progressBar->setFixedWidth(std::max(0, Twips::toPixels(twips)));
}
