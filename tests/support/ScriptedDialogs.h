#pragma once

#include "gui/widgets/DialogService.h"

#include <QList>

// A file dialog that answers from a script and remembers what it was asked.
// With no answer left it behaves as if cancelled.
class ScriptedDialogs : public DialogService
{
public:
    QList<Result> answers;
    QList<Request> requests;

    void choose(const QString &fileName) { answers << Result{true, fileName}; }
    void cancel() { answers << Result{false, QString()}; }

    Result show(const Request &request) override
    {
        requests << request;
        return answers.isEmpty() ? Result{} : answers.takeFirst();
    }

    // Answers of the multi-file dialog, the folder choice and the choices.
    QList<QStringList> manyAnswers;
    QStringList folderAnswers;
    QList<int> choiceAnswers;
    QStringList folderTitles;
    QList<Choice> choices;

    QStringList showMany(const Request &request) override
    {
        requests << request;
        return manyAnswers.isEmpty() ? QStringList() : manyAnswers.takeFirst();
    }
    QString chooseFolder(const QString &title) override
    {
        folderTitles << title;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    int choose(const Choice &choice) override
    {
        choices << choice;
        return choiceAnswers.isEmpty() ? -1 : choiceAnswers.takeFirst();
    }
};
