#pragma once

#include <QString>

class QFrame;

// The left pane as the areas that put sections into it see it.
class PaneSections
{
public:
    virtual ~PaneSections() = default;
    // Sections stand at fixed places (twips) that the menus guide to, so their
    // rows are compact: one row of text is RowHeight pixels.
    static constexpr int RowHeight = 16;
    // A section's content area, placed at top (twips) inside the inner area,
    // under its heading.
    virtual QFrame *addSection(const QString &name, const QString &caption, int top,
                               int height) = 0;
};
