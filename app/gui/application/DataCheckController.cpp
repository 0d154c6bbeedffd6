/*
 * Runs the data check over the persons kept in the report's copy and shows the findings page
 * through the ReportMaker. Links on that page are turned back into a position and an editor and
 * handed to goToItem. run relies on showApplicationView to bind the report's persons first.
 * checkReport can also be called alone to get the result without showing anything.
 */
#include "gui/application/DataCheckController.h"

#include "gui/application/ReportMaker.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/check/FindingsPage.h"

using namespace Qt::StringLiterals;

DataCheckController::DataCheckController(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts)
{
}

std::optional<DocumentCheck::Result> DataCheckController::checkReport(QString *failure) const
{
    const QString document = m_parts.documentPath();
    const auto positions = DocumentCheck::positionsKept(document, m_parts.reportPath(), failure);
    if (!positions)
        return std::nullopt;
    CheckRules::Context context;
    // Date-based rules are judged against today's date, taken afresh at each call.
    context.today = QDate::currentDate();
    return DocumentCheck::run(document, *positions, context, failure);
}

void DataCheckController::run()
{
    if (!m_parts.showApplicationView())
        return;
    QString failure;
    const auto result = checkReport(&failure);
    if (!result) {
        m_parts.speaker.say(u"信息校核无法进行：%1。"_s.arg(failure), Animation::惊叹);
        return;
    }
    m_parts.reports.showLinkedPage(FindingsPage::html(*result));
    if (result->findings.isEmpty())
        m_parts.speaker.say(u"信息校核完成：%1人都没有发现问题。"_s.arg(result->persons),
                            Animation::鼓励);
    else
        m_parts.speaker.say(
            u"信息校核完成：错误%1条，提醒%2条。点击一条即可转到该项修改。"_s.arg(result->errors)
                .arg(result->notices),
            Animation::注意);
}

void DataCheckController::follow(const QUrl &url)
{
    if (const auto target = FindingsPage::target(url))
        m_parts.goToItem(target->position, target->editor);
}
