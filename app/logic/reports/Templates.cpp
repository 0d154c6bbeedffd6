#include "logic/reports/Templates.h"

#include "logic/base/WholeFile.h"
#include "logic/reports/PageCharset.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// A page that says it is UTF-8: a byte order mark, or a meta tag of its head
// naming the charset.
bool declaresUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    static const QRegularExpression meta(u"<meta\\b[^>]*\\bcharset\\s*=\\s*[\"']?\\s*utf-?8\\b"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const qsizetype body = bytes.indexOf("<body");
    const QByteArray head = body < 0 ? bytes : bytes.left(body);
    return meta.match(QString::fromLatin1(head)).hasMatch();
}

// The text of a UTF-8 page; nullopt when the bytes are no sound UTF-8.
std::optional<QString> utf8Text(const QByteArray &bytes)
{
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    // The decoder drops the first byte order mark; a file marked twice by
    // two tools keeps the second, which belongs to the page no more.
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar(QChar::ByteOrderMark))
        ++marks;
    return text.mid(marks);
}
} // namespace

std::optional<QString> read(const QString &path)
{
    // Only a regular file: a device would never end and a pipe would block.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumBytes)
        return std::nullopt;
    // No more than the limit, should the file have grown meanwhile.
    const QByteArray bytes = file.read(MaximumBytes + 1);
    if (file.error() != QFile::NoError || bytes.size() > MaximumBytes)
        return std::nullopt;
    return decode(bytes);
}

QString decode(const QByteArray &bytes)
{
    if (declaresUtf8(bytes)) {
        if (auto text = utf8Text(bytes))
            return *text;
    }
    QStringDecoder gb(Encoding);
    return gb(bytes);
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
    return WholeFile::write(path,
                            encode(PageCharset::declare(text, QString::fromLatin1(Encoding))));
}

} // namespace Templates
