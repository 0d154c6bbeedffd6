#pragma once

// Raises a flag (ProgrammaticEdit, RefillingEditors, a controller's own
// busy flag, ...) for the span of a scope and lowers it when the scope is
// left, by whatever path, so no early return leaves it raised.
//
// Lowered rather than restored: the program's routines lower their flag at
// their end whatever it was before, and others rely on it (a find step that
// moves to another person counts the replacements there as typed, because
// loading the person lowered ProgrammaticEdit).
class RaisedFlag
{
public:
    explicit RaisedFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RaisedFlag() { m_flag = false; }
    RaisedFlag(const RaisedFlag &) = delete;
    RaisedFlag &operator=(const RaisedFlag &) = delete;

private:
    bool &m_flag;
};
