#pragma once

#include <array>

// Who is writing into the record form's editors. The editors' change handler
// tests a text and records it for undo only when the user typed it (not
// ProgrammaticEdit), and counts it as a change of the document only when the
// user made it (not ProgrammaticUpdate); refilling the editors from the rows
// (RefillingEditors) is neither. The form's controllers, the pane commands,
// the view switch and the save raise these around what they write; the
// user's own edit lowers the first two.
class EditorWrites
{
public:
    enum Flag { ProgrammaticEdit, ProgrammaticUpdate, RefillingEditors, FlagCount };

    bool raised(Flag flag) const { return m_flags[flag]; }
    // Raised until lowered: a step that stops half way leaves its flags
    // raised on purpose, and the user's next edit lowers them.
    void raise(Flag flag) { m_flags[flag] = true; }
    void lower(Flag flag) { m_flags[flag] = false; }
    // The user edits: what follows is theirs.
    void userEdits()
    {
        m_flags[ProgrammaticEdit] = false;
        m_flags[ProgrammaticUpdate] = false;
    }

    // Raises a flag for the span of a scope, so no early return leaves it
    // raised. Left, it is lowered rather than restored (Lower): the
    // program's routines lower their flag at their end whatever it was
    // before, and others rely on it (a find step that moves to another
    // person counts the replacements there as typed, because loading the
    // person lowered ProgrammaticEdit). Restore puts it back as it was, for
    // a step that may run inside another one.
    class Raise
    {
    public:
        enum OnExit { Lower, Restore };
        Raise(EditorWrites &writes, Flag flag, OnExit onExit = Lower)
            : m_flag(writes.m_flags[flag]), m_after(onExit == Restore && m_flag)
        {
            m_flag = true;
        }
        ~Raise() { m_flag = m_after; }
        Raise(const Raise &) = delete;
        Raise &operator=(const Raise &) = delete;

    private:
        bool &m_flag;
        bool m_after;
    };

private:
    std::array<bool, FlagCount> m_flags{};
};
