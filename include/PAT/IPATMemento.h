#pragma once

#include <cstdint>

// A plain record of some state of another object; not counted. Its owner frees it with
// Destroy. User-interface thread only.
class IPATMemento
{
public:
    // Records the state of the subject; the base records nothing.
    virtual void Record(uintptr_t subject) = 0;
    // Puts the recorded state back; the base has nothing to put back.
    virtual void Restore() = 0;
    // Deletes the memento.
    virtual void Destroy() = 0;

protected:
    virtual ~IPATMemento() = default;
};
