// Long-text split and join: a text within the four pieces comes back whole,
// a longer one as its first characters and the rest, and every piece is
// valid text on its own within its length.

#include "FuzzInput.h"
#include "logic/records/FieldMap.h"
#include "logic/records/LongText.h"

using FuzzInput::broken;

namespace {

// Characters as the long fields count them: a surrogate pair is one.
qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return count;
}

// The first n characters of text.
QStringView firstCharacters(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype count = 0; count < n && i < text.size(); ++count)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return text.first(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text = FuzzInput::text(data, size);
    // Short inputs reach the piece boundaries only with help: the second byte
    // repeats a short text up to 64 times, so every boundary gets crossed.
    if (size > 1 && text.size() < FieldMap::LongTableLimit)
        text = text.repeated(1 + data[1] % 64);

    const LongText::Pieces pieces = LongText::split(text);
    const QString joined = LongText::join(pieces);
    if (characterCount(text) <= FieldMap::LongTableLimit) {
        if (joined != text)
            broken("join(split(x)) gives x back within the pieces", text, joined.toUtf8());
    } else if (joined != firstCharacters(text, FieldMap::LongTableLimit)) {
        broken("join(split(x)) keeps the first characters of a longer text", text);
    }
    if (LongText::join(pieces, LongText::rest(text)) != text)
        broken("the pieces and the rest give the whole text", text);
    if (LongText::fitting(text) != firstCharacters(text, FieldMap::LongTextLimit))
        broken("a long field holds the first characters up to its limit", text);

    for (size_t k = 0; k < pieces.size(); ++k) {
        const QString &piece = pieces[k];
        if (characterCount(piece) > FieldMap::LongPieceLength)
            broken("a piece holds at most its length", text);
        // A piece before a non-empty one is full: text moves on to the next
        // piece only when the one before can take no more.
        if (k + 1 < pieces.size() && !pieces[k + 1].isEmpty() &&
            characterCount(piece) != FieldMap::LongPieceLength)
            broken("pieces fill in order", text);
        if (!piece.isEmpty() && piece.back().isHighSurrogate() && k + 1 < pieces.size() &&
            !pieces[k + 1].isEmpty() && pieces[k + 1].front().isLowSurrogate())
            broken("no piece ends inside a surrogate pair", text);
    }
    return 0;
}
