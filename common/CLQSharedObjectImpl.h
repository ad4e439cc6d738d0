#pragma once

#include "common/CLQAtomicCount.h"
#include "common/CLQObjectImpl.h"

// The IQXVObject defaults with an atomic count, for objects that threads share: the last
// Release deletes the object on whichever thread it happens.
template <typename Interface> class CLQSharedObjectImpl : public CLQObjectImpl<Interface>
{
public:
    void AddRef() override { m_count.Increment(); }
    int Release() override
    {
        int remaining = m_count.Decrement();
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    explicit CLQSharedObjectImpl(int initialCount = 1) : m_count(initialCount) {}
    ~CLQSharedObjectImpl() override = default;

private:
    CLQAtomicCount m_count;
};
