/*
 * Binds pane buttons to numbered commands and runs each command through run(). For the command's
 * span, run() raises both program-write flags and shows the wait cursor, and afterwards it closes
 * the progress pane. A running command may call showProgress and setProgress in between.
 */
#include "gui/widgets/PaneCommands.h"

#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "logic/base/Names.h"

#include <QApplication>
#include <QFrame>

using namespace Qt::StringLiterals;

PaneCommands::PaneCommands(EditorWrites &writes, QFrame *progressPane, QFrame *progressBar,
                           LiveLabel *progressText, QObject *parent)
    : QObject(parent), m_writes(writes), m_progressPane(progressPane), m_progressBar(progressBar),
      m_progressText(progressText)
{
}

void PaneCommands::add(int index, FlatButton *button, std::function<void()> command)
{
    // A second add with the same index replaces the stored command, and the earlier button's
    // connection then runs the new one.
    m_commands[index] = std::move(command);
    // The focus moves to the button before the command runs, so a focus face colour shows which
    // button acted.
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
    // Both guards lower their flag on exit whatever it was before; an unknown index returns before
    // raising anything.
    const EditorWrites::Raise update(m_writes, EditorWrites::ProgrammaticUpdate);
    const EditorWrites::Raise edit(m_writes, EditorWrites::ProgrammaticEdit);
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
    // A negative width is clamped to zero.
    m_progressBar->setFixedWidth(std::max(0, Twips::toPixels(twips)));
}
