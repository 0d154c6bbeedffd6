#pragma once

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
