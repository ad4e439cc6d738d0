#include "common/object/CLQRefCount.h"

void CLQRefCount::AddRef()
{
    uint32_t count = GetCount();
    if (count != kCeiling)
        SetCount(count + 1);
}

int CLQRefCount::Release()
{
    uint32_t count = GetCount();
    if (count == kCeiling)
        return 1;
    if (count == 0) {
        // Released more often than referenced: the object lives on rather than dying twice.
        SetCount(kCeiling);
        return -1;
    }
    SetCount(count - 1);
    return static_cast<int>(count - 1);
}

void CLQRefCount::Decrement()
{
    uint32_t count = GetCount();
    if (count != 0)
        SetCount(count - 1);
}
