#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>

// Global memory of clipboard and drag media. A medium from another program is locked for
// reading through LockedGlobal, which also gives its size (GlobalSize): readers never go
// past it.
class LockedGlobal
{
public:
    explicit LockedGlobal(HGLOBAL memory)
        : m_memory(memory),
          m_bytes(memory != nullptr ? static_cast<uint8_t*>(::GlobalLock(memory)) : nullptr),
          m_size(m_bytes != nullptr ? ::GlobalSize(memory) : 0)
    {
    }
    ~LockedGlobal()
    {
        if (m_bytes != nullptr)
            ::GlobalUnlock(m_memory);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    // Null when the handle is null or cannot be locked.
    uint8_t* GetBytes() const { return m_bytes; }
    size_t GetSize() const { return m_size; }

private:
    HGLOBAL m_memory;
    uint8_t* m_bytes;
    size_t m_size;
};

// Movable global memory owned until it is handed over (Release) to a medium or the clipboard.
class OwnedGlobal
{
public:
    OwnedGlobal() = default;
    // Movable memory holding a copy of the bytes; empty when it cannot be allocated.
    OwnedGlobal(const void* bytes, size_t size)
    {
        m_memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
        if (m_memory == nullptr)
            return;
        LockedGlobal locked(m_memory);
        if (locked.GetBytes() == nullptr) {
            ::GlobalFree(std::exchange(m_memory, nullptr));
            return;
        }
        if (size > 0)
            memcpy(locked.GetBytes(), bytes, size);
    }
    ~OwnedGlobal()
    {
        if (m_memory != nullptr)
            ::GlobalFree(m_memory);
    }
    OwnedGlobal(const OwnedGlobal&) = delete;
    OwnedGlobal& operator=(const OwnedGlobal&) = delete;

    HGLOBAL Get() const { return m_memory; }
    [[nodiscard]] HGLOBAL Release() { return std::exchange(m_memory, nullptr); }

private:
    HGLOBAL m_memory = nullptr;
};
