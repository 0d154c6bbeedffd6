/*
 * Runs the main window's start-up, its clock and its shutdown. load writes first-run settings,
 * builds menus and starts three timers. The one-shot start timer then runs deferredInitialisation,
 * which rescues a left-over working copy or opens the command-line file or a new document. The
 * repeating clock refreshes the balloon, the document and clock labels and the paste state. It
 * also emits countersTick each time. A close request either asks about unsaved changes or starts
 * the five-second end timer, whose orderlyShutdown allows the exit and closes the window.
 */
#include "gui/window/Lifecycle.h"

#include "gui/assistant/Assistant.h"
#include "gui/commands/AppMenus.h"
#include "gui/commands/Commands.h"
#include "gui/documents/Documents.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"
#include "logic/base/TimeScale.h"
#include "logic/exchange/Lrmx.h"
#include "logic/pagesetup/PageShift.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/WorkingCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMimeData>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {
// Stored under "初始化" as the last first-run setting; load compares against it to tell whether
// first-run values were ever written.
const QString Done = u"完成"_s;
const QString RescuedText = u"挽救的文档，建议立即保存。"_s;
const QString RescuedMessage = u"我检测到您（或您的计算机程序）对本软件进行了非法关闭，为安全起见，"
                               u"现在打开了已经挽救的文档，请立即进行保存。"_s;
const QString RescueKeptMessage =
    u"我检测到您（或您的计算机程序）对本软件进行了非法关闭，但是挽救的文档无法写入“未命名.tvx”。"
    u"挽救的内容仍然保留在工作副本中，现在已经打开，请立即用“另存为”把它保存到其它位置。"_s;
} // namespace

Lifecycle::Lifecycle(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    // Every function hook is called without a check later, so each must be set.
    Q_ASSERT(parts.setStatus && parts.loadCurrentRecord && parts.editViewShown &&
             parts.closeWindow && parts.splash && parts.waiting);
    m_startTimer.setObjectName(u"Timer初始化"_s);
    m_startTimer.setSingleShot(true);
    // Fired once; starting() reports true until it has fired.
    TimeScale::setInterval(m_startTimer, 50);
    connect(&m_startTimer, &QTimer::timeout, this, &Lifecycle::deferredInitialisation);

    m_clockTimer.setObjectName(u"Timer时钟"_s);
    TimeScale::setInterval(m_clockTimer, 50);
    connect(&m_clockTimer, &QTimer::timeout, this, &Lifecycle::clockTick);

    m_endTimer.setObjectName(u"TimerEND"_s);
    m_endTimer.setSingleShot(true);
    // Single-shot, so closing() stays true for the whole wait until orderlyShutdown.
    TimeScale::setInterval(m_endTimer, 5000);
    connect(&m_endTimer, &QTimer::timeout, this, &Lifecycle::orderlyShutdown);

    // The clock stops as soon as the exit animation has played, before the end timer runs out.
    connect(&m_parts.assistant, &Assistant::exitAnimationPlayed, &m_clockTimer, &QTimer::stop);
}

QString Lifecycle::pathFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    QString path = arguments.at(1);
    // Quotes are stripped only when both ends have one: "\"C:\a.tvx\"" gives C:\a.tvx; a lone "\""
    // is returned as it is.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    return path;
}

QList<std::pair<QString, QString>> Lifecycle::firstRunSettings()
{
    // "初始化" comes last, so a run interrupted mid-write is seen as a first run again next time.
    return {{u"文件1"_s, u"[空]"_s},
            {u"文件2"_s, u"[空]"_s},
            {u"文件3"_s, u"[空]"_s},
            {u"文件4"_s, u"[空]"_s},
            // The desktop's own word processor, spreadsheet and web editor.
            {u"Word"_s, u"/usr/bin/lowriter"_s},
            {u"Excel"_s, u"/usr/bin/localc"_s},
            {u"FrontPage"_s, u"/usr/bin/bluefish"_s},
            {PageShift::RightKey, u"0"_s},
            {PageShift::DownKey, u"0"_s},
            {u"初始化"_s, Done}};
}

bool Lifecycle::idle() const
{
    const QWidget *splash = m_parts.splash();
    // Each check returns false at once; the first that holds decides.
    if (starting() || (splash && splash->isVisible()) || closing())
        return false;
    const Assistant &assistant = m_parts.assistant;
    if (assistant.answersShown() || !assistant.pendingQuestion().isEmpty() || m_parts.waiting())
        return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    return !m_parts.documents.saving().savePending();
}

void Lifecycle::load(const QString &commandLinePath)
{
    m_commandLinePath = commandLinePath;
    // Half copies a killed run left behind; the folder is this program's
    // alone now.
    DocumentFiles::sweepHalfCopies(AppDir::path());
    // Until orderlyShutdown sets it, closeEvent refuses the close and routes it through
    // closeRequested.
    m_exitAllowed = false;

    if (Settings::read(u"初始化"_s) != Done)
        Settings::write(firstRunSettings());
    // Emitted after the settings are certain to exist, so listeners read first-run values at
    // least.
    emit settingsReady();
    m_parts.documents.recent().showLabels();
    m_parts.menus.pBuildMenus(AppDir::file(u"images"_s));
    m_parts.assistant.playStartAnimation();

    m_parts.assistant.startHelpTimer();
    m_clockTimer.start();
    // The clock starts first, so its ticks run during the 50 interval before the deferred stage.
    m_startTimer.start();
}

void Lifecycle::deferredInitialisation()
{
    Documents *documents = &m_parts.documents;
    m_parts.commands.reduceAfterStartup();
    m_parts.loadCurrentRecord();
    // Loading the first record may mark the document changed; this clears that before the splash
    // goes.
    documents->markUnmodified();
    m_parts.setStatus(u"就绪。"_s);
    if (QWidget *splash = m_parts.splash())
        splash->close();

    // A left-over working copy takes precedence over any command-line path, which is then ignored.
    if (WorkingCopy::leftOver()) {
        rescue();
        return;
    }
    if (Lrmx::isExchangeFile(m_commandLinePath)) {
        // An exchange file is read into a new document, left modified.
        documents->newDocument();
        // Cleared before the open, so only the imported persons leave the new document modified.
        documents->markUnmodified();
        documents->openFile(m_commandLinePath);
        return;
    }
    if (!m_commandLinePath.isEmpty()) {
        documents->openFile(m_commandLinePath);
        // A failed open leaves no document, and a new one takes its place.
        if (documents->noDocument())
            documents->newDocument();
    } else {
        documents->newDocument();
    }
    documents->markUnmodified();
}

void Lifecycle::rescue()
{
    if (m_parts.documents.rescue())
        m_parts.assistant.say(RescuedMessage, Animation::注意);
    else
        m_parts.assistant.say(RescueKeptMessage, Animation::惊叹);
    // Marked modified in both outcomes, so a close asks about saving the rescued content.
    m_parts.documents.markModified();
    m_parts.documentLabel->setText(RescuedText);
}

void Lifecycle::clockTick()
{
    const Documents *documents = &m_parts.documents;
    Assistant *assistant = &m_parts.assistant;
    // The welcome text returns whenever the balloon has been emptied.
    if (assistant->balloonText().isEmpty())
        assistant->setBalloonText(Assistant::WelcomeText);
    // A per-tick chance of about 0.3 percent for the idle animation.
    if (100.0f * float(QRandomGenerator::global()->generateDouble()) > 99.7f)
        assistant->AnimateAssistant(Animation::无聊);

    emit countersTick();

    LiveLabel *documentField = m_parts.documentLabel;
    if (DocumentFiles::samePath(documents->path(), Documents::unnamedPath())) {
        // While the path is the unnamed document, the rescue text is kept instead of the usual
        // new-document text.
        if (documentField->text() != RescuedText)
            documentField->setText(u"新建的未命名文档"_s);
    } else if (documentField->text() != documents->path()) {
        documentField->setText(documents->path());
    }
    const QString now = QDateTime::currentDateTime().toString(u"yyyy年M月d日 hh:mm:ss"_s);
    if (m_parts.clockLabel->text() != now)
        m_parts.clockLabel->setText(now);
    // Checked after the path texts, so it overrides them when no document is open.
    if (documents->noDocument())
        documentField->setText(u"没有打开文档。"_s);

    // Paste is only tracked while the data-edit view is shown.
    if (m_parts.editViewShown()) {
        const QMimeData *clip = QApplication::clipboard()->mimeData();
        m_parts.commands.setPasteAvailable(clip && clip->hasText());
    }
}

void Lifecycle::closeRequested()
{
    // Records are stored first, so modified() also counts edits still in the form.
    m_parts.documents.saving().storeAllRecords();
    Assistant *assistant = &m_parts.assistant;
    if (m_parts.documents.modified()) {
        assistant->ask(Question::是否更改, m_parts.documents.changesQuestion());
        return;
    }
    m_exitAllowed = false;
    assistant->AnimateAssistant(Animation::退出);
    assistant->setBalloonText(u"下次再见!"_s);
    assistant->startHelpTimer();
    // The goodbye starts the five-second wait; the answer to the changes question continues
    // elsewhere.
    startShutdown();
}

void Lifecycle::startShutdown()
{
    m_endTimer.start();
    emit shutdownStarted();
}

void Lifecycle::orderlyShutdown()
{
    Documents *documents = &m_parts.documents;
    // The recent list is written before the working copy is cleared and the lock released.
    documents->rememberRecent();
    m_clockTimer.stop();
    // Skipped on error: what cannot be deleted now is found, and rescued,
    // at the next start.
    documents->workingCopy().clear();
    documents->releaseLock();
    // Set before closeWindow, so the closeEvent this causes is accepted.
    m_exitAllowed = true;
    m_parts.closeWindow();
    if (QWidget *splash = m_parts.splash())
        splash->close();
}
