#pragma once

#include <cstdint>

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
