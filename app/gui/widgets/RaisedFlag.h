#pragma once

// Raises a flag of its owner's for the span of a scope and lowers it when
// the scope is left, by whatever path, so no early return leaves it raised.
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
