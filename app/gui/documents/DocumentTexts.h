#pragma once

#include "logic/records/DocumentLock.h"

#include <QString>

// What the program says about documents: the balloon's messages, the status
// texts and the questions about files another program holds or changed.
namespace DocumentTexts {

extern const QString FormatMessage;
extern const QString MissingMessage;
extern const QString TemporaryCopyFailedMessage;
extern const QString SaveAsFailedMessage;
extern const QString SavedStatus;
extern const QString UnnamedWarning;
extern const QString Ready;
extern const QString NewFailedMessage;
extern const QString OpenFailedMessage;
// Added to a failure message when the document that was open stays open.
extern const QString PreviousKeptNote;

// Whether to open a document that holder has open.
QString openHeldQuestion(const QString &path, const DocumentLock::Holder &holder);
// Whether to save over a document that holder has open.
QString saveAsHeldQuestion(const QString &path, const DocumentLock::Holder &holder);
// Whether to save over a document someone else saved since it was opened.
QString changedQuestion(const QString &path);
// Whether to save the changes to the document at path before it is left;
// New and opening a given file ask it with the doubled 的 of old.
QString changesQuestion(const QString &path);
QString changesQuestionDoubled(const QString &path);

} // namespace DocumentTexts
