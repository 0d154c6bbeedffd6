#pragma once

#include <QString>
#include <optional>

// Template files: reading them, the page part of a record-table template and
// the split of a global-table template into its head and its row.
namespace Templates {

// Templates and report pages are GB18030, a superset of GBK, so rare
// characters of names survive. Browsers do not read its four-byte characters
// under the GBK label, so a written page declares GB18030 itself.
inline constexpr const char *Encoding = "GB18030";

// Templates larger than this are refused rather than read into memory.
constexpr qint64 MaximumBytes = 32 * 1024 * 1024;

// The whole text of a template file: UTF-8 when the file is sound UTF-8 and
// says so (a byte order mark or a meta charset), GB18030 otherwise. nullopt
// when it cannot be read, is no regular file or is larger than MaximumBytes.
std::optional<QString> read(const QString &path);
// The text of a template's bytes, UTF-8 or GB18030 as read() chooses.
QString decode(const QByteArray &bytes);

// What a template-name label shows for path: the name after the last "\" or
// "/" without its last four characters; nullopt (label unchanged) when that
// name is shorter than four characters.
std::optional<QString> labelText(const QString &path);
inline const QString NoTemplateLabel = QStringLiteral("请加载一个模板");
// Where a global-table template puts the roster's title: the page's, not a
// person's, so it is filled once for the head.
inline const QString TitleMark = QStringLiteral("[标题]");

// A record-table template cut before its last "</table>"; the whole text when
// it has none.
QString recordTablePart(const QString &templateText);

struct GlobalParts
{
    // Everything up to the last cell of the last head row.
    QString head;
    // The cells of the row template, repeated for every record.
    QString row;
};
// The split of a global-table template; nullopt without "[分隔符]".
std::optional<GlobalParts> splitGlobal(const QString &templateText);

// Writes a report page whole (beside it, then renamed) in GB18030, its meta
// charset saying so.
bool writePage(const QString &path, const QString &text);

} // namespace Templates
