/*
 * Validates identity card numbers and reads birth dates from them. passes accepts an empty text,
 * 15 digits, or 17 digits followed by the check character that checkCharacter computes. birthDate
 * reads the date at DateStart and puts 19 in front for the old form. birthDateConflict compares
 * that date with one typed by hand.
 */
#include "logic/records/IdentityNumber.h"

#include "logic/base/TextRules.h"

using namespace Qt::StringLiterals;

namespace IdentityNumber {

namespace {

constexpr int Length = 18;
constexpr int OldLength = 15;
constexpr int Weights[Length - 1] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
// The check character for each remainder of the weighted sum modulo 11.
constexpr char16_t CheckCharacters[] = u"10X98765432";
constexpr int DateStart = 6;

bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QChar checkCharacter(QStringView first17)
{
    int sum = 0;
    // Multiplies each of the first 17 digits by its weight and adds them up; passes has already
    // confirmed they are digits.
    for (int k = 0; k < Length - 1; ++k)
        sum += (first17[k].unicode() - u'0') * Weights[k];
    return QChar(CheckCharacters[sum % 11]);
}

} // namespace

bool passes(const QString &text)
{
    if (text.isEmpty())
        return true;
    // The old form has no check character, so only its digits are tested.
    if (text.size() == OldLength)
        return allDigits(text);
    if (text.size() != Length || !allDigits(QStringView(text).first(Length - 1)))
        return false;
    // toUpper lets a lowercase x match X.
    return text.back().toUpper() == checkCharacter(QStringView(text).first(Length - 1));
}

QString message()
{
    return u"身份证号字段填写错误，请填写18位（最后一位是校验码，可以是X）或者15位的身份证号码"_s;
}

std::optional<QDate> birthDate(const QString &text)
{
    if (text.isEmpty() || !passes(text))
        return std::nullopt;
    const bool old = text.size() == OldLength;
    // Old numbers hold a six-digit date at offset 6, so 19 is put in front to make eight digits.
    const QDate date = old ? QDate::fromString(u"19"_s + text.mid(DateStart, 6), u"yyyyMMdd"_s)
                           : QDate::fromString(text.mid(DateStart, 8), u"yyyyMMdd"_s);
    // Digits that pass can still be no calendar date, such as a month 13.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString birthDateConflict(const QString &number, const QString &birthDateText)
{
    const std::optional<QDate> inNumber = birthDate(number);
    const std::optional<QDate> typed = TextRules::readDate(birthDateText);
    // Nothing is reported when either date is missing or unreadable.
    if (!inNumber || !typed || *inNumber == *typed)
        return QString();
    return u"请注意：身份证号中的出生日期是%1，与出生日期字段的“%2”不一致"_s.arg(
        inNumber->toString(u"yyyy-M-d"_s), birthDateText);
}

} // namespace IdentityNumber
