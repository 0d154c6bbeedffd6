/*
 * Parses the print program's argument text. It splits at the first "*" and the first "O" after it,
 * then reads each part by its integer part. The first failure returns a Reading whose error names
 * the fault and ends with the expected form.
 */
#include "logic/pagesetup/PrintArguments.h"

#include "logic/base/TextRules.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace PrintArguments {

namespace {

// Appended to every refusal, so each message shows an example of the right form.
const QString Form = u"打印参数应为“宽*高O方向”，例如“ 12000* 9000O1”。"_s;

std::optional<qint64> wholePart(const QString &text)
{
    const std::optional<double> number = TextRules::readNumber(text);
    if (!number)
        return std::nullopt;
    // The number is cut to its integer part: " 12000.7" counts as 12000.
    return TextRules::integerPart(*number);
}

bool sizeFits(std::optional<qint64> twips)
{
    // Fails on a part that is not a number, on 0 or less, and on anything above MaxTwips.
    return twips && *twips > 0 && *twips <= MaxTwips;
}

Reading refused(const QString &error)
{
    Reading reading;
    reading.error = error + Form;
    return reading;
}

} // namespace

Reading read(const QString &text)
{
    const qsizetype star = text.indexOf(u'*');
    if (star < 0)
        return refused(u"打印参数“%1”缺少宽与高之间的“*”。"_s.arg(text));
    // The search starts after the star, so the "O" must come after it.
    const qsizetype o = text.indexOf(u'O', star + 1);
    if (o < 0)
        return refused(u"打印参数“%1”缺少方向之前的“O”。"_s.arg(text));

    // For " 12000* 9000O1" the parts are " 12000", " 9000" and "1".
    const QString widthText = text.left(star);
    const QString heightText = text.mid(star + 1, o - star - 1);
    const QString orientationText = text.mid(o + 1);
    const std::optional<qint64> width = wholePart(widthText);
    if (!sizeFits(width))
        return refused(u"页面宽度“%1”不是 1 到 %2 缇之间的数。"_s.arg(widthText).arg(MaxTwips));
    const std::optional<qint64> height = wholePart(heightText);
    if (!sizeFits(height))
        return refused(u"页面高度“%1”不是 1 到 %2 缇之间的数。"_s.arg(heightText).arg(MaxTwips));
    const std::optional<qint64> orientation = wholePart(orientationText);
    // "2.9" has integer part 2, so it is accepted as landscape.
    if (!orientation || (*orientation != 1 && *orientation != 2))
        return refused(u"打印方向“%1”既不是 1（纵向）也不是 2（横向）。"_s.arg(orientationText));

    Reading reading;
    reading.width = *width;
    reading.height = *height;
    reading.orientation = int(*orientation);
    return reading;
}

} // namespace PrintArguments
