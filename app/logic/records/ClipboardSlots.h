#pragma once

#include <QString>

#include <array>
#include <optional>

// The eight slots of the multi-clipboard, slot 5 the newest copy and slot 12
// the oldest. A slot's text is what its label shows, so a slot that holds no
// copy reads Empty. The slots last as long as the program runs.
class ClipboardSlots
{
public:
    static constexpr int FirstSlot = 5;
    static constexpr int LastSlot = 12;
    static inline const QString Empty = QStringLiteral("[空]");

    ClipboardSlots();

    // A cut or copy of text, an empty text too: the older slots move one
    // place on, slot 12's text is lost, and slot 5 gets text.
    void copied(const QString &text);

    // Slot k, FirstSlot to LastSlot.
    QString slot(int k) const;
    // What clicking slot k inserts; nothing when it holds no copy.
    std::optional<QString> pasteText(int k) const;
    // The slots oldest first, those holding no copy left out, with nothing
    // between them.
    QString pasteAllText() const;

private:
    // Slot 5 first.
    std::array<QString, LastSlot - FirstSlot + 1> m_slots;
};
