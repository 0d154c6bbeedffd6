#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Cut and copy follow the selection of the field editor that last had the
// focus, checked as the pointer moves over the editors, the work area, the
// views and the toolbar: with text selected they are offered, without it
// they are hidden and greyed.
class SelectionTracking : public QObject
{
    Q_OBJECT
public:
    // Both are required.
    struct Hooks
    {
        // The editor that last had the focus has text selected.
        std::function<bool()> hasSelection;
        // Offers (shows and enables) or withdraws cut and copy.
        std::function<void(bool available)> setCutCopyAvailable;
    };

    explicit SelectionTracking(Hooks hooks, QObject *parent = nullptr);

    // Pointer moves over widget, buttons held or not, are tracked from now on.
    void watch(QWidget *widget);
    // One pointer move at (x, y) twips inside the control under the pointer.
    void pointerMoved(int x, int y);
    // Where the pointer was last seen without a selection, in twips.
    QPoint lastPosition() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Hooks m_hooks;
    QPoint m_last;
};
