#include "gui/workbook/WorkbookExport.h"

#include "gui/application/ReportMaker.h"
#include "gui/pagesetup/PdfExport.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/workbook/ColumnDialog.h"
#include "logic/workbook/RosterColumns.h"
#include "logic/workbook/Workbook.h"

#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

WorkbookExport::WorkbookExport(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts)
{
}

void WorkbookExport::start()
{
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        return;
    }
    m_dialog = new ColumnDialog(RosterColumns::lastChoice(), m_parts.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        m_columns = m_dialog->chosen();
        RosterColumns::rememberChoice(m_columns);
        chooseFile();
    });
    m_dialog->open();
}

void WorkbookExport::chooseFile()
{
    const DialogService::Result chosen =
        m_parts.dialogs.show({.title = u"导出Excel花名册"_s,
                              .filter = u"Excel工作簿(*.xlsx)|*.xlsx"_s,
                              .fileName = m_parts.reports.rosterTitle(),
                              .save = true});
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    const QString path = PdfExport::withSuffix(chosen.fileName, Suffix);
    if (const QString refused =
            PdfExport::refusal(path, m_parts.document.path(), Suffix, u"Excel"_s);
        !refused.isEmpty()) {
        m_parts.speaker.say(refused, Animation::惊叹);
        emit finished(false);
        return;
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isDir()) {
        m_waiting = path;
        m_parts.ask(Question::导出Excel覆盖文件,
                    u"文件“%1”已经存在，请问是否覆盖？"_s.arg(target.fileName()));
        return;
    }
    write(path);
}

void WorkbookExport::answer(int button)
{
    const QString path = std::exchange(m_waiting, QString());
    if (button == 0 && !path.isEmpty())
        write(path);
    else
        chooseFile();
}

void WorkbookExport::write(const QString &path)
{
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
