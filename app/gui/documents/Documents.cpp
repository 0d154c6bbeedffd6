#include "gui/documents/Documents.h"

#include "gui/assistant/Assistant.h"
#include "gui/assistant/QuestionAnswers.h"
#include "gui/documents/DocumentTexts.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/UiNames.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/ShortFields.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

using namespace DocumentTexts;

Documents::Documents(EditorWrites &editorWrites, RecordSources &sources, Assistant &assistant,
                     LeftPane &leftPane, DialogService &dialogs,
                     std::function<bool()> validateRecord, QObject *parent)
    : QObject(parent), m_assistant(assistant), m_dialogs(dialogs),
      m_validateRecord(std::move(validateRecord)), m_recent(leftPane), m_copy(sources),
      m_saving({.state = m_state,
                .copy = m_copy,
                .sources = sources,
                .editorWrites = editorWrites,
                .assistant = assistant,
                .dialogs = dialogs,
                .recent = m_recent,
                .validateRecord = m_validateRecord},
               this)
{
    Q_ASSERT(m_validateRecord);
    connect(&m_saving, &DocumentSaving::statusChanged, this, &Documents::statusChanged);
    connect(&m_saving, &DocumentSaving::waitingEnded, this, &Documents::waitingEnded);
}

QString Documents::changesQuestion() const
{
    return DocumentTexts::changesQuestion(m_state.path());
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
    m_state.setPath(previousPath);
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
    m_state.setPath(unnamed);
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
    if (m_state.modified()) {
        m_assistant.ask(Question::新建是否更改, changesQuestionDoubled(m_state.path()));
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
    const QString previous = m_state.path();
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
    m_state.adopt(unnamedPath(), FileIdentity::of(unnamedPath()));
    emit documentShown();
    emit currentRecordToLoad();
    m_state.setModified(false);
    emit documentTextChanged(QString());
    if (raiseSaveAborted)
        m_state.holdSaves();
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
    const QString previous = m_state.path();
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
        m_state.setModified(false);
        newDocument();
        return true;
    }
    m_state.adopt(path, identity);
    // Over-long short values are cut in the working copy only, before any
    // editor loads them; the document file keeps them until it is saved.
    const auto cut = ShortFields::cutOverLong(workingCopyPath());
    const bool bound = BindWorkingDatabase();
    m_state.setModified(false);
    if (!bound) {
        newDocument();
        return true;
    }
    emit documentShown();
    emit currentRecordToLoad();
    m_state.setModified(false);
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
    if (m_state.modified()) {
        m_assistant.ask(Question::打开是否更改, changesQuestion());
        return;
    }
    openDialogAndOpen();
}

void Documents::openWithoutSaving()
{
    m_state.liftSaveHold();
    const bool wasModified = m_state.modified();
    m_state.setModified(false);
    const bool opened = openDialogAndOpen();
    if (m_noDocument)
        newDocument();
    if (!opened)
        m_state.setModified(wasModified);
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
    if (m_state.modified()) {
        m_assistant.ask(Question::打开指定文件是否更改, changesQuestionDoubled(m_state.path()));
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

void Documents::addAnswers(QuestionAnswers &answers)
{
    // Any answer lifts the hold of a cancelled Save As before its branch runs.
    connect(&answers, &QuestionAnswers::answerGiven, this, &Documents::liftSaveHold);
    m_saving.addAnswers(answers);
    using Branch = QuestionAnswers::Branch;
    // To save first is toolbar button 2: validate, then the deferred save.
    const std::pair<QString, Branch> branches[] = {
        // No leaves the document that is open as it was.
        {Question::打开占用文件,
         [this](bool yes) {
             if (yes)
                 openSteps(m_heldFile, false);
         }},
        {Question::是否更改,
         [this](bool yes) {
             if (yes) {
                 m_saving.saveThen(u"等待保存准备退出程序。"_s, [this] {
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
                 m_saving.saveThen(u"等待保存准备新建文档。"_s, [this] {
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
                 m_saving.saveThen(u"等待打开指定的文件。"_s, [this] {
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
                 m_saving.saveThen(u"等待打开指定的文件。"_s, [this] {
                     openFile(m_fileToOpen);
                     m_state.setModified(false);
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
    m_recent.remember(m_state.path());
}
