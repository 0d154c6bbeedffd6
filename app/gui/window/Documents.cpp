#include "gui/window/Documents.h"

#include "gui/widgets/DialogService.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/Assistant.h"
#include "gui/window/QuestionAnswers.h"
#include "logic/base/TimeScale.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"
#include "logic/records/ShortFields.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString FormatMessage =
    u"文件格式不对，本软件无法处理！您确认该文档是由本软件的当前版本所创建？"
    u"现在，我已经为您新建了一个文档。"_s;
const QString MissingMessage = u"错误，指定的文件不存在！"_s;
const QString TemporaryCopyFailedMessage =
    u"错误，无法为报表准备文档的副本！请检查磁盘空间是否足够，然后再试一遍。"_s;
const QString SaveAsFailedMessage =
    u"错误，保存失败！请检查驱动器是否准备好，磁盘是否些保护以及您是否有在此位置的写权限。"
    u"检查完毕请再试一遍。"_s;
const QString SavedStatus = u"文档已经保存。"_s;
const QString UnnamedWarning = u"注意：给文件取“未命名”这个文件名很危险，它随时有能被覆盖或删除。"
                               u"强烈建议您为文件取一个其它的名字。"_s;
const QString Ready = u"就绪。"_s;
const QString NewFailedMessage =
    u"错误，新建文档失败！我无法在程序目录中写入文件，请检查磁盘空间是否已满。"_s;
const QString OpenFailedMessage = u"错误，打开文件失败！我无法把它复制到程序目录中，"
                                  u"请检查磁盘空间是否已满，或者文件是否正被其它程序使用。"_s;
const QString PreviousKeptNote = u"您原来的文档仍然打开着，没有任何改变。"_s;

// The balloon is small: the questions below name the file, not its folder,
// and come to the point before they explain.
QString fileName(const QString &path)
{
    return u"“"_s + QFileInfo(path).fileName() + u"”"_s;
}

// Who has a document open, and since when, as the questions name them.
QString holderText(const DocumentLock::Holder &holder)
{
    QString text = holder.user.isEmpty() ? u"另一个用户"_s : holder.user;
    text += u"（计算机"_s + holder.host + u"）"_s;
    if (holder.since.isValid()) {
        const QDateTime since = holder.since.toLocalTime();
        const bool thisYear = since.date().year() == QDate::currentDate().year();
        text += u"自"_s + since.toString(thisYear ? u"M月d日 hh:mm"_s : u"yyyy年M月d日 hh:mm"_s) +
                u"起"_s;
    }
    return text;
}

QString openHeldQuestion(const QString &path, const DocumentLock::Holder &holder)
{
    return fileName(path) + u"已由"_s + holderText(holder) +
           u"打开着。是否仍然打开？两人同时修改时，后保存的会覆盖先保存的。"_s;
}

QString saveAsHeldQuestion(const QString &path, const DocumentLock::Holder &holder)
{
    return fileName(path) + u"正由"_s + holderText(holder) +
           u"打开着。是否仍然覆盖？对方的修改将会丢失。"_s;
}

QString changedQuestion(const QString &path)
{
    return fileName(path) + u"在您打开之后已被其他人保存过。是否仍然覆盖？"
                            u"选择“否”可以另存为其它文件。"_s;
}

} // namespace

Documents::Documents(EditorWrites &editorWrites, RecordSources &sources, Assistant &assistant,
                     LeftPane &leftPane, DialogService &dialogs,
                     std::function<bool()> validateRecord, QObject *parent)
    : QObject(parent), m_editorWrites(editorWrites), m_sources(sources), m_assistant(assistant),
      m_dialogs(dialogs), m_validateRecord(std::move(validateRecord)), m_recent(leftPane),
      m_copy(sources)
{
    Q_ASSERT(m_validateRecord);
    const std::pair<QTimer *, QString> timers[] = {
        {&Timer保存, u"Timer保存"_s},
        {&Timer准备新建, u"Timer准备新建"_s},
        {&Timer准备打开文件, u"Timer准备打开文件"_s},
        {&Timer准备打开指定文件, u"Timer准备打开指定文件"_s},
        {&Timer准备退出, u"Timer准备退出"_s}};
    for (const auto &[timer, name] : timers) {
        timer->setObjectName(name);
        TimeScale::setInterval(*timer, timer == &Timer保存 ? 500 : 1000);
    }

    connect(&Timer保存, &QTimer::timeout, this, [this] {
        Timer保存.stop();
        保存();
    });
    connect(&Timer准备新建, &QTimer::timeout, this, [this] {
        deferredTick(Timer准备新建, u"等待保存准备新建文档。"_s, [this] {
            newDocument();
            emit statusChanged(Ready);
        });
    });
    connect(&Timer准备打开文件, &QTimer::timeout, this, [this] {
        deferredTick(Timer准备打开文件, u"等待打开指定的文件。"_s, [this] {
            openThroughDialog();
            emit statusChanged(Ready);
            if (m_noDocument)
                newDocument();
        });
    });
    connect(&Timer准备打开指定文件, &QTimer::timeout, this, [this] {
        deferredTick(Timer准备打开指定文件, u"等待打开指定的文件。"_s, [this] {
            打开指定文件(m_fileToOpen);
            m_modified = false;
            if (m_noDocument)
                newDocument();
            emit statusChanged(Ready);
        });
    });
    connect(&Timer准备退出, &QTimer::timeout, this, [this] {
        deferredTick(Timer准备退出, u"等待保存准备退出程序。"_s, [this] {
            emit exitReady();
            m_assistant.AnimateAssistant(Animation::退出);
            m_assistant.setBalloonText(u"下次再见！"_s);
            emit statusChanged(u"正在关闭..."_s);
        });
    });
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

void Documents::arm(QTimer &timer)
{
    timer.start();
}

void Documents::deferredTick(QTimer &timer, const QString &status,
                             const std::function<void()> &action)
{
    // Waits for the save it follows: nothing while the save was cancelled or
    // has not happened yet.
    if (m_saveAborted)
        return;
    emit statusChanged(status);
    if (m_modified)
        return;
    timer.stop();
    action();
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
        打开指定文件(unnamed);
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
    记录最近文档();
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
    打开指定文件(m_fileToOpen);
    if (m_noDocument)
        newDocument();
}

void Documents::打开指定文件(const QString &path)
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
    打开指定文件From(path);
}

void Documents::openGivenWithoutSaving()
{
    if (m_fileToOpen.isEmpty())
        return;
    打开指定文件From(m_fileToOpen);
}

void Documents::打开指定文件From(const QString &path)
{
    记录最近文档();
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
    TimeScale::start(Timer保存, 500);
}

bool Documents::保存刷新()
{
    using Raise = EditorWrites::Raise;
    const Raise update(m_editorWrites, EditorWrites::ProgrammaticUpdate, Raise::Restore);
    const Raise edit(m_editorWrites, EditorWrites::ProgrammaticEdit, Raise::Restore);
    return m_sources.updateAll();
}

void Documents::保存()
{
    m_assistant.AnimateAssistant(Animation::保存);
    const bool stored = 保存刷新();
    if (m_path.isEmpty() || DocumentFiles::samePath(m_path, unnamedPath())) {
        另存为();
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
    m_modified = false;
    emit statusChanged(SavedStatus);
}

void Documents::reportSaveAsFailure()
{
    m_assistant.say(SaveAsFailedMessage, Animation::惊叹);
    m_saveAborted = true;
}

void Documents::另存为()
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
        for (QTimer *deferred :
             {&Timer准备新建, &Timer准备打开文件, &Timer准备打开指定文件, &Timer准备退出})
            deferred->stop();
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
    if (!保存刷新() || !m_copy.saveTo(m_chosenFile)) {
        reportSaveAsFailure();
        return;
    }
    m_modified = false;
    if (!unnamed) {
        记录最近文档();
        m_path = m_chosenFile;
        adopt(m_chosenFile, FileIdentity::of(m_chosenFile));
    }
    emit statusChanged(SavedStatus);
}

void Documents::overwriteAfterSaveAs()
{
    const QString target = m_chosenFile;
    const bool unnamed = DocumentFiles::samePath(target, unnamedPath());
    if (unnamed)
        m_assistant.say(UnnamedWarning, Animation::注意);
    if (!保存刷新() || !m_copy.saveTo(target)) {
        reportSaveAsFailure();
        return;
    }
    if (unnamed)
        return;
    记录最近文档();
    m_path = target;
    adopt(target, FileIdentity::of(target));
    m_modified = false;
    emit statusChanged(SavedStatus);
    m_assistant.say(u"保存完毕。"_s, Animation::鼓励);
}

void Documents::addAnswers(QuestionAnswers &answers)
{
    // Any answer lifts the hold of a cancelled Save As before its branch runs.
    connect(&answers, &QuestionAnswers::answerGiven, this, &Documents::liftSaveHold);
    using Branch = QuestionAnswers::Branch;
    // To save first is toolbar button 2: validate, then the deferred save.
    const std::pair<QString, Branch> branches[] = {
        {Question::另存覆盖文件, [this](bool yes) { yes ? overwriteAfterSaveAs() : 另存为(); }},
        {Question::另存占用文件, [this](bool yes) { yes ? overwriteAfterSaveAs() : 另存为(); }},
        // No leaves the document that is open as it was.
        {Question::打开占用文件,
         [this](bool yes) {
             if (yes)
                 openSteps(m_heldFile, false);
         }},
        {Question::覆盖他人更改, [this](bool yes) { yes ? saveOverDocument() : 另存为(); }},
        {Question::是否更改,
         [this](bool yes) {
             if (yes) {
                 saveCommand();
                 arm(Timer准备退出);
             } else {
                 m_assistant.AnimateAssistant(Animation::退出);
                 emit exitReady();
             }
         }},
        {Question::新建是否更改,
         [this](bool yes) {
             if (yes) {
                 saveCommand();
                 arm(Timer准备新建);
             } else {
                 newWithoutSaving();
             }
         }},
        {Question::打开是否更改,
         [this](bool yes) {
             if (yes) {
                 saveCommand();
                 if (!m_saveAborted)
                     arm(Timer准备打开文件);
                 if (m_noDocument)
                     newDocument();
             } else {
                 openWithoutSaving();
             }
         }},
        {Question::打开指定文件是否更改,
         [this](bool yes) {
             if (yes) {
                 saveCommand();
                 if (!m_saveAborted)
                     arm(Timer准备打开指定文件);
             } else {
                 openGivenWithoutSaving();
             }
         }},
    };
    for (const auto &[key, branch] : branches)
        answers.add(key, branch);
}

void Documents::记录最近文档()
{
    m_recent.remember(m_path);
}
