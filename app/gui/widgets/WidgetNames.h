#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

// Gives a widget its documented name as objectName and accessible
// description, and its visible label as accessible name, so tests and screen
// readers find it by the same names.
inline void nameWidget(QWidget *widget, const QString &name, const QString &label = QString())
{
    widget->setObjectName(name);
    widget->setAccessibleDescription(name);
    widget->setAccessibleName(label.isEmpty() ? name : label);
}

// Paints a panel's background in one colour. A palette rather than a style
// sheet: a style sheet on a panel restyles everything inside it, which makes
// building the window with its many editors slow.
inline void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
