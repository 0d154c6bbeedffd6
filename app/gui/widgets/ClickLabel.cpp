/*
 * Turns three kinds of input into the clicked() signal: a left click released inside the label,
 * Enter, Return or Space while it has focus, and an assistive tool's press action. An
 * accessibility factory, installed once on first construction, presents every ClickLabel as a link
 * whose press action calls press().
 */
#include "gui/widgets/ClickLabel.h"

#include "gui/widgets/PressableAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// Returning null for any other class or object lets Qt's other factories or its defaults handle
// it.
QAccessibleInterface *clickLabelFactory(const QString &className, QObject *object)
{
    if (className != "ClickLabel"_L1 || !object || !object->isWidgetType())
        return nullptr;
    auto *label = static_cast<ClickLabel *>(object);
    return new PressableAccessible(label, QAccessible::Link, [label] { label->press(); });
}

void installAccessible()
{
    // A function-local static is initialised once, so the factory is installed only once however
    // many labels are built.
    static const bool installed = [] {
        QAccessible::installFactory(clickLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : LiveLabel(parent)
{
    installAccessible();
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : LiveLabel(text, parent)
{
    installAccessible();
}

ClickLabel::ClickLabel(const QString &name, const QString &text, QWidget *parent)
    : LiveLabel(name, text, parent)
{
    installAccessible();
}

void ClickLabel::press()
{
    emit clicked();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the label before release does not click; the base class still
    // gets the event.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    LiveLabel::mouseReleaseEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    // These keys are consumed and not passed to LiveLabel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    LiveLabel::keyPressEvent(event);
}
