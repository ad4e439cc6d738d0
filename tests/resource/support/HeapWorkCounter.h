#pragma once

#include <cstddef>
#include <cstdint>

// note [counted work]
// A test that hostile input costs work linear in its size reads the input at two sizes and
// compares the heap blocks and bytes the reading allocated: four times the text allocates
// about four times as much, while a step that copies, rescans into a new buffer or rebuilds
// what was read for each new piece allocates sixteen times as much. Counts do not depend on
// the machine's speed or load, as a clock does. Under the address sanitizer its allocator
// hook sees every block (malloc and realloc too); elsewhere the program's operator new is
// replaced (HeapWorkCounter.cpp) and sees the blocks made with new. HeapWorkGrowth.h compares
// two counts. A test that what an owner made goes with it counts the blocks made and freed
// while the owner lived: the same number, where a leak leaves some made and never freed,
// whether or not a leak checker runs in that build.

// Heap blocks and their bytes, allocated (frees are not subtracted), and the blocks freed:
// m_blocks - m_freed blocks are still alive of those made while counting, when nothing
// made before was freed.
struct HeapWork
{
    uint64_t m_blocks = 0;
    uint64_t m_bytes = 0;
    uint64_t m_freed = 0;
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
