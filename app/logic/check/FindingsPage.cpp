/*
 * Renders a DocumentCheck::Result as a standalone HTML page and reads back the links on it. html
 * writes the counts, then one heading and table per run of findings with the same position, each
 * row linked through link(). target() parses such a query back into a person and editor. Findings
 * are expected grouped by person, as run produces them; otherwise a person gets a heading for each
 * run.
 */
#include "logic/check/FindingsPage.h"

#include "logic/exchange/ExchangeMap.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace FindingsPage {

namespace {

// These keys are shared by link and target; renaming one breaks the links already on a page.
const QString PersonKey = u"person"_s;
const QString ItemKey = u"item"_s;

// Light markup and a style of its own: the page stands beside the reports
// and prints like them.
const QString Head =
    u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>信息校核</title><style>"
    u"body { font-family: '宋体', serif; font-size: 10.5pt; margin: 0.5cm; }"
    u"h1 { font-size: 16pt; text-align: center; margin: 0 0 0.3cm 0; }"
    u"p.counts { margin: 0 0 0.3cm 0; }"
    u"h2 { font-size: 12pt; margin: 0.4cm 0 0.1cm 0; }"
    u"table { border-collapse: collapse; width: 100%; table-layout: fixed; }"
    u"td, th { border: 1px solid #000; padding: 0.05cm 0.15cm; vertical-align: top; }"
    u"th { font-weight: normal; background: #eee; }"
    u"td.error { color: #b00000; white-space: nowrap; }"
    u"td.notice { white-space: nowrap; }"
    u"a { color: inherit; }"
    u"</style></head><body>"_s;

QString escaped(const QString &text)
{
    // Values longer than 40 characters are shortened by quoted before escaping; problem texts are
    // only escaped.
    return ExchangeMap::quoted(text).toHtmlEscaped();
}

QString personHeading(const CheckRules::Finding &finding)
{
    // A blank or whitespace-only name gets the placeholder; the heading counts persons from 1.
    const QString name = finding.name.trimmed().isEmpty() ? u"（未填姓名）"_s : finding.name;
    return u"<h2>第%1人　%2</h2><table><colgroup><col style=\"width: 8%\">"
           u"<col style=\"width: 20%\"><col style=\"width: 30%\"><col></colgroup>"
           u"<tr><th>类别</th><th>项目</th><th>内容</th><th>问题</th></tr>"_s
               .arg(finding.position + 1)
               .arg(escaped(name));
}

} // namespace

QString html(const DocumentCheck::Result &result, int limit)
{
    QString page = Head + u"<h1>信息校核</h1>"_s;
    page += u"<p class=\"counts\">共检查%1人，%2人有问题：错误%3条，提醒%4条。"
            u"点击一条即可转到数据编辑中的该项。</p>"_s.arg(result.persons)
                .arg(result.faultyPersons)
                .arg(result.errors)
                .arg(result.notices);
    if (result.findings.isEmpty())
        page += u"<p>没有发现问题。</p>"_s;
    // A negative limit shows nothing. For example, 1500 findings with the default limit of 1000
    // show 1000, and the closing note says 500 more.
    const qsizetype shown = std::min<qsizetype>(result.findings.size(), std::max(0, limit));
    // -1 means no table is open; a change of position closes the previous table before the next
    // heading.
    int person = -1;
    for (qsizetype i = 0; i < shown; ++i) {
        const CheckRules::Finding &f = result.findings[i];
        if (f.position != person) {
            if (person >= 0)
                page += u"</table>"_s;
            person = f.position;
            page += personHeading(f);
        }
        // The same href leads from both the item cell and the problem cell.
        const QString href = link({f.position, f.editor});
        const bool error = f.severity == CheckRules::Severity::Error;
        page += u"<tr><td class=\"%1\">%2</td><td><a href=\"%3\">%4</a></td><td>%5</td>"
                u"<td><a href=\"%3\">%6</a></td></tr>"_s.arg(
                    error ? u"error"_s : u"notice"_s, CheckRules::severityText(f.severity), href,
                    CheckRules::itemLabel(f.editor), escaped(f.value), f.problem.toHtmlEscaped());
    }
    // Closes the last table only when at least one row was written, so a limit of 0 leaves no
    // stray tag.
    if (person >= 0)
        page += u"</table>"_s;
    if (result.findings.size() > shown)
        page += u"<p>还有%1条未显示。</p>"_s.arg(result.findings.size() - shown);
    return page + u"</body></html>"_s;
}

QString link(const Target &target)
{
    // The ampersand is written as an entity because the link sits in an href attribute; once the
    // page is parsed it is a plain ampersand.
    return u"?%1=%2&amp;%3=%4"_s.arg(PersonKey)
        .arg(target.position)
        .arg(ItemKey)
        .arg(target.editor);
}

std::optional<Target> target(const QUrl &url)
{
    const QUrlQuery query(url);
    if (!query.hasQueryItem(PersonKey) || !query.hasQueryItem(ItemKey))
        return std::nullopt;
    bool personRead = false;
    bool itemRead = false;
    const Target found{query.queryItemValue(PersonKey).toInt(&personRead),
                       query.queryItemValue(ItemKey).toInt(&itemRead)};
    // Editors from PhotoEditor (-1) up to but not including FormEditorCount are accepted; the
    // position is only required to be non-negative here.
    if (!personRead || !itemRead || found.position < 0 || found.editor < CheckRules::PhotoEditor ||
        found.editor >= FieldMap::FormEditorCount)
        return std::nullopt;
    return found;
}

} // namespace FindingsPage
