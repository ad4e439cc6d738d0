#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

// Holds one object pointer and releases it when the holder goes.
class RefHolder
{
public:
    enum class Take : uint8_t
    {
        Adopt,  // the caller's reference passes to the holder
        AddRef, // the holder adds a reference of its own
    };

    RefHolder() = default;
    RefHolder(IQXVObjectRef* object, Take take);
    ~RefHolder();

    RefHolder(const RefHolder&) = delete;
    RefHolder& operator=(const RefHolder&) = delete;

    IQXVObjectRef* Get() const { return m_object; }

private:
    IQXVObjectRef* m_object = nullptr; // one reference, or null
};
