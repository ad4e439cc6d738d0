#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// Iteration over objects and values. Iterators are not counted: AddRef and Release do
// nothing, and IQXVObject::Destroy (which every iterator overrides) is the only way to
// free one. Whoever receives an iterator destroys it.
class IQXVObjectIterator : public IQXVObject
{
public:
    // word: callers pass 0.
    virtual void First(uint32_t word) = 0;
    virtual void Next() = 0;
    virtual bool IsEnd(uint32_t word) = 0;
    // The current element: an object, or a name text for property-bag iterators; borrowed.
    virtual void* GetCurrent() = 0;
    virtual uintptr_t GetCurrentValue() = 0;
    virtual void Prev() = 0;
    virtual bool IsForward() = 0;
    virtual void SetForward(bool forward) = 0;
    // The number of elements walked where the iterator knows it, else 0.
    virtual int GetCount() = 0;

    virtual ~IQXVObjectIterator() = default;
};
