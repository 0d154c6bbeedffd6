/*
 * Builds the structure statistics of the report's persons from the temporary working copy and
 * shows them as the report view's other page. Following a count narrows the working copy to that
 * count's persons and shows them in roster template 5, after keeping the earlier persons once in a
 * side file for back() to restore. m_tables holds the tables of the page on show so that links
 * resolve against exactly what was drawn. m_part is the page index. m_wayBack says the side file
 * exists. Every file swap runs between detachAll and bindTemporaryDatabase.
 */
#include "gui/application/StatisticsController.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/WorkingCopy.h"
#include "logic/reports/Filters.h"
#include "logic/statistics/StatisticsPage.h"

#include <QLineEdit>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The shipped roster, default template 5.
constexpr int RosterTemplate = 5;

} // namespace

const QString StatisticsController::BandsRefusedMessage =
    u"年龄段上限应为由小到大的整数，如“35,40,45,50,55”。已按默认年龄段统计。"_s;

StatisticsController::StatisticsController(const Surroundings &around, QObject *parent)
    : QObject(parent), m_around(around)
{
    // follow and back call both callbacks unconditionally, so neither may be empty.
    Q_ASSERT(around.detachAll && around.bindTemporaryDatabase);
    ReportPane *pane = around.reports.pane();
    connect(pane->statisticsButton, &FlatButton::Click, this, &StatisticsController::turn);
    connect(pane->statisticsBackButton, &FlatButton::Click, this, &StatisticsController::back);
    // Editing the age bands redraws only while the statistics page is up; otherwise the new bands
    // wait for the next turn.
    connect(pane->ageBandsBox, &QLineEdit::editingFinished, this, [this] {
        if (m_around.reports.otherPageShown())
            show();
    });
    connect(pane, &ReportPane::linkFollowed, this, &StatisticsController::follow);
}

QString StatisticsController::keptPersonsPath()
{
    return AppDir::file(u"统计前.tmp"_s);
}

void StatisticsController::turn()
{
    // When the statistics are already on show, the page advances and the last one wraps back to 0;
    // from any other page it starts at 0.
    m_part = m_around.reports.otherPageShown() ? (m_part + 1) % StatisticsPage::PageCount : 0;
    show();
}

void StatisticsController::show()
{
    StructureTables::Options options;
    options.cutOff = m_around.reports.cutOff();
    // An empty list means the text was refused, so options keeps its default age bounds and the
    // clerk is told.
    const QList<int> bounds = Categories::boundsFrom(m_around.reports.pane()->ageBandsBox->text());
    if (bounds.isEmpty())
        m_around.speaker.say(BandsRefusedMessage, Animation::注意);
    else
        options.ageBounds = bounds;
    const QList<StructureTables::Cadre> cadres =
        StructureTables::read(WorkingCopy::temporaryPath());
    m_tables = StructureTables::build(cadres, options);
    // The redraw callback is show itself, so any refresh rebuilds the tables from the current
    // persons.
    m_around.reports.showOtherPage(
        StatisticsPage::html(m_tables, options.cutOff, int(cadres.size()), m_part),
        [this] { show(); });
}

void StatisticsController::follow(const QUrl &link)
{
    const QString query = link.query();
    // A link followed while another page is shown is ignored, as is a query that names no cell
    // below.
    if (!m_around.reports.otherPageShown())
        return;
    const auto place = StatisticsPage::cellOfLink(query, m_tables);
    if (!place)
        return;
    const StructureTables::Table &table = m_tables[place->table];
    const StructureTables::Row &row = table.rows[place->row];
    const QList<int> &persons = row.cells[place->column].persons;
    if (persons.isEmpty()) {
        m_around.speaker.say(u"这一项没有人员。"_s, Animation::注意);
        return;
    }
    // m_binding stays raised until this call returns, so the rebinds below do not make
    // personsRebound end the way back.
    const RaisedFlag binding(m_binding);
    m_around.detachAll();
    // The persons of before are kept once, however deep the clerk goes.
    if (!m_wayBack) {
        // If keeping fails, the copy is bound again untouched and m_wayBack stays false.
        if (!DocumentFiles::replaceWithCopy(WorkingCopy::temporaryPath(), keptPersonsPath())) {
            m_around.bindTemporaryDatabase();
            m_around.speaker.say(u"错误，无法保存当前人员，请检查磁盘是否已满。"_s,
                                 Animation::惊叹);
            return;
        }
        m_wayBack = true;
    }
    // The narrowing pass asks about the persons once each, in their order.
    const QSet<int> wanted(persons.begin(), persons.end());
    // Records are numbered from 0 by the pre-increment: for persons {0, 3}, the first and fourth
    // records stay.
    int person = -1;
    Filters::narrow(WorkingCopy::temporaryPath(),
                    [&](const Filters::Fields &) { return wanted.contains(++person); });
    m_around.bindTemporaryDatabase();
    m_around.reports.pane()->statisticsBackButton->show();
    m_around.reports.loadDefault(RosterTemplate);
    // Header entry 0 heads the row labels, so the column's name sits one further on. With header
    // {"", "男", "女"} and column 1, the name is "女"; with two or fewer entries there is none.
    const QString column =
        table.header.size() > 2 ? table.header.value(place->column + 1) : QString();
    m_around.speaker.say(u"这是“%1 %2%3”的%4位干部，按“返回统计”回到统计表。"_s.arg(
                             table.title, row.label, column.isEmpty() ? QString() : u" "_s + column,
                             QString::number(persons.size())),
                         Animation::鼓励);
}

void StatisticsController::back()
{
    // Without a kept file there is nothing to restore.
    if (!m_wayBack)
        return;
    {
        const RaisedFlag binding(m_binding);
        m_around.detachAll();
        // Even when restoring fails, the copy is bound again and endWayBack removes the kept file.
        if (!DocumentFiles::replaceWithCopy(keptPersonsPath(), WorkingCopy::temporaryPath()))
            m_around.speaker.say(u"错误，无法恢复统计前的人员。"_s, Animation::惊叹);
        m_around.bindTemporaryDatabase();
    }
    endWayBack();
    // m_part is unchanged, so the same statistics page comes back.
    show();
}

void StatisticsController::personsRebound()
{
    // Only a rebind made elsewhere, such as a filter or another document, drops the kept persons.
    if (!m_binding)
        endWayBack();
}

void StatisticsController::endWayBack()
{
    if (!m_wayBack)
        return;
    m_wayBack = false;
    DocumentFiles::removeDatabase(keptPersonsPath());
    m_around.reports.pane()->statisticsBackButton->hide();
}
