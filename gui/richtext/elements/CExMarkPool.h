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

    // While a run lives on a thread's stack, the thread's blocks come from those the current
    // chunk has left, taken for the run all at once under one lock instead of one lock for
    // each block, and handed out in the order Take would hand them out; a block the thread
    // gives back to that chunk is the run's next one, as it would be the pool's. What the
    // run did not hand out goes back when it ends. Runs nest: the outermost hands out.
    class Run
    {
    public:
        Run() noexcept;
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        friend class CExMarkPool;

        // The next block to hand out; null when memory ran out.
        void* TakeBlock() noexcept;
        // Takes what the current chunk has left (a new chunk's when it has nothing left);
        // false when memory ran out.
        bool Refill() noexcept;

        bool m_active;                      // the outermost run of its thread
        void* m_chunk = nullptr;            // the chunk the blocks below belong to
        unsigned char* m_free = nullptr;    // blocks given back, handed out first
        uint32_t m_freeCount = 0;           // the blocks in m_free
        uint32_t m_fresh = kBlocksPerChunk; // then the chunk's blocks from this one on
    };

    // A block for an object of the size; null when memory ran out.
    [[nodiscard]] static void* Take(size_t size) noexcept;
    // Gives back a block Take answered for an object of the same size.
    static void Give(void* block, size_t size) noexcept;
    // The chunks taken from the heap so far, those not given back to it, and the blocks the
    // current chunk has left (none while a run holds them).
    static int64_t GetChunksMade() noexcept;
    static int64_t GetChunksHeld() noexcept;
    static uint32_t GetBlocksLeft() noexcept;
    // Times blocks were taken or given back under the lock since the process started.
    static uint64_t GetLocksTaken() noexcept;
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
