#pragma once

#include "common/object/CLQAtomicCount.h"
#include "common/runtime/LQAssert.h"

// AddRef and Release with an atomic count over any counted interface (or a class of
// defaults such as CLQObjectImpl<I>), for objects that threads share: the last Release
// deletes the object on whichever thread it happens.
template <typename Base> class CLQSharedCount : public Base
{
public:
    void AddRef() override { m_count.Increment(); }
    int Release() override
    {
        int remaining = m_count.Decrement();
        QXV_ASSERT(remaining >= 0, "a shared object was released more often than it was referenced");
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    explicit CLQSharedCount(int initialCount = 1) : m_count(initialCount) {}
    ~CLQSharedCount() override = default;

private:
    CLQAtomicCount m_count;
};
