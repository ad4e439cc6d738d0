#pragma once

#include "common/object/CLQRefCount.h"
#include "common/runtime/LQAssert.h"

// AddRef and Release over the non-atomic count m_count that Derived keeps (a CLQRefCount
// word or a plain int), deleting the object as Derived when the count reaches 0; Base is
// the interface or its class of defaults. It adds no data, so the count stays where Derived
// declares it. A Derived whose count or destructor is private befriends this class.
template <typename Derived, typename Base> class CLQRefCountImpl : public Base
{
public:
    void AddRef() override { Increment(Self().m_count); }
    int Release() override
    {
        const int remaining = Decrement(Self().m_count);
        QXV_ASSERT(remaining >= 0, "an object was released more often than it was referenced");
        if (remaining == 0)
            delete &Self();
        return remaining;
    }

protected:
    CLQRefCountImpl() = default;
    ~CLQRefCountImpl() = default;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    static void Increment(CLQRefCount& count) { count.AddRef(); }
    static void Increment(int& count) { ++count; }
    // A CLQRefCount released at 0 answers -1 and wraps to its ceiling: the object lives on.
    static int Decrement(CLQRefCount& count) { return count.Release(); }
    static int Decrement(int& count) { return --count; }
};
