/*
 * Routes a Yes or No answer from the assistant's balloon to the branch added for the pending
 * question's key. The buttons are hidden and answerGiven fires first, then waitingEnded, then the
 * branch.
 */
#include "gui/assistant/QuestionAnswers.h"

#include "gui/widgets/UiNames.h"
#include "gui/assistant/Assistant.h"
#include "logic/base/Names.h"

QuestionAnswers::QuestionAnswers(Assistant &assistant, QObject *parent)
    : QObject(parent), m_assistant(assistant)
{
    connect(&m_assistant, &Assistant::answered, this, &QuestionAnswers::answer);
}

void QuestionAnswers::add(const QString &key, Branch branch)
{
    Q_ASSERT(!m_branches.contains(key));
    m_branches.insert(key, std::move(branch));
}

void QuestionAnswers::answer(int button)
{
    emit answerGiven();
    m_assistant.showAnswerButtons(false);
    const QString key = m_assistant.takePendingQuestion();
    // An empty key stops here: answerGiven has already fired and the buttons are hidden, but
    // waitingEnded does not fire and no branch runs.
    if (key.isEmpty())
        return;
    emit waitingEnded();
    // Every question but the overwrite after Save As leaves an empty balloon.
    if (key != Question::另存覆盖文件)
        m_assistant.setBalloonText(QString());
    // A key with no added branch ends silently; button 0 means yes and any other button means no.
    if (const auto branch = m_branches.constFind(key); branch != m_branches.cend())
        (*branch)(button == 0);
}
