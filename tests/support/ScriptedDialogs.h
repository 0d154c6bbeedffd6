#pragma once

#include "widgets/DialogService.h"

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
};
