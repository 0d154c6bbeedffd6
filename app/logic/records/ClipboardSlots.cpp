/*
 * Keeps the multi-clipboard's copies in a fixed array, newest at index 0, and shifts them one
 * place on with each copy.
 */
#include "logic/records/ClipboardSlots.h"

#include <algorithm>

ClipboardSlots::ClipboardSlots()
{
    m_slots.fill(Empty);
}

void ClipboardSlots::copied(const QString &text)
{
    // Each element moves one place towards the end, so the last one is overwritten before slot 5
    // takes the new text.
    std::move_backward(m_slots.begin(), m_slots.end() - 1, m_slots.end());
    m_slots.front() = text;
}

QString ClipboardSlots::slot(int k) const
{
    Q_ASSERT(k >= FirstSlot && k <= LastSlot);
    return m_slots.at(std::size_t(k - FirstSlot));
}

std::optional<QString> ClipboardSlots::pasteText(int k) const
{
    const QString text = slot(k);
    if (text == Empty)
        return std::nullopt;
    return text;
}

QString ClipboardSlots::pasteAllText() const
{
    QString joined;
    // Walking the array in reverse yields the oldest copy first.
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
        if (*it != Empty)
            joined += *it;
    }
    return joined;
}
