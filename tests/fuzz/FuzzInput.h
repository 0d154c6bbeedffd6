#pragma once

// Turns a fuzzer's bytes into the texts a target needs, and stops the run
// with a message when a target finds a rule broken.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace FuzzInput {

// The first byte chooses how the rest reads: odd as UTF-16 code units, so
// unpaired surrogates and every code point reach the code under test; even
// as UTF-8, so seed files stay readable and easy to write.
inline QString text(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype restSize = qsizetype(size - 1);
    if (data[0] & 1)
        return QString(reinterpret_cast<const QChar *>(rest), restSize / 2);
    return QString::fromUtf8(rest, restSize);
}

// The parts before and after the first NUL character; all of it and an empty
// second part when there is none.
inline std::pair<QString, QString> splitAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul < 0)
        return {text, QString()};
    return {text.first(nul), text.sliced(nul + 1)};
}

// Code units as hex, so that a report shows exactly what was read.
inline QByteArray dump(QStringView text)
{
    QByteArray out;
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0') + ' ';
    return out;
}

[[noreturn]] inline void broken(const char *rule, QStringView text, const QByteArray &detail = {})
{
    std::fprintf(stderr, "Rule broken: %s\n  text: %s\n  as UTF-16: %s\n  %s\n", rule,
                 text.toUtf8().constData(), dump(text).constData(), detail.constData());
    std::abort();
}

} // namespace FuzzInput
