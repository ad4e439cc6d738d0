#pragma once

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

// note [counted work]
// A test that hostile input costs work linear in its size reads the input at two sizes and
// compares the heap blocks and bytes the reading allocated: four times the text allocates
// about four times as much, while a step that copies, rescans into a new buffer or rebuilds
// what was read for each new piece allocates sixteen times as much. Counts do not depend on
// the machine's speed or load, as a clock does. Under the address sanitizer its allocator
// hook sees every block (malloc and realloc too); elsewhere the program's operator new is
// replaced (HeapWorkCounter.cpp) and sees the blocks made with new.

// Heap blocks and their bytes, allocated (frees are not subtracted).
struct HeapWork
{
    uint64_t m_blocks = 0;
    uint64_t m_bytes = 0;
};

// Counts what the process allocates while it lives, on any thread.
class HeapWorkCounter
{
public:
    HeapWorkCounter();

    HeapWorkCounter(const HeapWorkCounter&) = delete;
    HeapWorkCounter& operator=(const HeapWorkCounter&) = delete;

    // Blocks and bytes allocated since construction.
    HeapWork Get() const;

private:
    HeapWork m_start;
};

// Success when the work of the larger input, in blocks and in bytes, is at most 1.25 times its
// size ratio over the smaller input's work (plus 16 blocks or 4 KiB of fixed cost); the
// message gives both counts either way.
inline testing::AssertionResult WorkGrowsLinearly(const HeapWork& small, size_t smallSize,
                                                  const HeapWork& large, size_t largeSize)
{
    const double allowed = 1.25 * static_cast<double>(largeSize) / static_cast<double>(smallSize);
    const bool linear =
        static_cast<double>(large.m_blocks) <= allowed * static_cast<double>(small.m_blocks) + 16 &&
        static_cast<double>(large.m_bytes) <= allowed * static_cast<double>(small.m_bytes) + 4096;
    testing::AssertionResult result = linear ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << small.m_blocks << " blocks, " << small.m_bytes << " bytes for " << smallSize
                  << " bytes of input; " << large.m_blocks << " blocks, " << large.m_bytes << " bytes for "
                  << largeSize << " (at most " << allowed << " times as much)";
}
