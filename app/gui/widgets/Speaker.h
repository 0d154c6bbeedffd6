#pragma once

#include <QString>

// Where an area speaks to the user: the assistant's balloon. Areas below the
// window receive this rather than the assistant itself.
class Speaker
{
public:
    virtual ~Speaker() = default;
    // A message: balloon text, an animation, and the balloon reset 8 s later.
    virtual void say(const QString &text, const QString &animation) = 0;
    // Balloon text and animation without restarting the reset, for a note
    // that must not outlast the one before it.
    virtual void note(const QString &text, const QString &animation) = 0;
    // Takes text back when the balloon still shows it: what it said no
    // longer holds.
    virtual void withdraw(const QString &text) = 0;
};
