#pragma once

#include <cstdint>

// A match finder for LZ77 compressors. Find answers the match length at a position (1 for
// "no match", and for lengths below the shortest match) with its distance; this base class
// finds nothing and answers 0. input[0 .. position + available) must be readable.
class CLZ77Matcher
{
public:
    explicit CLZ77Matcher(int32_t longest) : m_longest(longest) {}
    virtual ~CLZ77Matcher() = default;
    CLZ77Matcher(const CLZ77Matcher&) = delete;
    CLZ77Matcher& operator=(const CLZ77Matcher&) = delete;

    virtual void Prime(const uint8_t*) {}
    virtual void Reset() {}
    virtual void SetWindow(int32_t n) { m_window = n; }
    virtual int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance);
    virtual void Insert(const uint8_t*, int32_t, int32_t) {}
    virtual void Slide() {}

    void SetShortest(int32_t shortest) { m_shortest = shortest; }
    int32_t GetWindow() const { return m_window; }

protected:
    // The bytes to compare at a position: at most the longest match and what is available.
    int32_t CompareLimit(int32_t available) const { return available < m_longest ? available : m_longest; }

    int32_t m_longest;
    int32_t m_shortest = 2;
    int32_t m_window = 0;
};

// The finder of the given name ("zip", "lzss", "bf", "kmp", "sunday"; letter case ignored), the
// finding-nothing base for any other. The caller owns it; null only when memory runs out.
CLZ77Matcher* CreateMatcher(const char* name, int32_t longest);
