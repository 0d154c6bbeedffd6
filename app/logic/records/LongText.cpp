#include "logic/records/LongText.h"

namespace LongText {

Pieces split(const QString &text)
{
    Pieces pieces;
    qsizetype index = 0;
    for (QString &piece : pieces) {
        const qsizetype start = index;
        for (int count = 0; count < FieldMap::LongPieceLength && index < text.size(); ++count) {
            const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                              text.at(index + 1).isLowSurrogate();
            index += pair ? 2 : 1;
        }
        piece = text.mid(start, index - start);
    }
    return pieces;
}

QString join(const Pieces &pieces)
{
    QString text;
    for (const QString &piece : pieces)
        text += piece;
    return text;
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
