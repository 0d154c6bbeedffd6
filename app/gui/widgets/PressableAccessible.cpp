/*
 * Wraps a self-drawn widget for assistive technology, adding a press action that calls the given
 * function. The action is listed and carried out only while the widget is enabled, and an empty
 * name falls back to the tooltip.
 */
#include "gui/widgets/PressableAccessible.h"

#include <QWidget>

PressableAccessible::PressableAccessible(QWidget *widget, QAccessible::Role role,
                                         std::function<void()> press)
    : QAccessibleWidget(widget, role), m_press(std::move(press))
{
}

QString PressableAccessible::text(QAccessible::Text type) const
{
    const QString text = QAccessibleWidget::text(type);
    if (type == QAccessible::Name && text.isEmpty())
        return widget()->toolTip();
    return text;
}

QStringList PressableAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is listed first, before the base widget's own actions.
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void PressableAccessible::doAction(const QString &actionName)
{
    // Any other action name goes to the base implementation unchanged.
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        m_press();
}

QStringList PressableAccessible::keyBindingsForAction(const QString &actionName) const
{
    // The press has no key binding of its own to report.
    if (actionName == pressAction())
        return {};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
