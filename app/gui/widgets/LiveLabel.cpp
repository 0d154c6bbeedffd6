/*
 * Keeps a label's accessible name equal to its shown text, since every constructor that sets a
 * text goes through the overriding setText.
 */
#include "gui/widgets/LiveLabel.h"

LiveLabel::LiveLabel(QWidget *parent) : QLabel(parent) {}

LiveLabel::LiveLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setText(text);
}

LiveLabel::LiveLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setAccessibleDescription(name);
    setText(text);
}

void LiveLabel::setText(const QString &text)
{
    // The name is written only when it differs, so setting the same text again announces no
    // change.
    QLabel::setText(text);
    // Setting the name also tells assistive technology that it changed.
    if (accessibleName() != text)
        setAccessibleName(text);
}
