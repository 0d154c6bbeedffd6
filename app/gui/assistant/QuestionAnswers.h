#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class Assistant;

// The answer to the question waiting in the balloon. Yes or No ends the
// waiting state, then the branch of the pending question's key runs; each
// area that asks a question adds the branches of its own keys.
class QuestionAnswers : public QObject
{
    Q_OBJECT
public:
    using Branch = std::function<void(bool yes)>;

    QuestionAnswers(Assistant &assistant, QObject *parent = nullptr);

    // The branch of the question key; one per key.
    void add(const QString &key, Branch branch);
    // An answer button was pressed (0 Yes, 1 No).
    void answer(int button);

signals:
    // An answer button was pressed; whatever the question, before its branch.
    void answerGiven();
    // A question was answered: the menus, the work area and the left pane
    // come back before its branch runs.
    void waitingEnded();

private:
    Assistant &m_assistant;
    QHash<QString, Branch> m_branches;
};
