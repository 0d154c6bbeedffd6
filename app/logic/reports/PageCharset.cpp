#include "logic/reports/PageCharset.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace PageCharset {

namespace {

// A start tag of the given name, its quoted attribute values taken whole so a
// ">" inside them does not end it.
QRegularExpression startTag(const QString &name)
{
    return QRegularExpression(u"<"_s + name + uR"((?=[\s/>])(?:"[^"]*"|'[^']*'|[^'">])*>)"_s,
                              QRegularExpression::CaseInsensitiveOption);
}

// "charset=" in either form, <meta charset="gbk"> or the charset parameter
// of <meta http-equiv="Content-Type" content="text/html; charset=gbk">.
const QRegularExpression &charsetValue()
{
    static const QRegularExpression value(uR"((charset\s*=\s*)(["']?)[^"'\s;>/]*)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return value;
}

// Where a declaration goes when the page has none: inside its head, else
// inside its html element, else after its doctype (a tag before the doctype
// would put the page into quirks mode), else at the very start.
qsizetype declarationPlace(const QString &page)
{
    for (const QString &name : {u"head"_s, u"html"_s, u"!doctype"_s}) {
        const QRegularExpressionMatch tag = startTag(name).match(page);
        if (tag.hasMatch())
            return tag.capturedEnd();
    }
    return 0;
}

} // namespace

QString declare(const QString &page, const QString &charset)
{
    static const QRegularExpression meta = startTag(u"meta"_s);
    QString declared;
    declared.reserve(page.size() + 80);
    bool found = false;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &tag : meta.globalMatch(page)) {
        QString text = tag.captured();
        found = found || text.contains(charsetValue());
        declared += QStringView(page).mid(done, tag.capturedStart() - done);
        declared += text.replace(charsetValue(), u"\\1\\2"_s + charset);
        done = tag.capturedEnd();
    }
    declared += QStringView(page).mid(done);
    if (found)
        return declared;
    const QString declaration =
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">"_s.arg(charset);
    return declared.insert(declarationPlace(declared), declaration);
}

} // namespace PageCharset
