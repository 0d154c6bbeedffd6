#include "reports/Templates.h"

#include "base/WholeFile.h"
#include "reports/PageCharset.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace Templates {

namespace {
// The characters before a row tag: CR LF and the two blanks of indentation.
constexpr qsizetype RowIndent = 4;

// The first n characters of text; none for n below one.
QString firstChars(const QString &text, qsizetype n)
{
    return text.left(std::max<qsizetype>(0, n));
}
} // namespace

std::optional<QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    QStringDecoder decode(Encoding);
    return QString(decode(bytes));
}

std::optional<QString> labelText(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(slash + 1);
    if (name.size() < 4)
        return std::nullopt;
    return name.left(name.size() - 4);
}

QString recordTablePart(const QString &templateText)
{
    const qsizetype end = templateText.lastIndexOf(u"</table>"_s);
    return end < 0 ? templateText : templateText.left(end);
}

std::optional<GlobalParts> splitGlobal(const QString &text)
{
    // Positions below count from 1, as the layout rules are written.
    const qsizetype s = text.indexOf(u"[分隔符]"_s) + 1;
    if (s < 1)
        return std::nullopt;
    const QString p = text.left(s);
    const qsizetype l = p.lastIndexOf(u"<tr"_s) + 1;
    const QString v = firstChars(p, l - RowIndent);
    const qsizetype h = p.lastIndexOf(u"</tr>"_s) + 1;
    GlobalParts parts;
    parts.head = firstChars(v, h - 5);

    const QString a = text.mid(s - 1);
    const qsizetype e = a.indexOf(u"</tr>"_s) + 1;
    const QString r = e < 1 ? QString() : a.mid(e - 1 + 5);
    const qsizetype d = r.indexOf(u"<td"_s) + 1;
    const qsizetype f = r.lastIndexOf(u"</tr>"_s) + 1;
    if (d >= 1)
        parts.row = r.mid(d - 1, std::max<qsizetype>(0, f - d - RowIndent));
    return parts;
}

bool writePage(const QString &path, const QString &text)
{
    QStringEncoder encode(Encoding);
    return WholeFile::write(path, encode(PageCharset::declare(text, QString::fromLatin1(Encoding))));
}

} // namespace Templates
