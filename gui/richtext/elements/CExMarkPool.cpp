#include "gui/richtext/elements/CExMarkPool.h"

#include <atomic>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define QXV_MARK_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QXV_MARK_POOL_POISONS 1
#endif
#endif
#if defined(QXV_MARK_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

// note [mark chunks]
// A lexer's walk makes two marks for every token, and a heap block each costs more than
// the rest of the mark. The pool hands out the blocks of a chunk in order; each block
// starts with the address of its chunk, and the object follows it. A chunk counts the
// blocks not yet given back, plus one while it is the current chunk; once it is full, its
// count drops by that one and the chunk goes back to the heap when the count reaches 0. A
// block given back is not used again before its chunk goes: the marks of a text come and go
// together, and one chunk per live mark is the most this keeps. Only taking a block touches
// the current chunk, under a lock held for a few instructions; giving one back only counts
// its chunk down.
// Under the address sanitizer a block not handed out is poisoned, so that a mark used after
// its deletion is reported as one from the heap would be.

namespace {

constexpr size_t kHeader = 8; // the chunk's address, on 32 and 64 bits
constexpr size_t kStride = kHeader + CExMarkPool::kMaxObject;
static_assert(sizeof(void*) <= kHeader && kStride % 8 == 0, "blocks keep objects 8-aligned");

struct Chunk
{
    std::atomic<uint32_t> live; // blocks not given back, plus one while current
    alignas(8) unsigned char blocks[CExMarkPool::kBlocksPerChunk * kStride];
};

std::atomic<bool> g_locked{false};
Chunk* g_current = nullptr; // guarded by g_locked
uint32_t g_taken = 0;       // the blocks of g_current handed out; guarded by g_locked
std::atomic<int64_t> g_chunksMade{0};

class PoolLock
{
public:
    PoolLock()
    {
        while (g_locked.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~PoolLock() { g_locked.store(false, std::memory_order_release); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;
};

void Poison(void* at, size_t size)
{
#if defined(QXV_MARK_POOL_POISONS)
    ASAN_POISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

void Unpoison(void* at, size_t size)
{
#if defined(QXV_MARK_POOL_POISONS)
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

void CountDown(Chunk* chunk, uint32_t count)
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        Unpoison(chunk->blocks, sizeof chunk->blocks);
        chunk->~Chunk();
        ::operator delete(chunk);
    }
}

// A new current chunk, the full one let go; false when memory ran out. Under the lock.
bool ReplaceCurrent()
{
    void* memory = ::operator new(sizeof(Chunk), std::nothrow);
    if (memory == nullptr)
        return false;
    auto* chunk = new (memory) Chunk;
    chunk->live.store(CExMarkPool::kBlocksPerChunk + 1, std::memory_order_relaxed);
    Poison(chunk->blocks, sizeof chunk->blocks);
    g_chunksMade.fetch_add(1, std::memory_order_relaxed);
    if (g_current != nullptr)
        CountDown(g_current, 1);
    g_current = chunk;
    g_taken = 0;
    return true;
}

} // namespace

void* CExMarkPool::Take(size_t size) noexcept
{
    if (size > kMaxObject)
        return ::operator new(size, std::nothrow);
    const PoolLock lock;
    if ((g_current == nullptr || g_taken == kBlocksPerChunk) && !ReplaceCurrent())
        return nullptr;
    unsigned char* block = g_current->blocks + kStride * g_taken++;
    Unpoison(block, kStride);
    *reinterpret_cast<Chunk**>(block) = g_current;
    return block + kHeader;
}

void CExMarkPool::Give(void* block, size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (size > kMaxObject) {
        ::operator delete(block);
        return;
    }
    unsigned char* start = static_cast<unsigned char*>(block) - kHeader;
    Chunk* chunk = *reinterpret_cast<Chunk**>(start);
    Poison(start, kStride);
    CountDown(chunk, 1);
}

int64_t CExMarkPool::GetChunksMade() noexcept
{
    return g_chunksMade.load(std::memory_order_relaxed);
}

uint32_t CExMarkPool::GetBlocksLeft() noexcept
{
    const PoolLock lock;
    return g_current == nullptr ? 0 : kBlocksPerChunk - g_taken;
}
