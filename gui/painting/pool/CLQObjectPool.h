#pragma once

#include <cstdint>
#include <vector>

#include "QXV/ForwardQXV.h"

// Spare objects kept per kind for reuse, at most kLimit of each kind. Take pops a spare or
// makes one (CreateObject); Give keeps the object, or discards it (DiscardObject) when its
// kind is full or out of range. The pool owns the references of the spares it keeps.
//
// A derived pool that overrides DiscardObject calls DiscardAll in its own destructor: by
// the time the base destructor runs, only the base DiscardObject (a release) is left.
class CLQObjectPool
{
public:
    static constexpr uint16_t kLimit = 256;

    explicit CLQObjectPool(uint8_t kinds);
    CLQObjectPool(const CLQObjectPool&) = delete;
    CLQObjectPool& operator=(const CLQObjectPool&) = delete;
    // Discards every spare left.
    virtual ~CLQObjectPool();

    // A new object of the kind with one reference for the caller; null here.
    virtual IQXVObject* CreateObject(uint8_t kind);
    // Gives up an object the pool does not keep; releases it here.
    virtual void DiscardObject(uint8_t kind, IQXVObject* object);

    // A spare of the kind, with its reference handed to the caller; CreateObject's answer
    // when none is kept or the kind is out of range.
    IQXVObject* Take(uint8_t kind);
    // Takes over the caller's reference. Null does nothing.
    void Give(uint8_t kind, IQXVObject* object);
    // The number of spares kept of the kind; 0 out of range.
    uint16_t GetSpareCount(uint8_t kind) const;

protected:
    // Hands every spare to DiscardObject.
    void DiscardAll();

private:
    std::vector<std::vector<IQXVObject*>> m_spares; // one stack per kind, each spare counted
};
