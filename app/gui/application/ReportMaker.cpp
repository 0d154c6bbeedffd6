/*
 * Makes the report pages of the data-application view. A page is either a record table for the
 * current person from an .rmj template, or a roster page of a global .rmq template split into
 * parts. Filling builds the page, which is written to 报表.htm in the application folder and
 * reloaded into the pane's view. The templates in force are kept as paths and texts, and a failed
 * read leaves the last good text. Navigation moves every data source together; the scroller, the
 * step buttons and the counter label follow the position and the m_lastPosition set by
 * buttonsAfterBinding. m_otherPage holds how to redraw a page that is not a report, so a cut-off
 * change redraws that page instead.
 */
#include "gui/application/ReportMaker.h"

#include "gui/application/ReportPane.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/Names.h"
#include "logic/base/TextRules.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"
#include "logic/reports/PersonWalks.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Command按钮 indexes of the report control bar.
enum PaneButton {
    BrowseRecordTemplate = 0,
    RecordTemplateMenu = 1,
    BrowseGlobalTemplate = 2,
    GlobalTemplateMenu = 3,
    FirstPage = 4,
    NextPage = 5,
};

struct DefaultTemplate
{
    const char16_t *file;
    bool global;
};
// Default templates 1 to 5, relative to the application folder.
const DefaultTemplate Defaults[5] = {
    {u"记录表模板/干部任免审批表（上）.rmj", false},
    {u"记录表模板/干部任免审批表（下）.rmj", false},
    {u"记录表模板/干部基本档案表.rmj", false},
    {u"全局表模板/基本档案全局表.rmq", true},
    {u"全局表模板/领导干部花名册.rmq", true},
};
// The startup choices are default 1, a record template, and default 5, a global one; both index
// Defaults one-based.
constexpr int StartupRecordTemplate = 1;
constexpr int StartupGlobalTemplate = 5;

} // namespace

const QString ReportMaker::TemplateMissingMessage =
    u"错误，未找到指定的模板文件！您指定的文件可能已经被删除或移动。请试着使用其他模板，"
    u"必要时请修复或重新安装本软件。"_s;

QString ReportMaker::pagePath()
{
    return AppDir::file(u"报表.htm"_s);
}

ReportMaker::ReportMaker(const Surroundings &around, QObject *parent)
    : QObject(parent), m_around(around), m_photos(AppDir::path())
{
    Q_ASSERT(around.view && around.animate && around.datePattern);
    auto *layout = new QVBoxLayout(around.view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new ReportPane(pagePath(), around.view);
    layout->addWidget(m_pane);

    PaneCommands &commands = around.paneCommands;
    commands.add(BrowseRecordTemplate, m_pane->paneButtons[BrowseRecordTemplate],
                 [this] { browseRecordTemplate(); });
    commands.add(BrowseGlobalTemplate, m_pane->paneButtons[BrowseGlobalTemplate],
                 [this] { browseGlobalTemplate(); });
    // The pop-ups open where the pointer was when the click began.
    commands.add(RecordTemplateMenu, m_pane->paneButtons[RecordTemplateMenu], [this] {
        PopupMenu &menu = m_around.recordTemplateMenu;
        menu.popUp(menu.indexOfKey(u"key记录表模板"_s), QCursor::pos());
    });
    commands.add(GlobalTemplateMenu, m_pane->paneButtons[GlobalTemplateMenu], [this] {
        PopupMenu &menu = m_around.globalTemplateMenu;
        menu.popUp(menu.indexOfKey(u"key全局表模板"_s), QCursor::pos());
    });
    // First page rewinds every source before building, so the roster starts at person 0; Next page
    // builds from wherever the last page left the sources.
    commands.add(FirstPage, m_pane->paneButtons[FirstPage], [this] {
        moveFirst();
        MakeGlobalTable();
    });
    commands.add(NextPage, m_pane->paneButtons[NextPage], [this] { MakeGlobalTable(); });

    // Index 0 is the record-table tab and step back, index 1 the roster tab and step forward.
    for (int k = 0; k < 2; ++k) {
        connect(m_pane->barTabs[k], &FlatButton::Click, this, [this, k] { switchTab(k); });
        connect(m_pane->stepButtons[k], &FlatButton::Click, this, [this, k] {
            m_pane->stepButtons[k]->setFocus();
            step(k);
        });
    }
    // Every change of a box, also one from the keyboard or a screen reader's
    // toggle, not only a mouse click.
    for (QCheckBox *box : m_pane->appendChecks)
        connect(box, &QCheckBox::toggled, this, &ReportMaker::appendClicked);
    // Editing commits on Enter, on leaving the box and on a date picked from
    // the calendar, not at every typed digit.
    connect(m_pane->cutOffBox, &QDateEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus merely leaves the box; an unchanged date redraws
        // nothing.
        if (m_pane->cutOffBox->date() == m_shownCutOff)
            return;
        // A page shown through showOtherPage is redrawn by its own callback rather than as a
        // report.
        if (m_otherPage)
            m_otherPage();
        else
            generateShown();
    });
    connect(m_pane->personScroll, &ScrollBar::Change, this, &ReportMaker::scrollerChanged);
    connect(m_pane->titleBox, &QLineEdit::editingFinished, this, [this] {
        // Only the roster uses the title, so edits on the record tab redraw nothing; clearing the
        // modified flag stops a second focus loss from redrawing again.
        if (!recordPaneShown() && m_pane->titleBox->isModified()) {
            m_pane->titleBox->setModified(false);
            generateShown();
        }
    });
}

const QString ReportMaker::ResumeRunsOnMessage =
    u"这位干部的简历较长，用最小的字号也排不下第一面，已续排到下一页。"_s;

QDate ReportMaker::cutOff() const
{
    return m_pane->cutOffBox->date();
}

bool ReportMaker::recordPaneShown() const
{
    return !m_pane->tabPanes[0]->isHidden();
}

void ReportMaker::showRecordLabel()
{
    if (const auto label = Templates::labelText(m_recordPath))
        m_pane->recordTemplateLabel->setText(*label);
}

void ReportMaker::showGlobalLabel()
{
    if (const auto label = Templates::labelText(m_globalPath))
        m_pane->globalTemplateLabel->setText(*label);
}

// m_globalText is replaced as soon as the file reads, m_globalParts only when it also splits; the
// result is false if either step fails.
bool ReportMaker::readGlobal(const QString &path)
{
    const auto text = Templates::read(path);
    if (!text)
        return false;
    m_globalText = *text;
    const auto parts = Templates::splitGlobal(m_globalText);
    if (!parts)
        return false;
    m_globalParts = *parts;
    return true;
}

// Failures pass silently here: the texts and labels keep whatever they held.
void ReportMaker::loadStartupTemplates()
{
    m_recordPath = AppDir::file(QString::fromUtf16(Defaults[StartupRecordTemplate - 1].file));
    if (const auto text = Templates::read(m_recordPath))
        m_recordText = *text;
    showRecordLabel();
    m_globalPath = AppDir::file(QString::fromUtf16(Defaults[StartupGlobalTemplate - 1].file));
    readGlobal(m_globalPath);
    showGlobalLabel();
}

void ReportMaker::loadDefault(int n)
{
    if (n < 1 || n > 5)
        return;
    const DefaultTemplate &chosen = Defaults[n - 1];
    // Switching the tab regenerates the page with the old template before the new one is read
    // below.
    switchTab(chosen.global ? 1 : 0);
    const QString path = AppDir::file(QString::fromUtf16(chosen.file));
    if (!chosen.global) {
        m_recordPath = path;
        const auto text = Templates::read(path);
        if (!text) {
            m_around.speaker.say(TemplateMissingMessage, Animation::惊叹);
            return;
        }
        m_recordText = *text;
        MakeRecordTable();
        showRecordLabel();
        return;
    }
    m_globalPath = path;
    if (!readGlobal(path)) {
        m_around.speaker.say(TemplateMissingMessage, Animation::惊叹);
        return;
    }
    showGlobalLabel();
    // A newly chosen global template starts at the first person.
    moveFirst();
    MakeGlobalTable();
}

void ReportMaker::browseRecordTemplate()
{
    DialogService::Request request;
    request.title = u"打开一个MarquellTavrin记录表模板"_s;
    request.filter = u"MarquellTavrin记录表模板文件(*.RMJ)|*.RMJ|所有文件(*.*)|*.*"_s;
    m_around.dialogs.setInitialDirectory(AppDir::file(u"记录表模板"_s));
    m_recordPath = m_around.dialogs.show(request).fileName;
    showRecordLabel();
    // A cancelled dialog or an unreadable file keeps the template in force.
    if (const auto text = Templates::read(m_recordPath))
        m_recordText = *text;
    MakeRecordTable();
}

void ReportMaker::browseGlobalTemplate()
{
    DialogService::Request request;
    request.title = u"打开一个MarquellTavrin全局表模板"_s;
    request.filter = u"MarquellTavrin全局表模板文件(*.RMQ)|*.RMQ|所有文件(*.*)|*.*"_s;
    m_around.dialogs.setInitialDirectory(AppDir::file(u"全局表模板"_s));
    m_globalPath = m_around.dialogs.show(request).fileName;
    showGlobalLabel();
    // Unlike the record case, the roster is rebuilt from the first person even when the read
    // failed, using the parts still held.
    readGlobal(m_globalPath);
    moveFirst();
    MakeGlobalTable();
}

Filling::Context ReportMaker::context()
{
    Filling::Context context;
    context.datePattern = m_around.datePattern();
    context.cutOff = cutOff();
    // Remembering the cut-off used lets the date box skip a redraw when the date has not changed.
    m_shownCutOff = context.cutOff;
    const QSize view = m_pane->lumethSize();
    // The view's pixel size becomes centimetres through twips: pixels times Twips::PerPixel,
    // divided by twips per centimetre.
    context.pageCm = QSizeF(view.width(), view.height()) * Twips::PerPixel / PageSize::TwipsPerCm;
    // Filling calls this when a resume overflows the first page; MakeRecordTable reads the flag
    // afterwards.
    context.resumeRunsOn = [this] { m_resumeRanOn = true; };
    context.progress = [this](int twips) { m_around.paneCommands.setProgress(twips); };
    // The photo comes from the data sources' current person, so the sources must stand on that
    // person when this runs.
    context.writePhoto = [this](int position) {
        return m_photos.write(position, m_around.sources.photo());
    };
    context.title = rosterTitle();
    return context;
}

Filling::AppendChoice ReportMaker::appendChoice() const
{
    Filling::AppendChoice choice{};
    // Each custom field's append box gives one flag, in the order of appendChecks.
    for (int k = 0; k < Vocabulary::CustomFieldCount; ++k)
        choice[k] = m_pane->appendChecks[k]->isChecked();
    return choice;
}

Filling::Person ReportMaker::currentPerson() const
{
    return PersonWalks::SourceWalk(m_around.sources, m_lastPosition).current();
}

Filling::Person ReportMaker::personAt(int position)
{
    // Each person source is rewound and moved forward by position rows, so all of them stand on
    // the same person whatever row each was on before.
    for (DataSource *source : m_around.sources.personSources()) {
        source->Recordset().moveFirst();
        source->Recordset().move(position);
    }
    return currentPerson();
}

Filling::Context ReportMaker::valueContext() const
{
    Filling::Context context;
    context.datePattern = m_around.datePattern();
    context.cutOff = cutOff();
    return context;
}

void ReportMaker::moveFirst()
{
    m_around.sources.moveAll([](RecordSet &set) { set.moveFirst(); });
}

void ReportMaker::writeAndShow(const QString &page, bool linksFollowed)
{
    // Clearing m_otherPage first makes any report page end the redraw callback; showOtherPage sets
    // it again after this returns.
    m_otherPage = nullptr;
    // A page that cannot be written leaves the view on the previous one,
    // which may still need its photos.
    const bool written = Templates::writePage(pagePath(), page);
    if (written)
        m_photos.endPage();
    else
        m_around.speaker.say(
            u"错误，报表页面无法写入！请检查磁盘是否已满。显示的仍是原来的报表。"_s,
            Animation::惊叹);
    // The view may not exist yet; the link setting changes only with a newly written page, but the
    // view reloads either way.
    if (ReportView *view = m_pane->lumeth()) {
        if (written)
            view->setLinksFollowed(linksFollowed);
        view->reload();
    }
}

void ReportMaker::showLinkedPage(const QString &page)
{
    m_photos.beginPage();
    writeAndShow(page, true);
}

void ReportMaker::showOtherPage(const QString &page, const std::function<void()> &showAgain)
{
    // The cut-off is recorded so that an unchanged date box does not call showAgain.
    m_shownCutOff = cutOff();
    m_photos.beginPage();
    writeAndShow(page, true);
    m_otherPage = showAgain;
}

void ReportMaker::showOrRefuse(const std::optional<QString> &page)
{
    // A page too large to make leaves the view on the previous one.
    if (!page) {
        m_around.speaker.say(Filling::pageTooLargeMessage(), Animation::惊叹);
        return;
    }
    writeAndShow(*page);
}

void ReportMaker::MakeRecordTable()
{
    m_around.animate(Animation::变换);
    m_around.paneCommands.showProgress(u"正在生成表格..."_s);
    m_photos.beginPage();
    // The flag is reset before filling, so only this page's overflow can raise the notice.
    m_resumeRanOn = false;
    const auto page =
        Filling::recordTable(m_recordText, currentPerson(), appendChoice(), context());
    m_around.paneCommands.finishProgress();
    showOrRefuse(page);
    // The overflow notice follows only a page that was actually shown.
    if (page && m_resumeRanOn)
        m_around.speaker.say(ResumeRunsOnMessage, Animation::注意);
}

bool ReportMaker::showPersonPage(int position, const QString &templateText, QString *failure)
{
    const Filling::Person person = personAt(position);
    m_photos.beginPage();
    // The quiet context drops progress updates but still records the cut-off and writes photos.
    Filling::Context quiet = context();
    quiet.progress = [](int) {};
    const auto page = Filling::recordTable(templateText, person, appendChoice(), quiet);
    // Unlike showOrRefuse, failures go back to the caller through failure rather than the balloon.
    if (!page) {
        *failure = Filling::pageTooLargeMessage();
        return false;
    }
    if (!Templates::writePage(pagePath(), *page)) {
        *failure = u"报表页面无法写入。"_s;
        return false;
    }
    m_photos.endPage();
    // Person pages are shown with links not followed, and any redraw callback is dropped.
    m_pane->lumeth()->setLinksFollowed(false);
    m_otherPage = nullptr;
    m_pane->lumeth()->reload();
    return true;
}

QString ReportMaker::defaultTemplatePath(int n)
{
    return n >= 1 && n <= 5 ? AppDir::file(QString::fromUtf16(Defaults[n - 1].file)) : QString();
}

QString ReportMaker::rosterTitle() const
{
    // The title is the typed text if any, else the document name, else the global template's
    // label, else empty.
    if (const QString typed = m_pane->titleBox->text().trimmed(); !typed.isEmpty())
        return typed;
    if (const QString name = m_around.documentName(); !name.isEmpty())
        return name;
    return Templates::labelText(m_globalPath).value_or(QString());
}

Filling::Context ReportMaker::exportContext() const
{
    Filling::Context context;
    context.datePattern = m_around.datePattern();
    context.cutOff = cutOff();
    context.title = rosterTitle();
    return context;
}

void ReportMaker::forEachPerson(const std::function<void(const Filling::Person &)> &visit)
{
    // The scan reads the temporary copy's file; visit runs m_lastPosition + 1 times, so never when
    // it is -1.
    PersonWalks::ScanWalk walk(m_around.sources, m_lastPosition, WorkingCopy::temporaryPath());
    walk.moveFirst();
    for (int position = 0; position <= m_lastPosition; ++position, walk.moveNext())
        visit(walk.current());
}

void ReportMaker::MakeGlobalTable()
{
    m_around.animate(Animation::变换);
    m_around.paneCommands.showProgress(u"正在生成表格..."_s);
    // The page start is remembered so showPageAgain can rebuild this same page; a position of -1
    // becomes 0.
    m_pageStart = std::max(0, m_around.sources.position());
    const auto page = globalPage(Filling::pageSize(m_pane->perPageBox->text()));
    m_around.paneCommands.finishProgress();
    showOrRefuse(page);
}

bool ReportMaker::showWholeRoster(QString *failure)
{
    // The current position is saved before rewinding so showPageAgain can return to the record on
    // show.
    m_shownPosition = std::max(0, m_around.sources.position());
    moveFirst();
    const auto page = globalPage(Filling::WholeRoster);
    if (!page) {
        *failure = Filling::pageTooLargeMessage();
        return false;
    }
    if (!Templates::writePage(pagePath(), *page)) {
        *failure = u"报表页面无法写入。"_s;
        return false;
    }
    m_photos.endPage();
    m_pane->lumeth()->reload();
    return true;
}

void ReportMaker::showPageAgain()
{
    // The record tab goes back to the position saved by showWholeRoster, the roster to the start
    // of its last page, and the matching report is rebuilt.
    if (recordPaneShown()) {
        m_around.sources.goTo(m_shownPosition);
        MakeRecordTable();
        return;
    }
    m_around.sources.goTo(m_pageStart);
    MakeGlobalTable();
}

std::optional<QString> ReportMaker::globalPage(int size)
{
    m_photos.beginPage();
    std::optional<QString> page;
    // Photos are read through the data sources, so a page with photos walks them.
    if (m_globalParts.row.contains(u"[照片]"_s) || m_globalParts.head.contains(u"[照片]"_s)) {
        PersonWalks::SourceWalk walk(m_around.sources, m_lastPosition);
        page = Filling::globalTable(m_globalParts, walk, size, appendChoice(), context());
    } else {
        PersonWalks::ScanWalk walk(m_around.sources, m_lastPosition, WorkingCopy::temporaryPath());
        // A "[照片]" typed into a value finds no photo to write: the data
        // sources stand on another person.
        Filling::Context scanned = context();
        scanned.writePhoto = [](int) { return QString(); };
        page = Filling::globalTable(m_globalParts, walk, size, appendChoice(), scanned);
        walk.settle();
    }
    return page;
}

void ReportMaker::generateShown()
{
    if (recordPaneShown()) {
        MakeRecordTable();
    } else {
        // A roster redrawn this way always restarts at the first person.
        moveFirst();
        MakeGlobalTable();
    }
}

void ReportMaker::switchTab(int k)
{
    for (int i = 0; i < 2; ++i) {
        // Only tab k's pane is visible, and only its button wears the shown colours.
        m_pane->tabPanes[i]->setVisible(i == k);
        m_pane->barTabs[i]->setFaceColours(i == k ? FlatButton::shownFace()
                                                  : FlatButton::hiddenFace());
    }
    if (ReportView *view = m_pane->lumeth())
        view->setOrientation(m_pane->orientationCode());
    // The record table reports the person the roster's pages stopped at.
    if (k == 0)
        followScroller();
    generateShown();
}

void ReportMaker::appendClicked()
{
    generateShown();
}

void ReportMaker::setStepButtons()
{
    const int position = m_around.sources.position();
    const int last = m_lastPosition;
    // Back is off at the first person, forward at the last.
    m_pane->stepButtons[0]->setEnabled(position != 0);
    m_pane->stepButtons[1]->setEnabled(position != last);
}

void ReportMaker::followScroller()
{
    // The guard raises m_scrollerUpdating while setValue runs, so scrollerChanged ignores the
    // change this causes.
    const RaisedFlag updating(m_scrollerUpdating);
    const int position = m_around.sources.position();
    const int last = m_lastPosition;
    if (last >= 0) {
        // The bar runs to 99 by person number: person 3 of 10 gives integerPart(99*3/10) = 29, and
        // a single person puts it at 99.
        m_pane->personScroll->setValue(
            int(TextRules::integerPart(99.0 * (position + 1) / (last + 1))));
    }
    setStepButtons();
}

void ReportMaker::step(int k)
{
    // A k of 1 moves every source forward one row; any other k moves back one.
    m_around.sources.moveAll([k](RecordSet &set) { set.move(k == 1 ? 1 : -1); });
    followScroller();
    MakeRecordTable();
}

void ReportMaker::showFrom(int position)
{
    // The position is clamped to 0 through last: 15 with last 9 becomes 9, and with no persons
    // (last -1) it becomes 0.
    const int target = std::clamp(position, 0, std::max(0, m_lastPosition));
    m_around.sources.goTo(target);
    followScroller();
    generateShown();
}

void ReportMaker::scrollerChanged(int value)
{
    if (m_scrollerUpdating)
        return;
    const int last = m_lastPosition;
    // Scroller value to position: 50 with last 9 gives integerPart(450/100) = 4, the fifth person.
    const int target = int(TextRules::integerPart(double(value) * last / 100));
    // A value that maps onto the current person redraws nothing.
    if (m_around.sources.position() == target)
        return;
    m_around.sources.goTo(target);
    setStepButtons();
    MakeRecordTable();
}

void ReportMaker::buttonsAfterBinding(int lastPosition)
{
    // Back starts disabled; forward is enabled only when there is more than one person, that is,
    // when the last position is above 0.
    m_lastPosition = lastPosition;
    m_pane->stepButtons[0]->setEnabled(false);
    m_pane->stepButtons[1]->setEnabled(m_lastPosition > 0);
}

void ReportMaker::clockTick()
{
    const int position = m_around.sources.position();
    // Shows the one-based position over the count in numberText's form: position 4 with last 9
    // gives 5 over 10.
    const QString text =
        TextRules::numberText(position + 1) + u'/' + TextRules::numberText(m_lastPosition + 1);
    // The label is set only when its text changes, so ticks that change nothing leave it alone.
    if (m_pane->positionLabel->text() != text)
        m_pane->positionLabel->setText(text);
}
