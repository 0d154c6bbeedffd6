#pragma once

#include "logic/records/FieldMap.h"

#include <QString>
#include <QStringView>
#include <array>

// The nine long fields are stored as four consecutive pieces of at most 127
// characters, one in 主表 and one in each auxiliary table, and the rest
// beyond those 508 in the field's column of the exchange items. A character
// is a Unicode code point: a piece never ends inside a surrogate pair, so
// every piece is valid text on its own.
namespace LongText {

using Pieces = std::array<QString, FieldMap::LongPieceCount>;

// Characters 1-127, 128-254, 255-381 and 382-508 of text.
Pieces split(const QString &text);
// What text has beyond the four pieces: character 509 on.
QString rest(const QString &text);
QString join(const Pieces &pieces, const QString &rest = QString());
// What a long field holds of text: its first LongTextLimit characters.
QString fitting(const QString &text);
// The characters text takes of a long field's LongTextLimit, counted as
// split() counts them (a CR LF line break takes two).
qsizetype length(QStringView text);

} // namespace LongText
