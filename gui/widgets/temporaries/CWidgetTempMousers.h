#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQBinaryArrayT.h"

// The window slots that mouse behaviours took, so that a mouser that goes away leaves no
// slot pointing at it. Nothing is counted: a mouser forgets itself in its destructor.
class CWidgetTempMousers
{
public:
    // The mouser's entry (made when missing) remembers the slot; false for a null mouser or
    // when the array cannot grow.
    bool Record(IGPWidgetImpl* mouser, IGPWidgetImpl** slot);
    // Clears the slot the entry remembers, when it still holds the mouser, and removes the
    // entry.
    void Forget(IGPWidgetImpl* mouser);
    // Removes every entry that remembers the slot, without writing to it: the slot's
    // window context is going.
    void ForgetSlot(IGPWidgetImpl** slot);
    int32_t GetCount() const { return m_entries.GetCount(); }

private:
    struct Entry
    {
        IGPWidgetImpl* mouser;
        IGPWidgetImpl** slot;
    };

    static int CompareMousers(const Entry* key, const Entry* element);

    CLQBinaryArrayT<Entry> m_entries{CompareMousers};
};
