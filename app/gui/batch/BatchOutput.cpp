#include "gui/batch/BatchOutput.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/batch/BatchProgress.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TimeScale.h"
#include "logic/base/WholeFile.h"
#include "logic/batch/BatchNames.h"
#include "logic/batch/PdfBook.h"
#include "logic/pagesetup/PrintPlan.h"
#include "logic/records/PhotoBytes.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/Templates.h"
#include "logic/reports/Vocabulary.h"
#include "logic/word/WordTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How long one page may take to load in the report view.
constexpr int PageTimeout = 60000;
// The approval form's two sides among the default templates.
constexpr int FirstSide = 1;
constexpr int SecondSide = 2;
// The pieces' folder beside the target: hidden, and gone with the run.
const QString PiecesPattern = u".批量输出-XXXXXX"_s;
// Names tried for a person's file when each in turn is taken meanwhile.
constexpr int PlaceTries = 100;
const QString PrintFileName = u"批量打印.pdf"_s;
const QString PdfFilter = u"PDF文件(*.pdf)|*.pdf"_s;

// A page kept beside the target while the book is made: it takes the room
// on the disk that the book will need, so a full disk shows while the pages
// are made rather than after. Removed with the run, so it is not flushed to
// the disk on its own.
bool writePiece(const QString &path, const QByteArray &pdf, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush())
        return true;
    // The file system's own words for a full disk are easily missed.
    *error = file.error() == QFileDevice::ResourceError ? WholeFile::failure(ENOSPC)
                                                        : file.errorString();
    file.close();
    file.remove();
    return false;
}

// Whether a template shows the person's photo.
bool showsPhoto(const QString &templateText)
{
    const QList<Vocabulary::Placeholder> &placeholders = Vocabulary::placeholders();
    return std::any_of(placeholders.cbegin(), placeholders.cend(), [&](const auto &placeholder) {
        return placeholder.kind == Vocabulary::Kind::Photo &&
               templateText.contains(placeholder.text);
    });
}

} // namespace

struct BatchOutput::Run
{
    Order order;
    // The templates' texts, in the order's order, and whether each shows
    // the photo.
    QStringList texts;
    QList<bool> photoSides;
    PdfPaper paper;
    int total = 0;
    // The report's persons, all of whom a roster shows.
    int people = 0;
    int person = 0;
    int side = 0;
    // Where the report stood before, to return to it.
    int shownPosition = 0;
    QString name;
    QList<QByteArray> sides;
    std::unique_ptr<QTemporaryDir> pieces;
    // A PDF each: the persons' files, to be put in place at the end.
    struct Made
    {
        QString file;
        QString name;
    };
    QList<Made> made;
    // One PDF or a print job: the book, and the pages made but not yet
    // added to it.
    PdfBook::Book book;
    QList<QPair<QByteArray, QString>> unbound;
    int persons = 0;
    int pages = 0;
    QStringList failures;
    // The person's stored photo cannot be read: the form is made without
    // it, as the view shows it, and the closing message names the person.
    bool photoUnreadable = false;
    QStringList withoutPhoto;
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

BatchOutput::BatchOutput(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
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
    if (m_run || m_dialog || m_waiting)
        return;
    if (!m_parts.applicationViewShown()) {
        m_parts.speaker.say(u"批量输出的是报表中的人员，请先切换到数据应用视图。"_s,
                            Animation::惊叹);
        return;
    }
    // Without the report view control nothing can be drawn; the pane says why.
    if (!m_parts.reports.pane()->lumeth())
        return;
    const QString current =
        Templates::labelText(m_parts.reports.recordTemplatePath())
            .value_or(QFileInfo(m_parts.reports.recordTemplatePath()).baseName());
    const QString roster =
        Templates::labelText(m_parts.reports.globalTemplatePath())
            .value_or(QFileInfo(m_parts.reports.globalTemplatePath()).baseName());
    m_dialog = new BatchDialog(kind, current, roster, m_parts.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, &BatchOutput::chosen);
    if (const auto counts = m_parts.findingCounts()) {
        QPushButton *check = m_dialog->showFindings(counts->first, counts->second);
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
        chooseFile(order);
        return;
    case BatchDialog::FilePerPerson:
        order.target = m_parts.dialogs.chooseFolder(u"选择存放各人PDF文件的文件夹"_s);
        if (order.target.isEmpty())
            return;
        break;
    case BatchDialog::WordPerPerson:
        order.templates = {WordTemplate::shippedPath()};
        order.target = m_parts.dialogs.chooseFolder(u"选择存放各人Word文档的文件夹"_s);
        if (order.target.isEmpty())
            return;
        break;
    case BatchDialog::PrintJob:
        break;
    }
    run(order);
}

void BatchOutput::chooseFile(Order order)
{
    const DialogService::Result chosen = m_parts.dialogs.show(
        {.title = u"批量导出PDF文件"_s, .filter = PdfFilter, .fileName = QString(), .save = true});
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    order.target = PdfExport::withPdfSuffix(chosen.fileName);
    if (const QString refused = PdfExport::refusal(order.target, m_parts.document.path());
        !refused.isEmpty()) {
        m_parts.speaker.say(refused, Animation::惊叹);
        return;
    }
    const QFileInfo target(order.target);
    if (target.exists() && !target.isDir()) {
        m_waiting = order;
        m_parts.ask(Question::批量导出PDF覆盖文件,
                    u"文件“%1”已经存在，请问是否覆盖？"_s.arg(target.fileName()));
        return;
    }
    run(order);
}

void BatchOutput::answer(int button)
{
    std::optional<Order> order = std::exchange(m_waiting, std::nullopt);
    if (!order)
        return;
    if (button == 0)
        run(*order);
    else
        chooseFile(*order);
}

void BatchOutput::run(const Order &order)
{
    if (m_run)
        return;
    static quint64 serials = 0;
    ReportPane &pane = *m_parts.reports.pane();
    if (!pane.hasLumeth())
        return;
    const bool word = order.kind == BatchDialog::WordPerPerson;
    const PrintPlan plan = PdfExport::planOf(pane);
    if (const QString refused = plan.refusal(); !refused.isEmpty() && !word) {
        m_parts.speaker.say(refused, Animation::惊叹);
        emit finished(false);
        return;
    }
    if (m_parts.reports.lastPosition() < 0) {
        m_parts.speaker.say(u"报表中没有人员，没有可输出的内容。"_s, Animation::惊叹);
        emit finished(false);
        return;
    }
    auto run = std::make_unique<Run>();
    run->order = order;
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
    run->pieces = std::make_unique<QTemporaryDir>(QDir(folder).filePath(PiecesPattern));
    if (!run->pieces->isValid()) {
        m_parts.speaker.say(u"批量输出失败：无法在文件夹“%1”中写入，没有留下任何文件。%2"_s.arg(
                                QDir::toNativeSeparators(folder), run->pieces->errorString()),
                            Animation::惊叹);
        emit finished(false);
        return;
    }

    run->paper = PdfPaper::forPlan(plan);
    run->people = m_parts.reports.lastPosition() + 1;
    run->total = order.roster ? 1 : m_parts.reports.lastPosition() + 1;
    run->shownPosition = m_parts.sources.position();
    run->serial = ++serials;
    run->pageDeadline.setSingleShot(true);
    connect(&run->pageDeadline, &QTimer::timeout, this,
            [this] { personFailed(u"报表页面在时限内没有打开。"_s); });
    run->loaded = connect(&pane, &ReportPane::pageLoaded, this, &BatchOutput::pageLoaded);
    run->progress = new BatchProgress(run->total, m_parts.window);
    connect(run->progress, &BatchProgress::cancelled, this, &BatchOutput::cancel);
    run->progress->show();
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
        if (!m_parts.reports.showWholeRoster(&failure)) {
            personFailed(failure);
            return;
        }
        run.waitingForPage = true;
        TimeScale::start(run.pageDeadline, PageTimeout);
        return;
    }
    if (!m_parts.reports.showPersonPage(run.person, run.texts.at(run.side), &failure)) {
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
        run.photoUnreadable = !stored.isEmpty() && PhotoBytes::asJpeg(stored).isEmpty();
    }
    run.waitingForPage = true;
    TimeScale::start(run.pageDeadline, PageTimeout);
}

void BatchOutput::pageLoaded(bool ok)
{
    if (!m_run || !m_run->waitingForPage)
        return;
    m_run->waitingForPage = false;
    m_run->pageDeadline.stop();
    if (!ok) {
        personFailed(u"报表页面无法打开。"_s);
        return;
    }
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
    if (++run.side < run.texts.size()) {
        nextPage();
        return;
    }
    const QString title = run.name.isEmpty() ? u"第%1人"_s.arg(run.person + 1) : run.name;
    QString error;
    if (run.order.kind == BatchDialog::FilePerPerson) {
        // A person's file is final once it is put in place: both sides in
        // one, on the disk.
        const QByteArray joined =
            run.sides.size() == 1 ? run.sides.first() : PdfBook::join(run.sides, &error);
        if (joined.isEmpty()) {
            personFailed(error);
            return;
        }
        const QString piece = run.pieces->filePath(u"%1.pdf"_s.arg(run.person + 1));
        if (!WholeFile::write(piece, joined, &error)) {
            end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
            return;
        }
        run.made.append({piece, title});
    } else {
        for (qsizetype k = 0; k < run.sides.size(); ++k) {
            const QString piece =
                run.pieces->filePath(u"%1-%2.pdf"_s.arg(run.person + 1).arg(k + 1));
            if (!writePiece(piece, run.sides.at(k), &error)) {
                end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
                return;
            }
            run.unbound.append({run.sides.at(k), k == 0 ? title : QString()});
        }
    }
    ++run.persons;
    run.pages += run.sides.size();
    if (run.photoUnreadable)
        run.withoutPhoto << title;
    personFinished();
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
    if (document.isEmpty()) {
        personFailed(error);
        return;
    }
    const QString title = run.name.isEmpty() ? u"第%1人"_s.arg(run.person + 1) : run.name;
    const QString piece = run.pieces->filePath(u"%1.docx"_s.arg(run.person + 1));
    if (!WholeFile::write(piece, document, &error)) {
        end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
        return;
    }
    run.made.append({piece, title});
    ++run.persons;
    ++run.pages;
    if (!stored.isEmpty() && photo.isEmpty())
        run.withoutPhoto << title;
    personFinished();
}

void BatchOutput::personFailed(const QString &why)
{
    Run &run = *m_run;
    run.waitingForPage = false;
    run.pageDeadline.stop();
    const QString who = run.name.isEmpty() ? u"第%1人"_s.arg(run.person + 1)
                                           : u"%1（第%2人）"_s.arg(run.name).arg(run.person + 1);
    run.failures << u"%1：%2"_s.arg(who, why);
    personFinished();
}

void BatchOutput::personFinished()
{
    Run &run = *m_run;
    run.sides.clear();
    run.side = 0;
    run.name.clear();
    run.photoUnreadable = false;
    ++run.person;
    emit personDone(run.person, run.total);
    // The signal's receivers may have cancelled.
    if (!m_run)
        return;
    // The pages made go into the book while the view draws the next ones.
    if (run.person < run.total) {
        nextPage();
        // A person whose page could not be made goes on at once, and may
        // have ended the run.
        if (!m_run)
            return;
    }
    if (!bind())
        return;
    if (run.person == run.total)
        complete();
}

bool BatchOutput::bind()
{
    Run &run = *m_run;
    for (const auto &[pdf, title] : std::exchange(run.unbound, {})) {
        if (const QString error = run.book.add(pdf, title); !error.isEmpty()) {
            end(false, u"批量输出失败，没有留下任何文件：%1"_s.arg(error), Animation::惊叹);
            return false;
        }
    }
    return true;
}

void BatchOutput::complete()
{
    Run &run = *m_run;
    QStringList lines = summary(run);
    const QString notes = lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n');
    const QString animation = lines.isEmpty() ? Animation::鼓励 : Animation::注意;
    if (run.persons == 0) {
        end(false, u"没有输出任何人员。"_s + notes, Animation::惊叹);
        return;
    }
    const int persons = run.persons;
    switch (run.order.kind) {
    case BatchDialog::OneFile: {
        run.progress->showFinishing(u"正在合成PDF文件..."_s);
        // The pieces make room for the book.
        run.pieces.reset();
        const QString error = run.book.write(run.order.target);
        if (!error.isEmpty()) {
            end(false,
                u"批量输出失败：无法写入PDF文件“%1”，没有留下任何文件。\n%2"_s.arg(
                    QFileInfo(run.order.target).fileName(), error),
                Animation::惊叹);
            return;
        }
        const QString made =
            run.order.roster
                ? u"已把全部%1人的全局表保存为PDF文件“%2”。"_s.arg(run.people)
                      .arg(QFileInfo(run.order.target).fileName())
                : u"已把%1人的%2页记录表保存为PDF文件“%3”。"_s.arg(persons).arg(run.pages).arg(
                      QFileInfo(run.order.target).fileName());
        end(true, made + notes, animation);
        return;
    }
    case BatchDialog::FilePerPerson:
    case BatchDialog::WordPerPerson: {
        const bool word = run.order.kind == BatchDialog::WordPerPerson;
        BatchNames names(run.order.target, word ? BatchNames::WordSuffix : BatchNames::Suffix);
        QStringList unplaced;
        QString why;
        for (const Run::Made &part : run.made) {
            QString path = names.take(part.name);
            QString error;
            bool placed = WholeFile::place(part.file, path, &error);
            // Something put under the name meanwhile passes it over.
            for (int tries = 1; !placed && tries < PlaceTries && WholeFile::taken(path); ++tries) {
                path = names.take(part.name);
                placed = WholeFile::place(part.file, path, &error);
            }
            if (!placed) {
                unplaced << QFileInfo(path).fileName();
                why = error;
            }
        }
        if (!unplaced.isEmpty())
            lines << u"这些文件无法放入文件夹：%1（%2）"_s.arg(unplaced.join(u"、"_s), why);
        end(unplaced.size() < persons,
            (word ? u"已把%1人的干部任免审批表分别保存为Word文档，放在文件夹“%2”中。"_s
                  : u"已把%1人的记录表分别保存为PDF文件，放在文件夹“%2”中。"_s)
                    .arg(persons - unplaced.size())
                    .arg(QDir::toNativeSeparators(run.order.target)) +
                (lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n')),
            unplaced.isEmpty() ? animation : Animation::注意);
        return;
    }
    case BatchDialog::PrintJob: {
        run.progress->showFinishing(u"正在交给打印机..."_s);
        const QString file = run.pieces->filePath(PrintFileName);
        const QString error = run.book.write(file);
        if (!error.isEmpty()) {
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
    const QStringList lines = summary(run);
    const QString notes = lines.isEmpty() ? QString() : u"\n"_s + lines.join(u'\n');
    if (!failure.isEmpty()) {
        end(false, u"批量打印失败：%1"_s.arg(failure) + notes, Animation::惊叹);
        return;
    }
    const QString made =
        run.order.roster
            ? u"已把全部%1人的全局表作为一个打印任务（%2份）交给默认打印机。"_s.arg(run.people)
                  .arg(run.order.copies)
            : u"已把%1人的%2页记录表作为一个打印任务（%3份）交给默认打印机。"_s.arg(run.persons)
                  .arg(run.pages)
                  .arg(run.order.copies);
    end(true, made + notes, lines.isEmpty() ? Animation::鼓励 : Animation::注意);
}

QStringList BatchOutput::summary(const Run &run)
{
    QStringList lines;
    if (!run.failures.isEmpty())
        lines << u"%1人未能输出："_s.arg(run.failures.size()) << run.failures;
    if (!run.withoutPhoto.isEmpty())
        lines << u"%1人的照片无法读取，记录表中没有照片：%2"_s.arg(run.withoutPhoto.size())
                     .arg(run.withoutPhoto.join(u"、"_s));
    return lines;
}

void BatchOutput::cancel()
{
    if (!m_run)
        return;
    end(false, u"批量输出已取消，没有留下任何文件。"_s, Animation::注意);
}

void BatchOutput::end(bool ok, const QString &text, const QString &animation)
{
    std::unique_ptr<Run> run = std::move(m_run);
    disconnect(run->loaded);
    if (run->progress)
        run->progress->deleteLater();
    const int shown = run->shownPosition;
    // The pieces go with the run.
    run.reset();
    // The view shows again the report it showed before.
    m_parts.reports.showFrom(shown);
    m_parts.speaker.say(text, animation);
    emit finished(ok);
}
