#pragma once

#include "logic/check/CheckRules.h"
#include "logic/exchange/ExchangeMap.h"

#include <QList>
#include <QString>

#include <optional>

// The rules run over the persons of a document file, read one after the
// other without moving any data source.
namespace DocumentCheck {

struct Result
{
    QList<CheckRules::Finding> findings;
    int persons = 0;
    int errors = 0;
    int notices = 0;
    // Persons with at least one finding.
    int faultyPersons = 0;
};

// A person of the document as the rules see them; a photo that reads as no
// picture is itself a finding.
CheckRules::Subject subjectOf(const ExchangeMap::Person &person, int position);

// The findings of the persons at positions (0-based, every person when
// none are given) of the document file at path. nullopt, with failure set,
// when the file cannot be read.
std::optional<Result> run(const QString &path, const std::optional<QList<int>> &positions,
                          CheckRules::Context context, QString *failure = nullptr);

// The positions in the document file at path of the persons that narrowed
// (a copy of it with persons left out, as a filter makes it) still holds,
// told by their rows; nullopt, with failure set, when either cannot be read.
std::optional<QList<int>> positionsKept(const QString &path, const QString &narrowed,
                                        QString *failure = nullptr);

// The findings of subjects, the shared counts taken over them.
Result run(const QList<CheckRules::Subject> &subjects, CheckRules::Context context);

} // namespace DocumentCheck
