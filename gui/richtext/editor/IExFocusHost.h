#pragma once

// The object whose focus a texter's edit state follows (a graph editor's text object): told
// when the texter gains and loses the focus. Borrowed for the call.
class IExFocusHost
{
public:
    // Answers whether the host takes the focus; the edit state keeps the answer.
    virtual bool OnFocusGained() = 0;
    virtual void OnFocusLost() = 0;

protected:
    ~IExFocusHost() = default;
};
