/*
 * Runs the roster export in two steps. start opens the column dialog; accepting it stores and
 * remembers the chosen columns and asks the export target for a file, offering the roster title.
 * write builds one sheet with a header row and a row for each person the report yields, writes it
 * whole, speaks the outcome and emits finished.
 */
#include "gui/workbook/WorkbookExport.h"

#include "gui/application/ReportMaker.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/workbook/ColumnDialog.h"
#include "logic/workbook/RosterColumns.h"
#include "logic/workbook/Workbook.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

WorkbookExport::WorkbookExport(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts),
      m_target({parts.dialogs, parts.speaker, parts.document, parts.ask},
               {.title = u"导出Excel花名册"_s,
                .filter = u"Excel工作簿(*.xlsx)|*.xlsx"_s,
                .suffix = Suffix,
                .what = u"Excel"_s,
                .question = Question::导出Excel覆盖文件})
{
}

void WorkbookExport::start()
{
    // A second start while the dialog is open only raises it; the QPointer turns null once the
    // dialog deletes itself on close.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        return;
    }
    m_dialog = new ColumnDialog(RosterColumns::lastChoice(), m_parts.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only acceptance goes on; a cancelled dialog emits nothing.
    connect(m_dialog, &QDialog::accepted, this, [this] {
        m_columns = m_dialog->chosen();
        RosterColumns::rememberChoice(m_columns);
        chooseFile();
    });
    // open() returns at once, and the rest happens in the accepted handler.
    m_dialog->open();
}

void WorkbookExport::chooseFile()
{
    m_target.choose({.write = [this](const QString &path) { write(path); },
                     .again = [this] { chooseFile(); },
                     .refused = [this] { emit finished(false); }},
                    m_parts.reports.rosterTitle());
}

void WorkbookExport::answer(int button)
{
    m_target.answer(button);
}

void WorkbookExport::write(const QString &path)
{
    // The header and every row are built from this one column list, so the cells line up under
    // their captions.
    const QList<RosterColumns::Column> columns = RosterColumns::columns(m_columns);
    const Filling::Context context = m_parts.reports.exportContext();
    Workbook::Table roster{u"花名册"_s, context.title, RosterColumns::header(columns), {}};
    m_parts.reports.forEachPerson([&](const Filling::Person &person) {
        roster.rows << RosterColumns::row(columns, person, context);
    });
    QString error;
    if (!Workbook::write(path, {roster}, &error)) {
        m_parts.speaker.say(u"无法写入Excel文件“%1”，原有的文件没有改动。\n%2"_s.arg(
                                QFileInfo(path).fileName(), error),
                            Animation::惊叹);
        emit finished(false);
        return;
    }
    m_parts.speaker.say(Saved, Animation::鼓励);
    emit finished(true);
}
