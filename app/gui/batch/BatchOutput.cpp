/*
 * Drives one batch output from dialog to the finished signal. start opens the dialog, chosen turns
 * its choices into an Order and a target, and run reads the templates, opens a BatchRun beside the
 * target and starts the person loop. For PDF output, nextPage shows a page, pageLoaded has the
 * control draw it, and pageDrawn gathers each side; Word output fills one document per event-loop
 * turn instead. personFinished advances the person and binds pages as they come; complete writes,
 * places or prints, and end discards the Run and restores the view. A serial per run drops late
 * callbacks.
 */
#include "gui/batch/BatchOutput.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchProgress.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"
#include "logic/batch/BatchNames.h"
#include "logic/batch/BatchRun.h"
#include "logic/pagesetup/PrintPlan.h"
#include "logic/records/PhotoBytes.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Templates.h"
#include "logic/reports/Vocabulary.h"
#include "logic/word/WordTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How long one page may take to load in the report view.
constexpr int PageTimeout = 60000;
// The approval form's two sides among the default templates.
constexpr int FirstSide = 1;
constexpr int SecondSide = 2;

// Whether a template shows the person's photo.
bool showsPhoto(const QString &templateText)
{
    // True when the text of any photo-kind placeholder occurs in the template.
    const QList<Vocabulary::Placeholder> &placeholders = Vocabulary::placeholders();
    return std::any_of(placeholders.cbegin(), placeholders.cend(), [&](const auto &placeholder) {
        return placeholder.kind == Vocabulary::Kind::Photo &&
               templateText.contains(placeholder.text);
    });
}

} // namespace

struct BatchOutput::Run
{
    // Per-person files for FilePerPerson and WordPerPerson and one combined book otherwise; the
    // Word suffix is used only for Word output.
    explicit Run(const Order &order)
        : order(order),
          made(order.kind == BatchDialog::FilePerPerson || order.kind == BatchDialog::WordPerPerson
                   ? BatchRun::Output::Files
                   : BatchRun::Output::Book,
               order.kind == BatchDialog::WordPerPerson ? BatchNames::WordSuffix
                                                        : BatchNames::Suffix)
    {
    }

    Order order;
    // The templates' texts, in the order's order, and whether each shows
    // the photo.
    QStringList texts;
    QList<bool> photoSides;
    PdfPaper paper;
    int total = 0;
    // The report's persons, all of whom a roster shows.
    int people = 0;
    // Indexes the report's persons from 0; a roster run has only person 0.
    int person = 0;
    int side = 0;
    // Where the report stood before, to return to it.
    int shownPosition = 0;
    QString name;
    // The current person's PDF pages, one per side, cleared by personFinished.
    QList<QByteArray> sides;
    // What is made so far, its pieces beside the target.
    BatchRun made;
    // The person's stored photo cannot be read: the form is made without
    // it, as the view shows it, and the closing message names the person.
    bool photoUnreadable = false;
    // True only while a page load is awaited, so pageLoaded ignores loads that belong to no
    // request or come after the deadline.
    bool waitingForPage = false;
    QTimer pageDeadline;
    QPointer<BatchProgress> progress;
    QMetaObject::Connection loaded;
    // A Word document each: the template, read once.
    std::optional<WordTemplate> word;
    // Answers of the report view that come after the run they belong to
    // find another serial and are dropped.
    quint64 serial = 0;
};

BatchOutput::BatchOutput(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts),
      m_target({parts.dialogs, parts.speaker, parts.document, parts.ask},
               PdfExport::pdfTarget(u"批量导出PDF文件"_s, Question::批量导出PDF覆盖文件))
{
    Q_ASSERT(parts.applicationViewShown && parts.window && parts.ask);
}

BatchOutput::~BatchOutput()
{
    if (m_run && m_run->progress)
        delete m_run->progress;
}

BatchProgress *BatchOutput::progress() const
{
    return m_run ? m_run->progress.data() : nullptr;
}

void BatchOutput::start(Kind kind)
{
    // One output at a time: a running batch, an open dialog or a pending replace question ignores
    // the request.
    if (m_run || m_dialog || m_target.waiting())
        return;
    if (!m_parts.applicationViewShown()) {
        m_parts.speaker.say(u"批量输出的是报表中的人员，请先切换到数据应用视图。"_s,
                            Animation::惊叹);
        return;
    }
    // Without the report view control nothing can be drawn; the pane says why.
    if (!m_parts.reports.pane()->lumeth())
        return;
    // The template's label is preferred; without one the file's base name shows, so a path ending
    // in Form.RMJ shows Form.
    const QString current =
        Templates::labelText(m_parts.reports.recordTemplatePath())
            .value_or(QFileInfo(m_parts.reports.recordTemplatePath()).baseName());
    const QString roster =
        Templates::labelText(m_parts.reports.globalTemplatePath())
            .value_or(QFileInfo(m_parts.reports.globalTemplatePath()).baseName());
    m_dialog = new BatchDialog(kind, current, roster, m_parts.window);
    // Once the dialog is deleted, m_dialog, being a QPointer, reads null again, and start can open
    // a new dialog.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, &BatchOutput::chosen);
    if (const auto counts = m_parts.findingCounts()) {
        QPushButton *check = m_dialog->showFindings(counts->first, counts->second);
        // Opening the check rejects the dialog first, so no output starts.
        connect(check, &QPushButton::clicked, this, [this] {
            m_dialog->reject();
            m_parts.openCheck();
        });
    }
    m_dialog->open();
}

void BatchOutput::chosen()
{
    Order order;
    order.kind = m_dialog->kind();
    order.copies = m_dialog->copies();
    // A Word document is filled from the Word template: the record-table
    // choice, greyed out, stands aside.
    const int sides = order.kind == BatchDialog::WordPerPerson ? int(BatchDialog::ApprovalForm)
                                                               : m_dialog->sides();
    switch (sides) {
    case BatchDialog::CurrentTemplate:
        order.templates << m_parts.reports.recordTemplatePath();
        break;
    case BatchDialog::ApprovalForm:
        order.templates << ReportMaker::defaultTemplatePath(FirstSide)
                        << ReportMaker::defaultTemplatePath(SecondSide);
        break;
    case BatchDialog::TwoChosen:
        // Cancelling either file dialog, or getting an empty name, drops the whole order without a
        // message.
        for (const QString &title : {u"选择第一面的记录表模板"_s, u"选择第二面的记录表模板"_s}) {
            const DialogService::Result picked = m_parts.dialogs.show(
                {.title = title,
                 .filter = u"MarquellTavrin记录表模板文件(*.RMJ)|*.RMJ|所有文件(*.*)|*.*"_s,
                 .fileName = QString(),
                 .save = false});
            if (!picked.accepted || picked.fileName.isEmpty())
                return;
            order.templates << picked.fileName;
        }
        break;
    case BatchDialog::Roster:
        order.roster = true;
        break;
    }
    switch (order.kind) {
    case BatchDialog::OneFile:
        // The export target may first ask whether to replace an existing file; run follows only
        // from its write callback.
        chooseFile(order);
        return;
    case BatchDialog::FilePerPerson:
        order.target = m_parts.dialogs.chooseFolder(u"选择存放各人PDF文件的文件夹"_s);
        if (order.target.isEmpty())
            return;
        break;
    case BatchDialog::WordPerPerson:
        // Replaces the two approval-form paths set above, so the Word template is the only entry.
        order.templates = {WordTemplate::shippedPath()};
        order.target = m_parts.dialogs.chooseFolder(u"选择存放各人Word文档的文件夹"_s);
        if (order.target.isEmpty())
            return;
        break;
    case BatchDialog::PrintJob:
        // A print job needs no target; BatchRun writes the print file itself.
        break;
    }
    run(order);
}

void BatchOutput::chooseFile(const Order &order)
{
    // Both callbacks hold a copy of order, so a No to the replace question reopens the choice with
    // the same order.
    m_target.choose({.write =
                         [this, order](const QString &path) {
                             Order chosen = order;
                             chosen.target = path;
                             run(chosen);
                         },
                     .again = [this, order] { chooseFile(order); }});
}

void BatchOutput::answer(int button)
{
    m_target.answer(button);
}

void BatchOutput::run(const Order &order)
{
    if (m_run)
        return;
    // Shared by every BatchOutput and only incremented, so each run gets a serial no earlier run
    // had.
    static quint64 serials = 0;
    ReportPane &pane = *m_parts.reports.pane();
    if (!pane.hasLumeth())
        return;
    const bool word = order.kind == BatchDialog::WordPerPerson;
    const PrintPlan plan = PdfExport::planOf(pane);
    // The plan's refusal blocks PDF and print output, but Word output goes ahead without the
    // report view's drawing.
    if (const QString refused = plan.refusal(); !refused.isEmpty() && !word) {
        m_parts.speaker.say(refused, Animation::惊叹);
        emit finished(false);
        return;
    }
    // lastPosition is below 0 only for an empty report; a report with one person gives 0.
    if (m_parts.reports.lastPosition() < 0) {
        m_parts.speaker.say(u"报表中没有人员，没有可输出的内容。"_s, Animation::惊叹);
        emit finished(false);
        return;
    }
    auto run = std::make_unique<Run>(order);
    // The roster is made as one person of one side.
    if (order.roster) {
        run->texts << QString();
        run->photoSides << false;
    }
    if (word) {
        QString error;
        run->word = WordTemplate::load(order.templates.value(0), &error);
        if (!run->word) {
            m_parts.speaker.say(error + u"没有输出任何内容。"_s, Animation::惊叹);
            emit finished(false);
            return;
        }
    }
    // For Word output the list is empty, so texts stays empty and nextPage takes the Word branch
    // without indexing it.
    for (const QString &path : word ? QStringList() : order.templates) {
        const auto text = Templates::read(path);
        if (!text) {
            m_parts.speaker.say(
                u"无法读取记录表模板“%1”，没有输出任何内容。"_s.arg(QDir::toNativeSeparators(path)),
                Animation::惊叹);
            emit finished(false);
            return;
        }
        run->texts << *text;
        run->photoSides << showsPhoto(*text);
    }

    // The pieces lie beside the target, on its disk, so that putting them
    // in place is a rename and a full disk shows before anything is placed.
    QString folder = QDir::tempPath();
    // Only print output keeps the temporary folder; one PDF uses the target's folder, and
    // per-person output uses the chosen folder itself.
    if (order.kind == BatchDialog::OneFile)
        folder = QFileInfo(order.target).absolutePath();
    else if (order.kind == BatchDialog::FilePerPerson || word)
        folder = order.target;
    if (!QFileInfo(folder).isDir()) {
        m_parts.speaker.say(
            u"批量输出失败：文件夹“%1”不存在。"_s.arg(QDir::toNativeSeparators(folder)),
            Animation::惊叹);
        emit finished(false);
        return;
    }
    // Opening fails before any person is drawn, so nothing has to be discarded.
    if (QString error; !run->made.open(folder, &error)) {
        m_parts.speaker.say(u"批量输出失败：无法在文件夹“%1”中写入，没有留下任何文件。%2"_s.arg(
                                QDir::toNativeSeparators(folder), error),
                            Animation::惊叹);
        emit finished(false);
        return;
    }

    run->paper = PdfPaper::forPlan(plan);
    run->people = m_parts.reports.lastPosition() + 1;
    // people counts every person for the roster messages, while total counts the loop's steps: 1
    // for a roster, and 12 for a report whose lastPosition is 11.
    run->total = order.roster ? 1 : m_parts.reports.lastPosition() + 1;
    // The record shown now; end returns the view to it whatever the outcome.
    run->shownPosition = m_parts.sources.position();
    run->serial = ++serials;
    run->pageDeadline.setSingleShot(true);
    // A page that does not load in time fails only its person; the run goes on.
    connect(&run->pageDeadline, &QTimer::timeout, this,
            [this] { personFailed(u"报表页面在时限内没有打开。"_s); });
    // Kept so that end can disconnect it, leaving the pane's later page loads unheard.
    run->loaded = connect(&pane, &ReportPane::pageLoaded, this, &BatchOutput::pageLoaded);
    run->progress = new BatchProgress(run->total, m_parts.window);
    connect(run->progress, &BatchProgress::cancelled, this, &BatchOutput::cancel);
    run->progress->show();
    // m_run must be set before nextPage, which reads it and may end the run at once through
    // personFailed.
    m_run = std::move(run);
    nextPage();
}

void BatchOutput::nextPage()
{
    Run &run = *m_run;
    if (run.word) {
        // A person a turn of the event loop: the progress shows and its
        // cancel button answers.
        QTimer::singleShot(0, this, [this, serial = run.serial] {
            if (m_run && m_run->serial == serial)
                wordPerson();
        });
        return;
    }
    QString failure;
    if (run.order.roster) {
        run.name = m_parts.reports.rosterTitle();
        run.progress->showPerson(run.person, run.name);
        // A refusal fails the single roster step at once, and personFinished then completes the
        // run.
        if (!m_parts.reports.showWholeRoster(&failure)) {
            personFailed(failure);
            return;
        }
        run.waitingForPage = true;
        TimeScale::start(run.pageDeadline, PageTimeout);
        return;
    }
    if (!m_parts.reports.showPersonPage(run.person, run.texts.at(run.side), &failure)) {
        // Even when the page cannot be shown, the name is read on side 0 so that the failure names
        // the person.
        if (run.side == 0)
            run.name = m_parts.sources.fieldText(0).trimmed();
        personFailed(failure);
        return;
    }
    if (run.side == 0) {
        run.name = m_parts.sources.fieldText(0).trimmed();
        run.progress->showPerson(run.person, run.name);
    }
    if (run.photoSides.at(run.side)) {
        const QByteArray stored = m_parts.sources.photo();
        // Only stored bytes that yield no JPEG count as unreadable; an empty photo means no photo
        // at all.
        run.photoUnreadable = !stored.isEmpty() && PhotoBytes::asJpeg(stored).isEmpty();
    }
    run.waitingForPage = true;
    TimeScale::start(run.pageDeadline, PageTimeout);
}

void BatchOutput::pageLoaded(bool ok)
{
    // Loads while no page is awaited, including one that comes after the deadline fired, are
    // ignored.
    if (!m_run || !m_run->waitingForPage)
        return;
    m_run->waitingForPage = false;
    m_run->pageDeadline.stop();
    if (!ok) {
        personFailed(u"报表页面无法打开。"_s);
        return;
    }
    // Drawing answers later; the guard and the serial make an answer for a destroyed object or a
    // finished run do nothing.
    const QPointer<BatchOutput> self(this);
    const quint64 serial = m_run->serial;
    m_parts.reports.pane()->lumeth()->drawPdf(
        m_run->paper, [self, serial](const QByteArray &pdf, const QString &failure) {
            if (self && self->m_run && self->m_run->serial == serial)
                self->pageDrawn(pdf, failure);
        });
}

void BatchOutput::pageDrawn(const QByteArray &pdf, const QString &failure)
{
    if (!failure.isEmpty()) {
        personFailed(failure);
        return;
    }
    Run &run = *m_run;
    run.sides << pdf;
    // With two templates, side 0 moves to 1 and nextPage shows the second page; after side 1 the
    // count reaches 2 and both pages go to added.
    if (++run.side < run.texts.size()) {
        nextPage();
        return;
    }
    added(run.sides, run.photoUnreadable);
}

void BatchOutput::wordPerson()
{
    Run &run = *m_run;
    const Filling::Person person = m_parts.reports.personAt(run.person);
    run.name = m_parts.sources.fieldText(0).trimmed();
    run.progress->showPerson(run.person, run.name);
    const QByteArray stored = m_parts.sources.photo();
    const QByteArray photo = PhotoBytes::asJpeg(stored);
    QString error;
    const QByteArray document =
        run.word->fill(person, m_parts.reports.valueContext(), photo, &error);
    // An empty document means the fill failed; error then carries the reason.
    if (document.isEmpty()) {
        personFailed(error);
        return;
    }
    // The same test as for PDF sides: a stored photo that gives no JPEG marks the person as made
    // without it.
    added({document}, !stored.isEmpty() && photo.isEmpty());
}

void BatchOutput::added(const QList<QByteArray> &parts, bool withoutPhoto)
{
    Run &run = *m_run;
    QString error;
    // A person failure records that person and goes on; a run failure ends everything and leaves
    // no files.
    switch (run.made.add(run.person, run.name, parts, withoutPhoto, &error)) {
    case BatchRun::Added::Yes:
        personFinished();
        return;
    case BatchRun::Added::PersonFailed:
        personFailed(error);
        return;
    case BatchRun::Added::RunFailed:
        end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
        return;
    }
}

void BatchOutput::personFailed(const QString &why)
{
    Run &run = *m_run;
    run.waitingForPage = false;
    run.pageDeadline.stop();
    run.made.fail(run.person, run.name, why);
    personFinished();
}

void BatchOutput::personFinished()
{
    Run &run = *m_run;
    run.sides.clear();
    run.side = 0;
    run.name.clear();
    run.photoUnreadable = false;
    // Advanced before personDone, so receivers see the count done, for example 3 of 10 after the
    // third person.
    ++run.person;
    emit personDone(run.person, run.total);
    // The signal's receivers may have cancelled.
    if (!m_run)
        return;
    // The pages made go into the book while the view draws the next ones.
    if (run.person < run.total) {
        // The next person's page is requested before the current pages are bound, so the view
        // works meanwhile; for Word output this only queues a timer.
        nextPage();
        // A person whose page could not be made goes on at once, and may
        // have ended the run.
        if (!m_run)
            return;
    }
    // Runs after every person, made or failed; on failure end has already cleared m_run.
    if (!bind())
        return;
    // Only after the last person; otherwise the loop waits for the next page or timer.
    if (run.person == run.total)
        complete();
}

bool BatchOutput::bind()
{
    if (QString error; !m_run->made.bind(&error)) {
        end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
        return false;
    }
    return true;
}

void BatchOutput::complete()
{
    Run &run = *m_run;
    QStringList lines = run.made.summary();
    const QString notes = lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n');
    const QString animation = lines.isEmpty() ? Animation::鼓励 : Animation::注意;
    const int persons = run.made.persons();
    // Every person failed: nothing is written and the notes say why.
    if (persons == 0) {
        end(false, u"没有输出任何人员。"_s + notes, Animation::惊叹);
        return;
    }
    switch (run.order.kind) {
    case BatchDialog::OneFile: {
        run.progress->showFinishing(u"正在合成PDF文件..."_s);
        const QString error = run.made.writeBook(run.order.target);
        if (!error.isEmpty()) {
            end(false,
                u"批量输出失败：无法写入PDF文件“%1”，没有留下任何文件。\n%2"_s.arg(
                    QFileInfo(run.order.target).fileName(), error),
                Animation::惊叹);
            return;
        }
        const QString made = run.order.roster
                                 ? u"已把全部%1人的全局表保存为PDF文件“%2”。"_s.arg(run.people)
                                       .arg(QFileInfo(run.order.target).fileName())
                                 : u"已把%1人的%2页记录表保存为PDF文件“%3”。"_s.arg(persons)
                                       .arg(run.made.pages())
                                       .arg(QFileInfo(run.order.target).fileName());
        end(true, made + notes, animation);
        return;
    }
    case BatchDialog::FilePerPerson:
    case BatchDialog::WordPerPerson: {
        const bool word = run.order.kind == BatchDialog::WordPerPerson;
        // Some files may be placed and others not; the output counts as ok if at least one was
        // placed, and the unplaced names join the notes.
        const BatchRun::Placed placed = run.made.place(run.order.target);
        if (!placed.unplaced.isEmpty())
            lines << u"这些文件无法放入文件夹：%1（%2）"_s.arg(placed.unplaced.join(u"、"_s),
                                                               placed.why);
        end(placed.count > 0,
            (word ? u"已把%1人的干部任免审批表分别保存为Word文档，放在文件夹“%2”中。"_s
                  : u"已把%1人的记录表分别保存为PDF文件，放在文件夹“%2”中。"_s)
                    .arg(placed.count)
                    .arg(QDir::toNativeSeparators(run.order.target)) +
                (lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n')),
            placed.unplaced.isEmpty() ? animation : Animation::注意);
        return;
    }
    case BatchDialog::PrintJob: {
        run.progress->showFinishing(u"正在交给打印机..."_s);
        QString error;
        const QString file = run.made.writePrintFile(&error);
        if (file.isEmpty()) {
            end(false, u"批量打印失败，没有交给打印机：%1"_s.arg(error), Animation::惊叹);
            return;
        }
        const QPointer<BatchOutput> self(this);
        const quint64 serial = run.serial;
        // The pieces stay until the print program has handed the file on.
        m_parts.reports.pane()->lumeth()->printPdf(
            file, run.order.copies, [self, serial](const QString &failure) {
                if (self && self->m_run && self->m_run->serial == serial)
                    self->printed(failure);
            });
        return;
    }
    }
}

void BatchOutput::printed(const QString &failure)
{
    Run &run = *m_run;
    const QStringList lines = run.made.summary();
    const QString notes = lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n');
    if (!failure.isEmpty()) {
        end(false, u"批量打印失败：%1"_s.arg(failure) + notes, Animation::惊叹);
        return;
    }
    // The roster message counts all people of the report, not the one step made.
    const QString made =
        run.order.roster
            ? u"已把全部%1人的全局表作为一个打印任务（%2份）交给默认打印机。"_s.arg(run.people)
                  .arg(run.order.copies)
            : u"已把%1人的%2页记录表作为一个打印任务（%3份）交给默认打印机。"_s
                  .arg(run.made.persons())
                  .arg(run.made.pages())
                  .arg(run.order.copies);
    end(true, made + notes, lines.isEmpty() ? Animation::鼓励 : Animation::注意);
}

void BatchOutput::cancel()
{
    if (!m_run)
        return;
    end(false, u"批量输出已取消，没有留下任何文件。"_s, Animation::注意);
}

void BatchOutput::end(bool ok, const QString &text, const QString &animation)
{
    // m_run is cleared first, so running() is false and callbacks that check m_run stop before
    // anything below runs.
    std::unique_ptr<Run> run = std::move(m_run);
    disconnect(run->loaded);
    // Deferred, because end can be reached from the progress window's own cancelled signal.
    if (run->progress)
        run->progress->deleteLater();
    const int shown = run->shownPosition;
    // The pieces go with the run.
    run.reset();
    // The view shows again the report it showed before.
    m_parts.reports.showFrom(shown);
    // Spoken after the view is restored; receivers of finished find no run in place and may start
    // another.
    m_parts.speaker.say(text, animation);
    emit finished(ok);
}
