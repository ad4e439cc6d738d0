#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// Base of the data objects: a user value, a change count and the names that make the
// object identifier ("%s_%d_%s@" + domain, see GetObjectIdFormat).
class IBDDataObject : public IQXVObject
{
public:
    virtual uintptr_t GetUserValue() = 0;
    virtual void SetUserValue(uintptr_t value) = 0;
    // Runs 1 .. 0x7FFFFFFE and starts again at 1; observers compare it with the last value seen.
    virtual int GetChangeCount() = 0;
    virtual void Touch() = 0;
    virtual int GetVersion() = 0;
    // Both texts are constants of the class.
    virtual const char* GetTypeName() = 0;
    virtual const char* GetSubName() = 0;
    // The attribute bag, borrowed (made on first use); null when it cannot be made.
    virtual IBDPropBag* GetAttributes() = 0;
    // A new iterator over the elements, owned by the caller; null when none.
    virtual IQXVObjectIterator* CreateIterator() = 0;

protected:
    ~IBDDataObject() = default;
};
