/*
 * Runs Save and Save As for the open document. saveCommand validates the current person and starts
 * a single-shot timer, and its timeout calls save. save stores all rows into the working copy,
 * then either falls through to saveAs, reports a failure, asks about changes made by others, or
 * copies the working copy over the file. The answers to the questions are wired in addAnswers and
 * lead to saveOverDocument, overwriteAfterSaveAs or another saveAs. m_chosenFile carries the Save
 * As target to the overwrite answer, and m_afterSave carries saveThen's action until saved()
 * queues continueAfterSave.
 */
#include "gui/documents/DocumentSaving.h"

#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/documents/DocumentTexts.h"
#include "gui/documents/OpenDocumentState.h"
#include "gui/documents/RecentDocuments.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/DocumentLock.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

using namespace DocumentTexts;

DocumentSaving::DocumentSaving(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
    // validateRecord is called without a null check, so it must be set.
    Q_ASSERT(m_parts.validateRecord);
    m_saveTimer.setObjectName(u"Timer保存"_s);
    m_saveTimer.setSingleShot(true);
    // The 500 ms delay is set through TimeScale rather than directly on the timer.
    TimeScale::setInterval(m_saveTimer, 500);
    connect(&m_saveTimer, &QTimer::timeout, this, &DocumentSaving::save);
}

void DocumentSaving::saveCommand()
{
    // A person that fails validation stops the save before the timer starts.
    if (!m_parts.validateRecord())
        return;
    // QTimer::start restarts an active timer, so commands given within the interval end in one
    // save.
    m_saveTimer.start();
}

void DocumentSaving::saveThen(const QString &waitingStatus, std::function<void()> next)
{
    saveCommand();
    // next is stored even when saveCommand stopped at validation; it then waits for whichever save
    // next leaves the document unmodified.
    m_afterSave = std::move(next);
    emit statusChanged(waitingStatus);
}

bool DocumentSaving::savePending() const
{
    // True while the timer is counting down or an action is stored in m_afterSave.
    return m_saveTimer.isActive() || waitingForSave();
}

void DocumentSaving::saved()
{
    m_parts.state.setModified(false);
    emit statusChanged(SavedStatus);
    // Queued, so the action runs only after the current save and its callers have returned.
    if (waitingForSave())
        QMetaObject::invokeMethod(this, &DocumentSaving::continueAfterSave, Qt::QueuedConnection);
}

void DocumentSaving::continueAfterSave()
{
    // Another change may have come between the save and now: the action
    // waits for the next save then.
    if (!m_afterSave || m_parts.state.modified())
        return;
    // exchange empties m_afterSave before the call, so next may itself call saveThen and
    // waitingForSave() is false while it runs.
    std::exchange(m_afterSave, {})();
}

bool DocumentSaving::storeAllRecords()
{
    using Raise = EditorWrites::Raise;
    // Both levels are raised for updateAll and, with Restore, put back when these guards go out of
    // scope.
    const Raise update(m_parts.editorWrites, EditorWrites::ProgrammaticUpdate, Raise::Restore);
    const Raise edit(m_parts.editorWrites, EditorWrites::ProgrammaticEdit, Raise::Restore);
    return m_parts.sources.updateAll();
}

void DocumentSaving::save()
{
    Assistant &assistant = m_parts.assistant;
    assistant.AnimateAssistant(Animation::保存);
    const bool stored = storeAllRecords();
    const QString path = m_parts.state.path();
    // With no path, or the program's unnamed working file, Save As takes over; the result in
    // stored is not used there, because saveAs stores again.
    if (path.isEmpty() || DocumentFiles::samePath(path, WorkingCopy::unnamedPath())) {
        saveAs();
        return;
    }
    // Edits that did not reach the working copy would be missing from the
    // document; a document file that has gone away is not silently made
    // again.
    if (!stored || !QFileInfo(path).isFile()) {
        assistant.say(u"保存失败！"_s, Animation::惊叹);
        return;
    }
    // Another clerk saved the document meanwhile: their work is not
    // replaced without a word.
    if (m_parts.state.changedByOthers()) {
        // Yes overwrites through saveOverDocument, no goes to Save As (see addAnswers).
        assistant.ask(Question::覆盖他人更改, changedQuestion(path));
        return;
    }
    saveOverDocument();
}

void DocumentSaving::saveOverDocument()
{
    // The edits reached the working copy before any question, and the form
    // stays locked while one waits; the file may have gone meanwhile.
    const QString path = m_parts.state.path();
    // The file is checked again because the question may have waited while the file was removed.
    if (!QFileInfo(path).isFile() || !m_parts.copy.saveTo(path)) {
        m_parts.assistant.say(u"保存失败！"_s, Animation::惊叹);
        return;
    }
    // Taking the new identity makes later changedByOthers checks compare against this save.
    m_parts.state.adopt(path, FileIdentity::of(path));
    saved();
}

void DocumentSaving::reportSaveAsFailure()
{
    m_parts.assistant.say(SaveAsFailedMessage, Animation::惊叹);
    // While saves are held, saveAs returns at once; Documents lifts the hold when any question is
    // answered.
    m_parts.state.holdSaves();
}

void DocumentSaving::adoptChosen(const QString &target)
{
    // The old path goes into the recent list before the chosen file replaces it.
    m_parts.recent.remember(m_parts.state.path());
    m_parts.state.adopt(target, FileIdentity::of(target));
}

void DocumentSaving::saveAs()
{
    Assistant &assistant = m_parts.assistant;
    // No dialog while saves are held or while answer buttons wait, so questions are not stacked.
    if (m_parts.state.saveHeld() || assistant.answersShown())
        return;
    assistant.AnimateAssistant(Animation::保存);
    m_parts.sources.updateAll();

    DialogService::Request request;
    request.title = u"文件另存为"_s;
    request.filter = u"MarquellTavrin数据文件(*.tvx)|*.tvx|自定义扩展名(*.*)|*.*"_s;
    request.save = true;
    const DialogService::Result result = m_parts.dialogs.show(request);
    // Cancelling drops the waiting action, ends the waiting state and holds saves.
    if (!result.accepted) {
        // What waited for this save to happen is called off with it.
        m_afterSave = {};
        emit waitingEnded();
        assistant.say(u"已经取消了保存操作。"_s, Animation::招呼);
        assistant.showAnswerButtons(false);
        m_parts.state.holdSaves();
        return;
    }
    // Accepted with no name: nothing is written and m_afterSave stays as it was.
    if (result.fileName.isEmpty())
        return;
    m_chosenFile = result.fileName;
    // An existing target asks first; m_chosenFile keeps the name for the yes branch, and the
    // question depends on whether another holder has the file open.
    if (QFileInfo::exists(m_chosenFile)) {
        if (const auto holder = DocumentLock::otherHolder(m_chosenFile))
            assistant.ask(Question::另存占用文件, saveAsHeldQuestion(m_chosenFile, *holder));
        else
            assistant.ask(Question::另存覆盖文件, u"原文件已经存在，请问是否覆盖？"_s);
        return;
    }
    const bool unnamed = DocumentFiles::samePath(m_chosenFile, WorkingCopy::unnamedPath());
    if (unnamed)
        assistant.say(UnnamedWarning, Animation::注意);
    // The document counts as saved only once every edit is in the copy.
    if (!storeAllRecords() || !m_parts.copy.saveTo(m_chosenFile)) {
        reportSaveAsFailure();
        return;
    }
    // A copy saved under the unnamed path is warned about and not adopted, yet saved() still
    // clears the modified flag here.
    if (!unnamed)
        adoptChosen(m_chosenFile);
    saved();
}

void DocumentSaving::overwriteAfterSaveAs()
{
    const QString target = m_chosenFile;
    const bool unnamed = DocumentFiles::samePath(target, WorkingCopy::unnamedPath());
    if (unnamed)
        m_parts.assistant.say(UnnamedWarning, Animation::注意);
    if (!storeAllRecords() || !m_parts.copy.saveTo(target)) {
        reportSaveAsFailure();
        return;
    }
    // Over the unnamed path the file is written, but it is neither adopted nor passed to saved(),
    // so the document stays modified and any waiting action keeps waiting.
    if (unnamed)
        return;
    adoptChosen(target);
    saved();
    m_parts.assistant.say(u"保存完毕。"_s, Animation::鼓励);
}

// In each question the yes branch overwrites and the no branch opens Save As again.
void DocumentSaving::addAnswers(QuestionAnswers &answers)
{
    // No asks for another name.
    answers.add(Question::另存覆盖文件,
                [this](bool yes) { yes ? overwriteAfterSaveAs() : saveAs(); });
    answers.add(Question::另存占用文件,
                [this](bool yes) { yes ? overwriteAfterSaveAs() : saveAs(); });
    answers.add(Question::覆盖他人更改, [this](bool yes) { yes ? saveOverDocument() : saveAs(); });
}
