/*
 * Cuts long texts on character boundaries. split gives the LongPieceCount pieces of
 * LongPieceLength characters that the person tables keep, and rest gives what lies beyond them.
 * join puts the pieces back together. length counts characters, with a surrogate pair counted as
 * one.
 */
#include "logic/records/LongText.h"

namespace LongText {

namespace {

// The index in text after count characters from start.
qsizetype after(const QString &text, qsizetype start, qsizetype count)
{
    qsizetype index = start;
    // A pair counts as one character, so a cut never falls between its halves; a lone surrogate
    // counts alone.
    for (qsizetype n = 0; n < count && index < text.size(); ++n) {
        const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                          text.at(index + 1).isLowSurrogate();
        index += pair ? 2 : 1;
    }
    return index;
}

} // namespace

Pieces split(const QString &text)
{
    Pieces pieces;
    qsizetype index = 0;
    // Example: 300 characters give pieces of 127, 127 and 46, and an empty fourth piece.
    for (QString &piece : pieces) {
        const qsizetype end = after(text, index, FieldMap::LongPieceLength);
        piece = text.mid(index, end - index);
        index = end;
    }
    return pieces;
}

QString rest(const QString &text)
{
    return text.mid(after(text, 0, FieldMap::LongTableLimit));
}

QString fitting(const QString &text)
{
    return text.left(after(text, 0, FieldMap::LongTextLimit));
}

QString join(const Pieces &pieces, const QString &rest)
{
    QString text;
    for (const QString &piece : pieces)
        text += piece;
    return text + rest;
}

qsizetype length(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < text.size(); ++index, ++count) {
        if (text.at(index).isHighSurrogate() && index + 1 < text.size() &&
            text.at(index + 1).isLowSurrogate())
            ++index;
    }
    return count;
}

} // namespace LongText
