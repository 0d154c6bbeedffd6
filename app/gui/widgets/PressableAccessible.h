#pragma once

#include <QAccessibleWidget>
#include <functional>

// What a screen reader finds of a control the program draws itself and that a
// click presses: a control of the given role whose press action does what
// the click does, offered while the control is enabled.
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget *widget, QAccessible::Role role, std::function<void()> press);

    // Without a name of its own (a label that shows nothing yet) the
    // control is called by its tooltip.
    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    std::function<void()> m_press;
};
