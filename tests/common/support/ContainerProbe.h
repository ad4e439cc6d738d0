#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "QXV/IQXVObjectRef.h"

// A counted object that records its AddRef and Release calls. Its count never frees it,
// so a test can read the figures after the container has gone.
class RefProbe final : public IQXVObjectRef
{
public:
    void AddRef() override { ++m_addRefs; }
    int Release() override
    {
        ++m_releases;
        return m_addRefs - m_releases;
    }

    // References added and not yet released.
    int Held() const { return m_addRefs - m_releases; }

    int m_addRefs = 0;
    int m_releases = 0;
};

// A small number stored where an object pointer goes.
inline IQXVObjectRef* PlainNumber(uintptr_t number)
{
    return reinterpret_cast<IQXVObjectRef*>(number);
}

// What a release callback was handed, (object, value), in order.
using ReleasedPairs = std::vector<std::pair<uintptr_t, uintptr_t>>;
inline ReleasedPairs g_released;

// A release callback that records into g_released.
inline void RecordRelease(void* object, uintptr_t value)
{
    g_released.emplace_back(reinterpret_cast<uintptr_t>(object), value);
}

// A small number stored where an untyped object pointer goes.
inline void* PlainObject(uintptr_t number)
{
    return reinterpret_cast<void*>(number);
}
