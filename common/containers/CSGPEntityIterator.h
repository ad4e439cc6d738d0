#pragma once

#include <cstdint>

#include "common/containers/LQListFlags.h"
#include "common/object/CLQObjectIterator.h"

class CSGPEntity;

// Walks the children of an entity list from its terminator, in the direction it was made
// with. Made on the terminator: IsEnd is true until First. IsForward answers true
// whatever the direction, and SetForward does nothing.
class CSGPEntityIterator : public CLQObjectIterator
{
public:
    CSGPEntityIterator(CSGPEntity* terminator, ListDirection direction);

    // The first child when forward, else the last.
    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current entity; the terminator at the end.
    void* GetCurrent() override;
    // One step against the direction.
    void Prev() override;

private:
    CSGPEntity* Step(CSGPEntity* from, bool forward) const;

    CSGPEntity* m_terminator; // not owned
    CSGPEntity* m_current;
    ListDirection m_direction;
};
