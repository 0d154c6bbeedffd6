#include "reports/Filling.h"

#include "base/TextRules.h"
#include "records/DatesAges.h"

using namespace Qt::StringLiterals;

namespace Filling {

namespace {

const QString Paragraph = u"<p style=\"margin-top: 0; margin-bottom: 0\">"_s;

QString replacement(const Vocabulary::Placeholder &placeholder, const Person &person,
                    const Context &context)
{
    using Vocabulary::Kind;
    switch (placeholder.kind) {
    case Kind::Text:
        return renderText(person.editors[placeholder.editor]);
    case Kind::Date:
        return renderDate(person.editors[placeholder.editor], context.datePattern);
    case Kind::Age:
        return renderAge(person.editors[placeholder.editor], placeholder.zero, context.today);
    case Kind::Photo: {
        // A person without a photo shows none, not a picture left from another.
        const QString file = context.writePhoto(person.position);
        return file.isEmpty() ? QString() : u"<img border=\"0\" src=\""_s + file + u"\" >"_s;
    }
    }
    return QString();
}

QString headCell(const Person &person, int k)
{
    return u"<td>"_s + Paragraph + renderText(person.editors[Vocabulary::customNameEditor(k)]) +
           u"</td>"_s;
}

QString valueCell(const Person &person, int k, const QString &width)
{
    return u"<td width=\""_s + width + u"\">"_s + Paragraph +
           renderText(person.editors[Vocabulary::customValueEditor(k)]) + u"</td>"_s;
}

// One data row for the current person; the last person of a walk gets the
// width "100" for every custom field.
QString dataRow(const Templates::GlobalParts &parts, const Person &person,
                const AppendChoice &append, const Context &context, bool walkEnd)
{
    QString row = parts.row;
    fill(row, person, context);
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (append[k - 1])
            row += valueCell(person, k, k == 3 && !walkEnd ? u"10%"_s : u"100"_s);
    }
    return u"<tr>"_s + row + u"</tr>"_s;
}

} // namespace

QString renderText(const QString &text)
{
    QString rendered = text;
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

QString renderAge(const QString &dateText, Vocabulary::ZeroAge zero, const QDate &today)
{
    const int count = DatesAges::yearCount(dateText, today).value_or(0);
    if (count != 0)
        return renderText(QString::number(count));
    switch (zero) {
    case Vocabulary::ZeroAge::TwoBlanks:
        return u"  "_s;
    case Vocabulary::ZeroAge::Empty:
        return QString();
    case Vocabulary::ZeroAge::Zero:
        break;
    }
    return u"0"_s;
}

void fill(QString &text, const Person &person, const Context &context)
{
    for (const Vocabulary::Placeholder &placeholder : Vocabulary::placeholders()) {
        if (text.contains(placeholder.text))
            text.replace(placeholder.text, replacement(placeholder, person, context));
        if (placeholder.progress >= 0)
            context.progress(placeholder.progress);
    }
}

QString recordTable(const QString &templateText, const Person &person, const AppendChoice &append,
                    const Context &context)
{
    QString page = Templates::recordTablePart(templateText);
    fill(page, person, context);
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (!append[k - 1])
            continue;
        page += u"<tr><td>"_s + Paragraph +
                renderText(person.editors[Vocabulary::customNameEditor(k)]) +
                u"</td><td colspan=\"100\">"_s + Paragraph +
                renderText(person.editors[Vocabulary::customValueEditor(k)]) + u"</td></tr>"_s;
    }
    return page + u"</table>"_s;
}

int pageSize(const QString &boxText)
{
    const qint64 n = TextRules::integerPart(TextRules::leadingNumber(boxText));
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString globalTable(const Templates::GlobalParts &parts, Walk &walk, int pageSize,
                    const AppendChoice &append, const Context &context)
{
    const Person first = walk.current();
    QString head = parts.head;
    for (int k = 1; k <= Vocabulary::CustomFieldCount; ++k) {
        if (append[k - 1])
            head += headCell(first, k);
    }
    fill(head, first, context);

    QString rows;
    const int last = walk.last();
    if (last < 0) {
        // No persons at all: the head alone.
    } else if (last == 0) {
        walk.moveFirst();
        rows += dataRow(parts, walk.current(), append, context, false);
    } else if (walk.position() == last) {
        rows += dataRow(parts, walk.current(), append, context, false);
        walk.moveFirst();
    } else {
        bool reachedLast = false;
        for (int i = 0; i < pageSize; ++i) {
            if (walk.position() == last) {
                reachedLast = true;
                break;
            }
            rows += dataRow(parts, walk.current(), append, context, false);
            walk.moveNext();
        }
        if (reachedLast) {
            rows += dataRow(parts, walk.current(), append, context, true);
            walk.moveFirst();
        }
    }
    return head + rows + u"</table>"_s;
}

} // namespace Filling
