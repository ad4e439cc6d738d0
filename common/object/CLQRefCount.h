#pragma once

#include <cstdint>

// The 32-bit count word of small counted objects: the count in bits 8-31, eight flag
// bits of the owning class in bits 0-7 that counting never touches. A count at the
// ceiling is never changed, so an object given it lives until the process ends.
// Not atomic: the object belongs to one thread at a time.
class CLQRefCount
{
public:
    static constexpr uint32_t kCeiling = 0xFFFFFF;

    explicit CLQRefCount(uint32_t initial) : m_word((initial & kCeiling) << 8) {}

    // Inline: every counted reference a pass takes goes through these two.
    void AddRef()
    {
        const uint32_t count = GetCount();
        if (count != kCeiling)
            SetCount(count + 1);
    }
    // The new count; 1 at the ceiling; -1 for a release at 0, which wraps to the ceiling.
    int Release()
    {
        const uint32_t count = GetCount();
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
    // Count - 1 unless it is 0; no ceiling test.
    void Decrement();

    uint32_t GetCount() const { return m_word >> 8; }
    uint8_t GetFlags() const { return static_cast<uint8_t>(m_word); }
    void SetFlags(uint8_t flags) { m_word = (m_word & ~0xFFu) | flags; }

private:
    void SetCount(uint32_t count) { m_word = (count << 8) | (m_word & 0xFFu); }

    uint32_t m_word;
};
