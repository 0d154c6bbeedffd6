#pragma once

#include "logic/records/FieldMap.h"

#include <QString>
#include <QStringView>
#include <array>

// The nine long fields are stored as four consecutive pieces of at most 127
// characters, one in 主表 and one in each auxiliary table. A character is a
// Unicode code point: a piece never ends inside a surrogate pair, so every
// piece is valid text on its own.
namespace LongText {

using Pieces = std::array<QString, FieldMap::LongPieceCount>;

// Characters 1-127, 128-254, 255-381 and 382-508 of text; the rest is not kept.
Pieces split(const QString &text);
QString join(const Pieces &pieces);
// The characters text takes of a long field's LongTextLimit, counted as
// split() counts them (a CR LF line break takes two).
qsizetype length(QStringView text);

} // namespace LongText
