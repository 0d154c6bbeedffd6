/*
 * Turns report templates into page markup for one person or for a page of persons. fill walks the
 * vocabulary's placeholders in order. For each one it asks valueOf for the value, through
 * replacement for markup or plainValue for plain text, and then runs fillOptions for the forms
 * that carry an option. After every change it re-indexes the "[" openings, so values that hold
 * placeholders are filled too. recordTable and globalTable build on fill, adding custom-field rows
 * or cells and closing the table. Every step checks the page against Context::pageLimit, so a page
 * that is too large returns false or nullopt instead of growing.
 */
#include "logic/reports/Filling.h"

#include "logic/base/TextRules.h"
#include "logic/records/DatesAges.h"
#include "logic/records/DegreeTitle.h"
#include "logic/records/ExchangeItems.h"
#include "logic/records/FamilyMembers.h"
#include "logic/records/Retirement.h"
#include "logic/reports/ResumeLayout.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace Filling {

namespace {

// Opening of each paragraph, with no margins. renderText puts it after every "</p>" it writes for
// a CR LF, and the custom-field cells start with it.
const QString Paragraph = u"<p style=\"margin-top: 0; margin-bottom: 0\">"_s;

// Editor whose text DegreeTitle reads together with the placeholder's own value to give the degree
// or the professional title. Filters maps 学位或专业技术职务 to the same index.
constexpr int DegreeFieldEditor = 10;
// 性别, which the retirement age differs by.
constexpr int SexEditor = 1;

// Plain résumé markup unless fitToPage is set. Then the lines are fitted into the front box, whose
// size depends on the page and on how many custom-field rows recordTable appends below it. A
// résumé that does not fit is still rendered at fit.points, and resumeRunsOn is told.
QString resume(const QString &text, const Context &context, bool fitToPage)
{
    const QList<ResumeLayout::Line> lines = ResumeLayout::lines(text);
    if (!fitToPage)
        return ResumeLayout::html(lines);
    const ResumeLayout::Fit fit =
        ResumeLayout::fit(lines, ResumeLayout::frontBox(context.pageCm, context.appendedRows));
    if (!fit.fits)
        context.resumeRunsOn();
    return ResumeLayout::html(lines, fit.points);
}

// A row of the family table for each member after the sixth, its five cells
// as the six rows of the shipped back side have them.
QString familyRows(const QString &item, const QDate &countedTo)
{
    // Each member's age is counted to countedTo and shows empty, not 0, when it comes to zero or
    // cannot be read.
    QString rows;
    for (const FamilyMembers::Member &member : FamilyMembers::read(item)) {
        using enum FamilyMembers::Column;
        rows += u"<tr class=\"family\"><td>"_s + renderText(member[Title]) + u"</td><td>"_s +
                renderText(member[Name]) + u"</td><td>"_s +
                renderAge(member[Birth], Vocabulary::ZeroAge::Empty, countedTo) + u"</td><td>"_s +
                renderText(member[Status]) + u"</td><td class=\"work\" colspan=\"2\"><p>"_s +
                renderText(member[Work]) + u"</p></td></tr>"_s;
    }
    return rows;
}

// The value of placeholder for person; option is what the template wrote
// after its separator ("yyyy.mm" in "[出生日期:yyyy.mm]"), empty for none. As
// page markup, or as plain text for the photo, the résumé and the family
// rows to be laid out by the caller.
QString valueOf(const Vocabulary::Placeholder &placeholder, const Person &person,
                const Context &context, const QString &option, bool markup)
{
    using Vocabulary::Kind;
    // An editor index below 0 gives an empty value. text renders only in markup mode, so
    // plainValue gets the field as it stands.
    const QString &value = placeholder.editor >= 0 ? person.editors[placeholder.editor] : QString();
    const auto text = [markup](const QString &plain) { return markup ? renderText(plain) : plain; };
    switch (placeholder.kind) {
    case Kind::Text:
        return text(value);
    case Kind::Date:
        // A form's date in characters is left to be written in by hand.
        if (!option.isEmpty() && value.trimmed().isEmpty() && option.contains(u'年'))
            return DatesAges::blankForm(option);
        // Otherwise the template's option wins over the report pattern, and a report pattern of -1
        // leaves the date as typed.
        if (!option.isEmpty())
            return DatesAges::renderDateAs(text(value), option);
        if (context.datePattern < 0)
            return text(value);
        return DatesAges::renderDate(text(value), context.datePattern);
    case Kind::Age:
        // Counted to the person's own 计算年龄时间 when it reads as a date, else to the context's
        // cut-off.
        return renderAge(value, placeholder.zero, countingDate(person, context));
    case Kind::Photo: {
        // Plain text has no picture to show.
        if (!markup)
            return QString();
        // A person without a photo shows none, not a picture left from another.
        const QString file = context.writePhoto(person.position);
        return file.isEmpty() ? QString() : u"<img border=\"0\" src=\""_s + file + u"\" >"_s;
    }
    case Kind::Resume:
        // In markup the résumé is laid out here, and it is fitted only when the option is exactly
        // FitToPage. Plain text hands back the field unchanged for the caller to lay out.
        return markup ? resume(value, context, option == FitToPage) : value;
    case Kind::FamilyRows:
        return markup ? familyRows(value, countingDate(person, context)) : value;
    case Kind::Degree:
        return text(DegreeTitle::degree(person.editors[DegreeFieldEditor], value));
    case Kind::Title:
        return text(DegreeTitle::professionalTitle(person.editors[DegreeFieldEditor], value));
    case Kind::Ordinal:
        // Position is 0-based, so the first person of 主表 shows "1".
        return QString::number(person.position + 1);
    case Kind::Retirement: {
        const std::optional<QDate> date = Retirement::date(person.editors[SexEditor], value);
        // When Retirement gives no date, the placeholder shows empty.
        if (!date)
            return QString();
        // Written as yyyy-M-d, for example 2045-3-1, so that the report pattern or the template's
        // option can rewrite it. With a report pattern of -1, renderDate leaves this form as it
        // is.
        const QString day = date->toString(u"yyyy-M-d"_s);
        return option.isEmpty() ? renderDate(day, context.datePattern)
                                : DatesAges::renderDateAs(day, option);
    }
    }
    // Reached only by a kind that the switch does not list.
    return QString();
}

QString replacement(const Vocabulary::Placeholder &placeholder, const Person &person,
                    const Context &context, const QString &option = QString())
{
    return valueOf(placeholder, person, context, option, true);
}


// Replaces the forms of placeholder that carry an option; false when the
// text would grow past limit.
bool fillOptions(QString &text, const Vocabulary::Placeholder &placeholder, const Person &person,
                 const Context &context, qsizetype limit)
{
    // An opening with no "]" after it, with more than 16 characters before the "]", or with an
    // option the kind refuses is skipped. Only the opening itself is passed over, so a later
    // opening inside the skipped text can still match.
    constexpr qsizetype LongestOption = 16;
    const QString opening = Vocabulary::optionOpening(placeholder);
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at)) {
        const qsizetype from = at + opening.size();
        const qsizetype close = text.indexOf(u']', from);
        if (close < 0 || close - from > LongestOption ||
            !takesOption(placeholder, QStringView(text).sliced(from, close - from))) {
            at = from;
            continue;
        }
        const QString value =
            replacement(placeholder, person, context, text.sliced(from, close - from));
        // Example: "[出生日期:yyyy.mm]" is 14 characters. Replaced by "1980.05" in a 100-character
        // text, it leaves 93.
        const qsizetype taken = close + 1 - at;
        if (text.size() - taken + value.size() > limit)
            return false;
        text.replace(at, taken, value);
        // The search resumes after the inserted value, so an opening inside a value is not
        // replaced by this loop.
        at += value.size();
    }
    return true;
}

QString headCell(const Person &person, int k)
{
    // Header cell naming custom field k by the name this person holds for it.
    return u"<td>"_s + Paragraph + renderText(person.editors[Vocabulary::customNameEditor(k)]) +
           u"</td>"_s;
}

QString valueCell(const Person &person, int k, const QString &width)
{
    return u"<td width=\""_s + width + u"\">"_s + Paragraph +
           renderText(person.editors[Vocabulary::customValueEditor(k)]) + u"</td>"_s;
}

const QString TableEnd = u"</table>"_s;

// Appends the data row of the current person to rows; false when the page
// would pass its limit. The last person of a walk gets the width "100" for
// every custom field.
bool addDataRow(QString &rows, qsizetype headSize, const Templates::GlobalParts &parts,
                const Person &person, const AppendChoice &append, const Context &context,
                bool walkEnd)
{
    // Room left for this row is the page limit less the head, the rows already added and the
    // closing tag. fill gets it as its limit, so a row is refused before it outgrows the page.
    const qsizetype room = context.pageLimit - headSize - rows.size() - TableEnd.size();
    QString row = parts.row;
    if (!fill(row, person, context, room))
        return false;
    // Field 3 gets "10%" except on the walk's last row; fields 1 and 2 always get "100".
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (append[k - 1])
            row += valueCell(person, k, k == 3 && !walkEnd ? u"10%"_s : u"100"_s);
    }
    row = u"<tr>"_s + row + u"</tr>"_s;
    // Checked again, because the custom cells and the row tags are added after fill's own check.
    if (row.size() > room)
        return false;
    rows += row;
    return true;
}

} // namespace

bool takesOption(const Vocabulary::Placeholder &placeholder, QStringView option)
{
    // Date and retirement forms accept a date pattern such as "yyyy.mm"; the résumé accepts only
    // FitToPage.
    switch (placeholder.kind) {
    case Vocabulary::Kind::Date:
    case Vocabulary::Kind::Retirement:
        return DatesAges::isDatePattern(option);
    case Vocabulary::Kind::Resume:
        return option == FitToPage;
    default:
        return false;
    }
}

QString plainValue(const Vocabulary::Placeholder &placeholder, const Person &person,
                   const Context &context, const QString &option)
{
    return valueOf(placeholder, person, context, option, false);
}

QString pageTooLargeMessage()
{
    // The limit is shown in units of 万: 64'000'000 / 10000 gives 6400.
    return u"错误，这份报表超过了%1万个字符的上限，没有生成。请检查模板和人员的栏目内容，"
           u"或者减少每页的记录数。"_s.arg(MaximumPageCharacters / 10000);
}

QString renderText(const QString &text)
{
    QString rendered = text;
    // Blanks are replaced first, because the Paragraph inserted next has blanks in its style that
    // would otherwise become "&nbsp;" too. A lone CR or LF stays as it is.
    rendered.replace(u' ', u"&nbsp;"_s);
    rendered.replace(u"\r\n"_s, u"</p>"_s + Paragraph);
    return rendered;
}

QString renderDate(const QString &text, int pattern)
{
    const QString rendered = renderText(text);
    if (pattern < 0)
        return rendered;
    return DatesAges::renderDate(rendered, pattern);
}

QString renderAge(const QString &dateText, Vocabulary::ZeroAge zero, const QDate &to)
{
    // An unreadable date counts as 0 years, so it shows as the zero rule says, just like a real
    // zero.
    const int count = DatesAges::fullYears(dateText, to).value_or(0);
    if (count != 0)
        return renderText(QString::number(count));
    switch (zero) {
    case Vocabulary::ZeroAge::TwoBlanks:
        // Two plain blanks, not rendered as "&nbsp;".
        return u"  "_s;
    case Vocabulary::ZeroAge::Empty:
        return QString();
    case Vocabulary::ZeroAge::Zero:
        break;
    }
    return u"0"_s;
}

QDate countingDate(const Person &person, const Context &context)
{
    // The editor of the 计算年龄时间 exchange item.
    const QString &item = person.editors[FieldMap::editorOfItem(ExchangeItems::AgesCountedAt)];
    return DatesAges::countingDate(item).value_or(context.cutOff);
}

bool fill(QString &text, const Person &person, const Context &context, qsizetype limit)
{
    // Text already past limit is refused at once, so every later check may rely on text.size() <=
    // limit.
    if (text.size() > limit)
        return false;
    // Every placeholder starts with "[" and holds no other: looking only where
    // a "[" stands finds each one, without searching a long row 78 times.
    // A text of brackets galore is searched whole instead.
    constexpr size_t MostOpenings = 4096;
    std::vector<qsizetype> openings;
    bool galore = false;
    // Records up to MostOpenings "[" positions. galore is set when another "[" remains beyond
    // them, and occurrences then counts over the whole text.
    const auto findOpenings = [&] {
        openings.clear();
        qsizetype at = text.indexOf(u'[');
        for (; at >= 0 && openings.size() < MostOpenings; at = text.indexOf(u'[', at + 1))
            openings.push_back(at);
        galore = at >= 0;
    };
    const auto occurrences = [&](const QString &placeholder) -> qsizetype {
        if (galore)
            return text.count(placeholder);
        // Counts only at the recorded positions, which relies on every placeholder text starting
        // with "[".
        return std::count_if(openings.begin(), openings.end(), [&](qsizetype at) {
            return QStringView(text).sliced(at).startsWith(placeholder);
        });
    };
    findOpenings();
    for (const Vocabulary::Placeholder &placeholder : Vocabulary::placeholders()) {
        const qsizetype count = occurrences(placeholder.text);
        if (count > 0) {
            const QString value = replacement(placeholder, person, context);
            // Counted before replacing, so that the page never grows past its limit.
            const qsizetype growth = value.size() - placeholder.text.size();
            // Compares growth with the room per occurrence instead of multiplying, so a large
            // count cannot overflow. With limit 1000, text 900 and 3 occurrences, growth up to 33
            // is allowed (999 characters) and 34 is refused.
            if (growth > 0 && growth > (limit - text.size()) / count)
                return false;
            text.replace(placeholder.text, value);
            // Re-indexed because positions have moved and the value may bring new "[" openings, in
            // which later placeholders are then found.
            findOpenings();
        }
        if (placeholder.kind == Vocabulary::Kind::Date ||
            placeholder.kind == Vocabulary::Kind::Resume ||
            placeholder.kind == Vocabulary::Kind::Retirement) {
            // The forms with an option, such as "[出生日期:yyyy.mm]", are left untouched by the plain
            // replace above and are handled here.
            if (!fillOptions(text, placeholder, person, context, limit))
                return false;
            findOpenings();
        }
        if (placeholder.progress >= 0)
            context.progress(placeholder.progress);
    }
    return true;
}

std::optional<QString> recordTable(const QString &templateText, const Person &person,
                                   const AppendChoice &append, const Context &context)
{
    QString page = Templates::recordTablePart(templateText);
    // A copy with appendedRows counted, so the résumé is fitted to the box left above the rows
    // appended below.
    Context fitted = context;
    fitted.appendedRows = int(std::count(append.begin(), append.end(), true));
    // Filled with room kept for the closing tag.
    if (!fill(page, person, fitted, context.pageLimit - TableEnd.size()))
        return std::nullopt;
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (!append[k - 1])
            continue;
        // One row per chosen custom field: its name in the first cell and its value spanning the
        // rest (colspan 100).
        page += u"<tr><td>"_s + Paragraph +
                renderText(person.editors[Vocabulary::customNameEditor(k)]) +
                u"</td><td colspan=\"100\">"_s + Paragraph +
                renderText(person.editors[Vocabulary::customValueEditor(k)]) + u"</td></tr>"_s;
    }
    page += TableEnd;
    if (page.size() > context.pageLimit)
        return std::nullopt;
    return page;
}

int pageSize(const QString &boxText)
{
    // Clamped into int range, so a number too large for int becomes the value of WholeRoster.
    const qint64 n = TextRules::integerPart(TextRules::leadingNumber(boxText));
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> globalTable(const Templates::GlobalParts &parts, Walk &walk, int pageSize,
                                   const AppendChoice &append, const Context &context)
{
    // The head is filled with the page's first person, and its custom-field header cells carry
    // that person's custom names.
    const Person first = walk.current();
    QString head = parts.head;
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (append[k - 1])
            head += headCell(first, k);
    }
    if (!fill(head, first, context, context.pageLimit - TableEnd.size()))
        return std::nullopt;
    // Filled after the persons' values, so that a typed title shows as typed.
    head.replace(Templates::TitleMark, context.title.toHtmlEscaped());

    QString rows;
    const auto add = [&](bool walkEnd) {
        // head.size() is read when a row is added, after the title is in, so rows are measured
        // against the finished head.
        return addDataRow(rows, head.size(), parts, walk.current(), append, context, walkEnd);
    };
    const int last = walk.last();
    if (last < 0) {
        // No persons at all: the head alone.
    } else if (last == 0) {
        // A single person: the walk is moved to the first before its row and is left there.
        walk.moveFirst();
        if (!add(false))
            return std::nullopt;
    } else if (walk.position() == last) {
        if (!add(false))
            return std::nullopt;
        walk.moveFirst();
    } else {
        bool reachedLast = false;
        // Example with last 4 and pageSize 3: from 0 the page holds 0 to 2 and the walk stops on
        // 3. From 3 it adds 3, finds that 4 is last, adds 4 as the walk's end and returns to 0.
        for (int i = 0; i < pageSize; ++i) {
            if (walk.position() == last) {
                reachedLast = true;
                break;
            }
            if (!add(false))
                return std::nullopt;
            walk.moveNext();
        }
        if (reachedLast) {
            if (!add(true))
                return std::nullopt;
            walk.moveFirst();
        }
    }
    return head + rows + TableEnd;
}

} // namespace Filling
