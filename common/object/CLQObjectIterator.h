#pragma once

#include "QXV/IQXVObjectIterator.h"
#include "common/object/CLQObjectImpl.h"

// Base of the iterators: not counted (AddRef and Release do nothing; Release answers 1
// so that no caller takes the iterator for dead), freed only by Destroy. Derived classes
// supply First, Next, IsEnd and GetCurrent.
class CLQObjectIterator : public CLQObjectImpl<IQXVObjectIterator>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    void Destroy() override { delete this; }

    uintptr_t GetCurrentValue() override { return 0; }
    void Prev() override {}
    bool IsForward() override { return true; }
    void SetForward(bool) override {}
    int GetCount() override { return 0; }
};
