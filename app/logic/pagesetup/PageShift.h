#pragma once

#include <QString>

// How far the printed page moves on its paper, right and down, in the print
// program's shift units. Both sides live in the settings store the main
// program and the print program share, as the user typed them ("1.5",
// "1厘米"): printing reads each text's leading number.
struct PageShift
{
    QString right;
    QString down;

    // The settings keys, also read by the print program.
    static inline const QString RightKey = QStringLiteral("PL");
    static inline const QString DownKey = QStringLiteral("PT");

    // The shift the store holds; a side never written is "".
    static PageShift saved();
    // Each side is saved alone, as its box changes.
    static void saveRight(const QString &text);
    static void saveDown(const QString &text);
};
