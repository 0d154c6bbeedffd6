#include "gui/documents/Documents.h"

#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/documents/DocumentTexts.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"
#include "logic/records/ShortFields.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

using namespace DocumentTexts;

Documents::Documents(EditorWrites &editorWrites, RecordSources &sources, Assistant &assistant,
                     LeftPane &leftPane, DialogService &dialogs,
                     std::function<bool()> validateRecord, QObject *parent)
    : QObject(parent), m_editorWrites(editorWrites), m_sources(sources), m_assistant(assistant),
      m_dialogs(dialogs), m_validateRecord(std::move(validateRecord)), m_recent(leftPane),
      m_copy(sources)
{
    Q_ASSERT(m_validateRecord);
    m_saveTimer.setObjectName(u"Timer保存"_s);
    m_saveTimer.setSingleShot(true);
    TimeScale::setInterval(m_saveTimer, 500);
    connect(&m_saveTimer, &QTimer::timeout, this, &Documents::save);
}

QString Documents::workingCopyPath()
{
    return WorkingCopy::workingPath();
}

QString Documents::temporaryCopyPath()
{
    return WorkingCopy::temporaryPath();
}

QString Documents::unnamedPath()
{
    return WorkingCopy::unnamedPath();
}

QString Documents::blankPath()
{
    return WorkingCopy::blankPath();
}

void Documents::saveThen(const QString &waitingStatus, std::function<void()> next)
{
    saveCommand();
    m_afterSave = std::move(next);
    emit statusChanged(waitingStatus);
}

bool Documents::savePending() const
{
    return m_saveTimer.isActive() || waitingForSave();
}

void Documents::saved()
{
    m_modified = false;
    emit statusChanged(SavedStatus);
    if (waitingForSave())
        QMetaObject::invokeMethod(this, &Documents::continueAfterSave, Qt::QueuedConnection);
}

void Documents::continueAfterSave()
{
    // Another change may have come between the save and now: the action
    // waits for the next save then.
    if (!m_afterSave || m_modified)
        return;
    std::exchange(m_afterSave, {})();
}

QString Documents::shownName() const
{
    // The working file of a new document is the program's business, not the
    // user's: the user knows it as unnamed.
    return DocumentFiles::samePath(m_path, unnamedPath()) ? u"未命名"_s : m_path;
}

QString Documents::changesQuestion() const
{
    return u"是否保存对"_s + shownName() + u"所做的更改?"_s;
}

QString Documents::changesQuestionDoubled() const
{
    return u"是否保存对"_s + shownName() + u"所做的的更改?"_s;
}

bool Documents::detachAll()
{
    return m_copy.detach();
}

bool Documents::bindWorking(bool report)
{
    m_noDocument = false;
    if (!m_copy.bind()) {
        m_noDocument = true;
        if (report)
            m_assistant.say(FormatMessage, Animation::惊叹);
        return false;
    }
    emit workingCopyBound(m_copy.lastPosition());
    return true;
}

bool Documents::BindWorkingDatabase()
{
    return bindWorking(true);
}

bool Documents::makeTemporaryCopy()
{
    if (m_copy.makeTemporaryCopy())
        return true;
    m_assistant.say(TemporaryCopyFailedMessage, Animation::惊叹);
    return false;
}

bool Documents::BindTemporaryDatabase()
{
    if (!m_copy.bindTemporary())
        return false;
    emit temporaryCopyBound(m_copy.lastPosition());
    return true;
}

void Documents::keepPrevious(const QString &previousPath, const QString &message)
{
    m_path = previousPath;
    // A copy that failed before anything was replaced left the sources bound.
    bool kept = m_copy.bound();
    if (!kept && !previousPath.isEmpty() && WorkingCopy::leftOver() && bindWorking(false)) {
        emit documentShown();
        kept = true;
    }
    if (kept) {
        m_noDocument = false;
        emit currentRecordToLoad();
        m_assistant.say(message + PreviousKeptNote, Animation::惊叹);
        return;
    }
    m_noDocument = true;
    m_assistant.say(message, Animation::惊叹);
}

void Documents::blankUnusable()
{
    m_copy.detach();
    m_noDocument = true;
    m_assistant.say(FormatMessage, Animation::惊叹);
}

bool Documents::rescue()
{
    const QString working = workingCopyPath();
    const QString unnamed = unnamedPath();
    DocumentFiles::clearAttributes(working);
    DocumentFiles::clearAttributes(unnamed);
    // Should an open of the rescued document fail half way, it stays the
    // unnamed document.
    m_path = unnamed;
    if (m_copy.rescue()) {
        openFile(unnamed);
        if (m_noDocument)
            newDocument();
        return true;
    }
    // The rescued work exists only in the working copy now: it is opened
    // where it is, and the older unnamed document is never opened over it.
    if (bindWorking(true)) {
        emit documentShown();
        emit currentRecordToLoad();
    } else {
        newDocument();
    }
    return false;
}

void Documents::newDocument()
{
    if (!m_validateRecord())
        return;
    if (m_modified) {
        m_assistant.ask(Question::新建是否更改, changesQuestionDoubled());
        return;
    }
    startFresh(true);
}

void Documents::newWithoutSaving()
{
    startFresh(false);
}

void Documents::startFresh(bool raiseSaveAborted)
{
    const QString previous = m_path;
    DocumentFiles::clearAttributes(workingCopyPath());
    DocumentFiles::clearAttributes(unnamedPath());
    if (!m_copy.startFromBlank()) {
        if (m_copy.lastFailure() == DocumentFiles::CopyError::TargetUnwritable)
            keepPrevious(previous, NewFailedMessage);
        else
            blankUnusable();
        return;
    }
    // New is what every failed open falls back on. Should the blank document
    // itself fail to bind, New stops here with NoDocument raised and the
    // format message shown; it never starts itself again.
    if (!BindWorkingDatabase())
        return;
    m_path = unnamedPath();
    adopt(unnamedPath(), FileIdentity::of(unnamedPath()));
    emit documentShown();
    emit currentRecordToLoad();
    m_modified = false;
    emit documentTextChanged(QString());
    if (raiseSaveAborted)
        m_saveAborted = true;
}

void Documents::adopt(const QString &path, const FileIdentity &identity)
{
    m_known = {path, identity};
    // The unnamed document lives in the program's own folder, which no
    // other program shares.
    if (DocumentFiles::samePath(path, unnamedPath()))
        m_lock.release();
    else
        m_lock.take(path);
}

void Documents::releaseLock()
{
    m_lock.release();
}

bool Documents::openSteps(const QString &path, bool askIfHeld)
{
    if (askIfHeld && !DocumentFiles::samePath(path, unnamedPath())) {
        if (const auto holder = DocumentLock::otherHolder(path)) {
            m_heldFile = path;
            m_assistant.ask(Question::打开占用文件, openHeldQuestion(path, *holder));
            return false;
        }
    }
    const QString previous = m_path;
    DocumentFiles::clearAttributes(workingCopyPath());
    // Taken before the copy: a change made while it is read counts as a
    // change made by someone else.
    const FileIdentity identity = FileIdentity::of(path);
    if (!m_copy.copyIn(path)) {
        if (m_copy.lastFailure() != DocumentFiles::CopyError::NotADatabase) {
            keepPrevious(previous, OpenFailedMessage);
            return true;
        }
        // No database at all: as any file that cannot be bound, the format
        // message and a new document.
        m_assistant.say(FormatMessage, Animation::惊叹);
        m_modified = false;
        newDocument();
        return true;
    }
    m_path = path;
    adopt(path, identity);
    // Over-long short values are cut in the working copy only, before any
    // editor loads them; the document file keeps them until it is saved.
    const auto cut = ShortFields::cutOverLong(workingCopyPath());
    const bool bound = BindWorkingDatabase();
    m_modified = false;
    if (!bound) {
        newDocument();
        return true;
    }
    emit documentShown();
    emit currentRecordToLoad();
    m_modified = false;
    if (cut && !cut->isEmpty())
        m_assistant.say(ShortFields::message(*cut), Animation::注意);
    return true;
}

bool Documents::openDialogAndOpen()
{
    DialogService::Request request;
    request.title = u"打开MarquellTavrin文件"_s;
    request.filter = u"MarquellTavrin文件(*.tvx)|*.tvx|所有文件(*.*)|*.*"_s;
    const DialogService::Result result = m_dialogs.show(request);
    if (result.fileName.isEmpty())
        return false;
    rememberRecent();
    if (!QFileInfo(result.fileName).isFile()) {
        m_assistant.say(MissingMessage, Animation::惊叹);
        return false;
    }
    return openSteps(result.fileName);
}

void Documents::openThroughDialog()
{
    if (m_modified) {
        m_assistant.ask(Question::打开是否更改, changesQuestion());
        return;
    }
    openDialogAndOpen();
}

void Documents::openWithoutSaving()
{
    m_saveAborted = false;
    const bool wasModified = m_modified;
    m_modified = false;
    const bool opened = openDialogAndOpen();
    if (m_noDocument)
        newDocument();
    if (!opened)
        m_modified = wasModified;
}

void Documents::openRecent(int k)
{
    if (!m_validateRecord())
        return;
    const std::optional<QString> path = m_recent.pathOf(k);
    if (!path)
        return;
    m_fileToOpen = *path;
    openFile(m_fileToOpen);
    if (m_noDocument)
        newDocument();
}

void Documents::openFile(const QString &path)
{
    // Read into the document that is open, which stays: nothing to ask.
    if (Lrmx::isExchangeFile(path)) {
        emit exchangeFileGiven(path);
        return;
    }
    // Kept first, so the deferred open after a save knows the file even when
    // the caller did not set it.
    m_fileToOpen = path;
    if (m_modified) {
        m_assistant.ask(Question::打开指定文件是否更改, changesQuestionDoubled());
        return;
    }
    if (path.isEmpty())
        return;
    openFileNow(path);
}

void Documents::openGivenWithoutSaving()
{
    if (m_fileToOpen.isEmpty())
        return;
    openFileNow(m_fileToOpen);
}

void Documents::openFileNow(const QString &path)
{
    rememberRecent();
    if (!QFileInfo(path).isFile()) {
        m_assistant.say(MissingMessage, Animation::惊叹);
        return;
    }
    openSteps(path);
}

void Documents::saveCommand()
{
    if (!m_validateRecord())
        return;
    m_saveTimer.start();
}

bool Documents::storeAllRecords()
{
    using Raise = EditorWrites::Raise;
    const Raise update(m_editorWrites, EditorWrites::ProgrammaticUpdate, Raise::Restore);
    const Raise edit(m_editorWrites, EditorWrites::ProgrammaticEdit, Raise::Restore);
    return m_sources.updateAll();
}

void Documents::save()
{
    m_assistant.AnimateAssistant(Animation::保存);
    const bool stored = storeAllRecords();
    if (m_path.isEmpty() || DocumentFiles::samePath(m_path, unnamedPath())) {
        saveAs();
        return;
    }
    // Edits that did not reach the working copy would be missing from the
    // document; a document file that has gone away is not silently made
    // again.
    if (!stored || !QFileInfo(m_path).isFile()) {
        m_assistant.say(u"保存失败！"_s, Animation::惊叹);
        return;
    }
    // Another clerk saved the document meanwhile: their work is not
    // replaced without a word.
    if (m_known.changedSince(m_path)) {
        m_assistant.ask(Question::覆盖他人更改, changedQuestion(m_path));
        return;
    }
    saveOverDocument();
}

void Documents::saveOverDocument()
{
    // The edits reached the working copy before any question, and the form
    // stays locked while one waits; the file may have gone meanwhile.
    const QString path = m_path;
    if (!QFileInfo(path).isFile() || !m_copy.saveTo(path)) {
        m_assistant.say(u"保存失败！"_s, Animation::惊叹);
        return;
    }
    adopt(path, FileIdentity::of(path));
    saved();
}

void Documents::reportSaveAsFailure()
{
    m_assistant.say(SaveAsFailedMessage, Animation::惊叹);
    m_saveAborted = true;
}

void Documents::saveAs()
{
    if (m_saveAborted || m_assistant.answersShown())
        return;
    m_assistant.AnimateAssistant(Animation::保存);
    m_sources.updateAll();

    DialogService::Request request;
    request.title = u"文件另存为"_s;
    request.filter = u"MarquellTavrin数据文件(*.tvx)|*.tvx|自定义扩展名(*.*)|*.*"_s;
    request.save = true;
    const DialogService::Result result = m_dialogs.show(request);
    if (!result.accepted) {
        // What waited for this save to happen is called off with it.
        m_afterSave = {};
        emit waitingEnded();
        m_assistant.say(u"已经取消了保存操作。"_s, Animation::招呼);
        m_assistant.showAnswerButtons(false);
        m_saveAborted = true;
        return;
    }
    if (result.fileName.isEmpty())
        return;
    m_chosenFile = result.fileName;
    if (QFileInfo::exists(m_chosenFile)) {
        if (const auto holder = DocumentLock::otherHolder(m_chosenFile))
            m_assistant.ask(Question::另存占用文件, saveAsHeldQuestion(m_chosenFile, *holder));
        else
            m_assistant.ask(Question::另存覆盖文件, u"原文件已经存在，请问是否覆盖？"_s);
        return;
    }
    const bool unnamed = DocumentFiles::samePath(m_chosenFile, unnamedPath());
    if (unnamed)
        m_assistant.say(UnnamedWarning, Animation::注意);
    // The document counts as saved only once every edit is in the copy.
    if (!storeAllRecords() || !m_copy.saveTo(m_chosenFile)) {
        reportSaveAsFailure();
        return;
    }
    if (!unnamed) {
        rememberRecent();
        m_path = m_chosenFile;
        adopt(m_chosenFile, FileIdentity::of(m_chosenFile));
    }
    saved();
}

void Documents::overwriteAfterSaveAs()
{
    const QString target = m_chosenFile;
    const bool unnamed = DocumentFiles::samePath(target, unnamedPath());
    if (unnamed)
        m_assistant.say(UnnamedWarning, Animation::注意);
    if (!storeAllRecords() || !m_copy.saveTo(target)) {
        reportSaveAsFailure();
        return;
    }
    if (unnamed)
        return;
    rememberRecent();
    m_path = target;
    adopt(target, FileIdentity::of(target));
    saved();
    m_assistant.say(u"保存完毕。"_s, Animation::鼓励);
}

void Documents::addAnswers(QuestionAnswers &answers)
{
    // Any answer lifts the hold of a cancelled Save As before its branch runs.
    connect(&answers, &QuestionAnswers::answerGiven, this, &Documents::liftSaveHold);
    using Branch = QuestionAnswers::Branch;
    // To save first is toolbar button 2: validate, then the deferred save.
    const std::pair<QString, Branch> branches[] = {
        {Question::另存覆盖文件, [this](bool yes) { yes ? overwriteAfterSaveAs() : saveAs(); }},
        {Question::另存占用文件, [this](bool yes) { yes ? overwriteAfterSaveAs() : saveAs(); }},
        // No leaves the document that is open as it was.
        {Question::打开占用文件,
         [this](bool yes) {
             if (yes)
                 openSteps(m_heldFile, false);
         }},
        {Question::覆盖他人更改, [this](bool yes) { yes ? saveOverDocument() : saveAs(); }},
        {Question::是否更改,
         [this](bool yes) {
             if (yes) {
                 saveThen(u"等待保存准备退出程序。"_s, [this] {
                     emit exitReady();
                     m_assistant.AnimateAssistant(Animation::退出);
                     m_assistant.setBalloonText(u"下次再见！"_s);
                     emit statusChanged(u"正在关闭..."_s);
                 });
             } else {
                 m_assistant.AnimateAssistant(Animation::退出);
                 emit exitReady();
             }
         }},
        {Question::新建是否更改,
         [this](bool yes) {
             if (yes) {
                 saveThen(u"等待保存准备新建文档。"_s, [this] {
                     newDocument();
                     emit statusChanged(Ready);
                 });
             } else {
                 newWithoutSaving();
             }
         }},
        {Question::打开是否更改,
         [this](bool yes) {
             if (yes) {
                 saveThen(u"等待打开指定的文件。"_s, [this] {
                     openThroughDialog();
                     emit statusChanged(Ready);
                     if (m_noDocument)
                         newDocument();
                 });
                 if (m_noDocument)
                     newDocument();
             } else {
                 openWithoutSaving();
             }
         }},
        {Question::打开指定文件是否更改,
         [this](bool yes) {
             if (yes) {
                 saveThen(u"等待打开指定的文件。"_s, [this] {
                     openFile(m_fileToOpen);
                     m_modified = false;
                     if (m_noDocument)
                         newDocument();
                     emit statusChanged(Ready);
                 });
             } else {
                 openGivenWithoutSaving();
             }
         }},
    };
    for (const auto &[key, branch] : branches)
        answers.add(key, branch);
}

void Documents::rememberRecent()
{
    m_recent.remember(m_path);
}
