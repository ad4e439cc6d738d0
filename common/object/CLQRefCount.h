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

    // Inline: every counted reference a pass takes goes through these two. They work on
    // the whole word, so that the flag byte below the count is never unpacked.
    void AddRef()
    {
        if (m_word < kCeilingWord)
            m_word += kOne;
    }
    // The new count; 1 at the ceiling; -1 for a release at 0, which wraps to the ceiling.
    int Release()
    {
        const uint32_t word = m_word;
        // One unsigned test for a count from 1 to below the ceiling, the common case.
        if (word - kOne < kCeilingWord - kOne) {
            m_word = word - kOne;
            return static_cast<int>((word - kOne) >> 8);
        }
        if (word >= kCeilingWord)
            return 1;
        // Released more often than referenced: the object lives on rather than dying twice.
        m_word = word | kCeilingWord;
        return -1;
    }
    // Count - 1 unless it is 0; no ceiling test.
    void Decrement();

    uint32_t GetCount() const { return m_word >> 8; }
    uint8_t GetFlags() const { return static_cast<uint8_t>(m_word); }
    void SetFlags(uint8_t flags) { m_word = (m_word & ~0xFFu) | flags; }

private:
    static constexpr uint32_t kOne = 1u << 8;
    static constexpr uint32_t kCeilingWord = kCeiling << 8; // any word at or above it holds the ceiling

    void SetCount(uint32_t count) { m_word = (count << 8) | (m_word & 0xFFu); }

    uint32_t m_word;
};
