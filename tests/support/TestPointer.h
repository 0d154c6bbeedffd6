#pragma once

// The real pointer stays where the last test, or the last test program on
// the same display, left it. A window that opens under it gets pointer
// events no test made: a hover underline, a tooltip, a highlighted button.
// Every window test puts it out of the way before its window shows.

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace TestPointer {

// Moves the real pointer to global and waits until the display has it there.
inline bool place(const QPoint &global)
{
    QCursor::setPos(global);
    return QTest::qWaitFor([&global] { return QCursor::pos() == global; }, 2000);
}

// The last pixel of the screen: on the maximised main window only the corner
// piece of its frame, which reacts to nothing but a drag; small test windows
// open far from it.
inline QPoint restingPlace()
{
    return QGuiApplication::primaryScreen()->availableGeometry().bottomRight();
}

inline bool park()
{
    return place(restingPlace());
}

} // namespace TestPointer
