#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// The storage of the small marks a coloured text holds by the hundred thousand (token
// begins and ends, token fonts and font ends): see note [mark chunks] in CExMarkPool.cpp.
// Any thread may take and give back blocks.
class CExMarkPool
{
public:
    // The largest object a block holds; larger ones come from the heap one by one.
    static constexpr size_t kMaxObject = 40;
    static constexpr uint32_t kBlocksPerChunk = 256;

    // A block for an object of the size; null when memory ran out.
    [[nodiscard]] static void* Take(size_t size) noexcept;
    // Gives back a block Take answered for an object of the same size.
    static void Give(void* block, size_t size) noexcept;
    // The chunks taken from the heap so far, those not given back to it, and the blocks the
    // current chunk has left.
    static int64_t GetChunksMade() noexcept;
    static int64_t GetChunksHeld() noexcept;
    static uint32_t GetBlocksLeft() noexcept;
};

// Puts the objects of a class (and of classes derived from it) in the pool, as the base
// between the class and its own base; a second base would slow every cast to the class.
template <typename Base> class CExPooledMark : public Base
{
public:
    using Base::Base;

    static void* operator new(size_t size)
    {
        void* block = CExMarkPool::Take(size);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    static void* operator new(size_t size, const std::nothrow_t&) noexcept { return CExMarkPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { CExMarkPool::Give(block, size); }
};
