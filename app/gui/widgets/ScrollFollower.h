#pragma once

#include <QObject>

class QScrollBar;
class ScrollBar;

// Ties one of the window's drawn scroll bars (0 to 100) to a scrolled area's
// own bar, whose picture is hidden: moving the drawn bar scrolls the area,
// and the area scrolling itself (the keyboard focus moving to a field out of
// sight, the wheel over the area) moves the drawn bar along.
class ScrollFollower : public QObject
{
    Q_OBJECT
public:
    ScrollFollower(ScrollBar &bar, QScrollBar &content, QObject *parent = nullptr);

    // The area is followed only while it is shown.
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    void barMoved(int value);
    void contentMoved(int value);

    ScrollBar &m_bar;
    QScrollBar &m_content;
    bool m_enabled = false;
    // Set while the drawn bar follows the area, so that its change does not
    // scroll the area back by the rounding to whole percent.
    bool m_following = false;
};
