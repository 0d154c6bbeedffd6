/*
 * Reads .lrmx exchange files into the open document as new persons appended at its end, and writes
 * persons out as .lrmx files into a folder. importThroughDialog feeds importFiles, which first
 * makes sure a document exists and the person on show can be left, then reads, maps and appends
 * each file in turn, gathering refusals and notes. exportThroughDialog asks for
 * current-or-everyone and a folder, then exportTo writes either every person read from the working
 * copy or the current person taken from the record sources. Both paths end in report(), which
 * fills the balloon and may write the full list to the report file. showProgress shares
 * m_lastPaint across calls to throttle repaints.
 */
#include "gui/commands/ExchangeCommands.h"

#include "gui/documents/Documents.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/WholeFile.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/ExchangeStore.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/RecordSources.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The bar's full-scale value: setProgress receives ProgressWidth * done / total, so 3 of 12 files
// done gives 700.
constexpr int ProgressWidth = 2800;
// Lines the balloon shows; a longer report goes to a file beside the documents.
constexpr int BalloonLines = 8;
// Milliseconds between forced repaints of the progress pane.
constexpr qint64 PaintInterval = 100;
// Fields the exchange file has no element for.
constexpr int Unexported[] = {67, 12, 13, 14, 15, 66, 55, 58, 56, 59};

// The file's name without its folder, as it appears in refusal and note lines.
QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// True only when the photo, the extras and every text are empty; such a file is refused rather
// than appended as a blank person.
bool nothingIn(const ExchangeMap::Imported &imported)
{
    if (!imported.person.photo.isEmpty() || !imported.extras.isEmpty())
        return false;
    for (const QString &text : imported.person.texts) {
        if (!text.isEmpty())
            return false;
    }
    return true;
}

} // namespace

// Parts is copied, but its members are references and callbacks, so the window's objects they
// point to must outlive this object.
ExchangeCommands::ExchangeCommands(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts)
{
}

// Cancelling the dialog gives an empty list, which importFiles returns on at once.
void ExchangeCommands::importThroughDialog()
{
    DialogService::Request request;
    request.title = u"导入任免审批表"_s;
    request.filter = u"任免审批表文件(*.lrmx)|*.lrmx|所有文件(*.*)|*.*"_s;
    importFiles(m_parts.dialogs.showMany(request));
}

// Returns false when the edit view cannot be shown or the record fails validation; only after
// validation are the new person settled and the edits stored, so appended persons follow stored
// rows.
bool ExchangeCommands::settleCurrentPerson()
{
    if (!m_parts.editViewShown()) {
        m_parts.showEditView();
        if (!m_parts.editViewShown())
            return false;
    }
    if (!m_parts.validateRecord())
        return false;
    // A person being added is kept when it holds something and given up
    // when empty; either way the record sets stand on stored rows.
    m_parts.navigator.settleNewPerson();
    m_parts.sources.storeEdits();
    return true;
}

void ExchangeCommands::showProgress(const QString &text, int done, int total)
{
    // The first call opens the pane with its text; later calls only move the bar.
    if (done == 0)
        m_parts.paneCommands.showProgress(text);
    // A total of 0 gives 0 instead of dividing by zero.
    m_parts.paneCommands.setProgress(total > 0 ? ProgressWidth * done / total : 0);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Repaints on the first call, then at most every 100 ms: calls at 0, 40, 90 and 130 ms repaint
    // at 0 and 130.
    if (done == 0 || now - m_lastPaint >= PaintInterval) {
        m_lastPaint = now;
        m_parts.repaintProgress();
    }
}

void ExchangeCommands::importFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // With no document, or one without a database name, a new document is made so the persons have
    // a place to go.
    if (m_parts.documents.noDocument() || m_parts.sources.databaseName().isEmpty())
        m_parts.documents.newDocument();
    // If the person on show cannot be left, nothing is imported.
    if (!settleCurrentPerson())
        return;

    RecordSources &sources = m_parts.sources;
    // Progress, the result window and the kept report file are only for several files.
    const bool many = paths.size() > 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportResultWindow::Result result;
    QStringList failed;
    QStringList notes;
    int imported = 0;
    for (qsizetype n = 0; n < paths.size(); ++n) {
        const QString &path = paths.at(n);
        if (many)
            showProgress(u"正在导入任免审批表..."_s, int(n), int(paths.size()));
        // Each refusal goes both to the balloon list and to the result window's refused entries.
        const auto refuse = [&](const QString &reason) {
            failed << u"%1：%2"_s.arg(fileName(path), reason);
            result.refused << ImportResultWindow::Entry{fileName(path), reason};
        };
        const Lrmx::ReadResult read = Lrmx::readFile(path);
        // A file that cannot be read yields no form; the reader's error is the reason given.
        if (!read.form) {
            refuse(read.error);
            continue;
        }
        ExchangeMap::Imported person = ExchangeMap::fromForm(*read.form);
        if (nothingIn(person)) {
            refuse(u"文件里没有任何人员信息"_s);
            continue;
        }
        // The custom names are read from the sources afresh for each file, not once before the
        // loop.
        std::array<QString, 3> names = ExchangeStore::customNames(sources);
        const QStringList placed = ExchangeStore::placeExtras(person, names);
        QString error;
        // A failing append refuses only this file; the loop goes on with the next.
        if (!ExchangeStore::appendPerson(sources, person.person, names,
                                         ExchangeStore::onlyPersonEmpty(sources), &error)) {
            refuse(u"无法写入文档（%1）"_s.arg(error));
            continue;
        }
        ++imported;
        // The reader's notes, the mapping's notes and the placement notes make one balloon line
        // per file, and one result-window entry each.
        const QStringList said = read.notes + person.notes + placed;
        if (!said.isEmpty())
            notes << u"%1：%2"_s.arg(fileName(path), said.join(u"；"_s));
        for (const QString &change : said)
            result.changed << ImportResultWindow::Entry{fileName(path), change};
    }
    if (many)
        m_parts.paneCommands.finishProgress();
    QApplication::restoreOverrideCursor();

    // The document is marked modified and moved to the appended persons only when at least one
    // person came in.
    if (imported > 0) {
        m_parts.documents.markModified();
        // The last person imported is shown.
        m_parts.navigator.showAppendedPersons();
    }
    QString heading = imported > 0 ? u"已导入%1份任免审批表，添加在文档的末尾。"_s.arg(imported)
                                   : u"没有导入任何任免审批表。"_s;
    QStringList lines;
    if (!failed.isEmpty())
        lines << u"%1份未能导入："_s.arg(failed.size()) << failed;
    if (!notes.isEmpty())
        lines << u"没有对应栏目、未能导入或需要核对的内容："_s << notes;
    // Nothing imported: 惊叹; everything imported with nothing to say: 鼓励; otherwise 注意.
    const QString animation = imported == 0     ? Animation::惊叹
                              : lines.isEmpty() ? Animation::鼓励
                                                : Animation::注意;
    // keepFile is many, so an import of several files always writes the report file, and its path
    // goes to the result window.
    result.reportFile = report(heading, lines, animation, many);
    if (many) {
        result.heading = heading;
        showResultWindow(result);
    }
}

void ExchangeCommands::showResultWindow(const ImportResultWindow::Result &result)
{
    // One import's result at a time: the window of an earlier import goes.
    if (m_resultWindow)
        m_resultWindow->close();
    m_resultWindow = new ImportResultWindow(result, m_parts.window);
    // The window's request to open the report is handed to the desktop; a failure is spoken with
    // the path.
    connect(m_resultWindow, &ImportResultWindow::openReportRequested, this,
            [this](const QString &path) {
                if (!m_parts.openFile(path))
                    m_parts.speaker.say(
                        u"无法打开报告文件“%1”。"_s.arg(QDir::toNativeSeparators(path)),
                        Animation::惊叹);
            });
    m_resultWindow->show();
    m_resultWindow->raise();
    m_resultWindow->activateWindow();
}

void ExchangeCommands::exportThroughDialog(const QDate &cutOff)
{
    // In the edit view the record must pass validation before anything is asked.
    if (m_parts.editViewShown() && !m_parts.validateRecord())
        return;
    DialogService::Choice choice;
    choice.title = u"导出任免审批表"_s;
    choice.text = u"导出哪些人员的任免审批表？每人一个文件，以姓名为文件名。"_s;
    choice.answers = {u"当前人员"_s, u"全部人员"_s};
    // Answer 0 is the current person, 1 everyone; a negative answer means cancelled.
    const int answer = m_parts.dialogs.choose(choice);
    if (answer < 0)
        return;
    const QString folder = m_parts.dialogs.chooseFolder(u"选择存放任免审批表的文件夹"_s);
    if (folder.isEmpty())
        return;
    exportTo(folder, answer == 1, cutOff);
}

bool ExchangeCommands::exportTo(const QString &folder, bool everyone, const QDate &cutOff)
{
    RecordSources &sources = m_parts.sources;
    const bool editing = m_parts.editViewShown();
    // The person on show reaches the file first; an empty new one is nobody.
    bool emptyNewPerson = false;
    // A pending new person with no content counts as empty and is not kept; one with content is
    // kept; the edits are then stored before anything is read.
    if (editing) {
        if (m_parts.navigator.newPersonPending() && !m_parts.navigator.RecordHasContent())
            emptyNewPerson = true;
        else if (m_parts.navigator.newPersonPending())
            m_parts.navigator.keepNewPerson();
        sources.storeEdits();
    }
    if (!QFileInfo(folder).isDir()) {
        m_parts.speaker.say(u"导出失败：文件夹“%1”不存在。"_s.arg(QDir::toNativeSeparators(folder)),
                            Animation::惊叹);
        return false;
    }
    // Only the current-person export stops on an empty new person; an export of everyone goes on
    // without it.
    if (!everyone && emptyNewPerson) {
        m_parts.speaker.say(u"当前记录还什么也没有填，没有可导出的内容。"_s, Animation::惊叹);
        return false;
    }

    ExchangeStore::ExportNames names(folder);
    QStringList failed;
    QSet<QString> leftOut;
    int written = 0;
    const auto writeOne = [&](const ExchangeMap::Person &person,
                              const std::array<QString, 3> &customNames) {
        // texts[0] is the name the file is named after; ExportNames turns it into a path in the
        // folder.
        const QString path = names.take(person.texts[0]);
        QString error;
        if (ExchangeStore::writeFile(
                path, Lrmx::write(ExchangeMap::toForm(person, customNames, cutOff)), &error))
            ++written;
        else
            failed << u"%1：%2"_s.arg(fileName(path), error);
        // Each non-empty field without an element adds its label; the set keeps each label once
        // across all persons.
        for (int editor : Unexported) {
            if (!person.texts[editor].isEmpty())
                leftOut.insert(FieldMap::field(editor).label);
        }
    };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Everyone is read from the working copy file, each person with that file's custom names; if
    // it cannot be opened, the cursor is restored before speaking.
    if (everyone) {
        ExchangeStore::PersonReader reader;
        if (!reader.open(m_parts.workingCopyPath())) {
            QApplication::restoreOverrideCursor();
            m_parts.speaker.say(u"导出失败：无法读取当前文档。"_s, Animation::惊叹);
            return false;
        }
        ExchangeMap::Person person;
        for (int n = 0; reader.next(person); ++n) {
            showProgress(u"正在导出任免审批表..."_s, n, reader.count());
            writeOne(person, reader.customNames());
        }
        m_parts.paneCommands.finishProgress();
    } else {
        // The current person is assembled from the sources; the custom-name fields are skipped
        // because the names go to writeOne separately.
        ExchangeMap::Person person;
        for (int i = 0; i < FieldMap::EditorCount; ++i) {
            if (!FieldMap::isCustomName(i))
                person.texts[i] = sources.fieldText(i);
        }
        for (int k = 0; k < ExchangeItems::ItemCount; ++k)
            person.items[k] = sources.itemText(k);
        person.photo = sources.photo();
        writeOne(person, ExchangeStore::customNames(sources));
    }
    QApplication::restoreOverrideCursor();

    const QString heading =
        u"已将%1份任免审批表导出到“%2”。"_s.arg(written).arg(QDir::toNativeSeparators(folder));
    QStringList lines;
    if (!failed.isEmpty())
        lines << u"%1份未能写出："_s.arg(failed.size()) << failed;
    if (!leftOut.isEmpty()) {
        // Sorted so the listed labels do not follow the set's hash order.
        QStringList labels = leftOut.values();
        labels.sort();
        lines << u"任免审批表文件没有这些栏目，未导出：%1"_s.arg(labels.join(u"、"_s));
    }
    // keepFile is not set, so an export writes the report file only when its list is too long for
    // the balloon.
    report(heading, lines,
           written == 0       ? Animation::惊叹
           : failed.isEmpty() ? Animation::鼓励
                              : Animation::注意);
    // True when at least one file was written, even if others failed.
    return written > 0;
}

QString ExchangeCommands::reportPath()
{
    return AppDir::file(u"任免审批表报告.txt"_s);
}

QString ExchangeCommands::report(const QString &heading, const QStringList &lines,
                                 const QString &animation, bool keepFile)
{
    // More than 8 lines are cut: with 11 lines the balloon shows 8 and then "另有3条".
    const bool cut = lines.size() > BalloonLines;
    QString text = heading;
    for (const QString &line : lines.first(std::min<qsizetype>(lines.size(), BalloonLines)))
        text += u'\n' + line;
    QString kept;
    // The whole list is kept where the user can read it at leisure.
    if ((cut || keepFile) &&
        WholeFile::write(reportPath(), (heading + u'\n' + lines.join(u'\n') + u'\n').toUtf8()))
        kept = reportPath();
    if (cut && !kept.isEmpty())
        text += u"\n……另有%1条，完整清单见“%2”。"_s.arg(lines.size() - BalloonLines)
                    .arg(QDir::toNativeSeparators(kept));
    else if (cut)
        text += u"\n……另有%1条。"_s.arg(lines.size() - BalloonLines);
    m_parts.speaker.say(text, animation);
    // The report file's path, or empty when none was written.
    return kept;
}
