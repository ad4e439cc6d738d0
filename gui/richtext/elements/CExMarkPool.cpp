#include "gui/richtext/elements/CExMarkPool.h"

#include <mutex>

#include "gui/richtext/elements/PoolMemory.h"

// note [mark chunks]
// A lexer's walk makes two marks for every token, and a heap block each costs more than
// the rest of the mark. The pool cuts chunks of kBlocksPerChunk blocks; a block starts with
// a header word, its chunk while the block is handed out and the next free block of the
// chunk while it is not, and the object follows the header. Blocks are taken from the
// current chunk: first those given back to it, then those never handed out. A full current
// chunk is replaced by a chunk with blocks given back, else by a new one. A chunk other than
// the current one goes back to the heap once its last block does, so the pool keeps what
// the live marks fill and the blocks given back among them, as the heap would. Taking and
// giving back hold one lock for a few instructions: the marks live on the user-interface
// thread, but nothing stops a text from being dropped on another.
// Under the address sanitizer an object's bytes are poisoned while its block is not handed
// out, so that a mark used after its deletion is reported as one from the heap would be.

namespace {

constexpr size_t kHeader = 8; // a pointer, on 32 and 64 bits
constexpr size_t kStride = kHeader + CExMarkPool::kMaxObject;
static_assert(sizeof(void*) <= kHeader && kStride % 8 == 0, "blocks keep objects 8-aligned");

struct Chunk
{
    Chunk* previous = nullptr;          // in the list of chunks with blocks given back
    Chunk* next = nullptr;              //   (never the current one)
    unsigned char* firstFree = nullptr; // a block given back, heading the chunk's free list
    uint32_t live = 0;                  // blocks handed out
    uint32_t fresh = 0;                 // blocks handed out at least once
    bool listed = false;
    alignas(8) unsigned char blocks[CExMarkPool::kBlocksPerChunk * kStride];
};

// Guarded by g_markPoolLock: the current chunk, the chunks with blocks given back and the counts.
CExPoolLock g_markPoolLock;
Chunk* g_current = nullptr;
Chunk* g_withFree = nullptr;
int64_t g_chunksMade = 0;
int64_t g_chunksHeld = 0;

void PoisonObject(unsigned char* block, bool poison)
{
    if (poison)
        PoisonPoolBytes(block + kHeader, CExMarkPool::kMaxObject);
    else
        UnpoisonPoolBytes(block + kHeader, CExMarkPool::kMaxObject);
}

unsigned char*& HeaderWord(unsigned char* block)
{
    return *reinterpret_cast<unsigned char**>(block);
}

bool IsFull(const Chunk* chunk)
{
    return chunk->firstFree == nullptr && chunk->fresh == CExMarkPool::kBlocksPerChunk;
}

void Unlist(Chunk* chunk)
{
    if (!chunk->listed)
        return;
    (chunk->previous != nullptr ? chunk->previous->next : g_withFree) = chunk->next;
    if (chunk->next != nullptr)
        chunk->next->previous = chunk->previous;
    chunk->previous = chunk->next = nullptr;
    chunk->listed = false;
}

void List(Chunk* chunk)
{
    chunk->previous = nullptr;
    chunk->next = g_withFree;
    if (g_withFree != nullptr)
        g_withFree->previous = chunk;
    g_withFree = chunk;
    chunk->listed = true;
}

// A chunk to take blocks from in place of the full current one; null when memory ran out.
Chunk* NextChunk()
{
    if (Chunk* reused = g_withFree; reused != nullptr) {
        Unlist(reused);
        return reused;
    }
    void* memory = ::operator new(sizeof(Chunk), std::nothrow);
    if (memory == nullptr)
        return nullptr;
    auto* chunk = new (memory) Chunk;
    for (uint32_t i = 0; i < CExMarkPool::kBlocksPerChunk; ++i)
        PoisonObject(chunk->blocks + kStride * i, true);
    ++g_chunksMade;
    ++g_chunksHeld;
    return chunk;
}

void Release(Chunk* chunk)
{
    for (uint32_t i = 0; i < CExMarkPool::kBlocksPerChunk; ++i)
        PoisonObject(chunk->blocks + kStride * i, false);
    chunk->~Chunk();
    ::operator delete(chunk);
    --g_chunksHeld;
}

} // namespace

void* CExMarkPool::Take(size_t size) noexcept
{
    if (size > kMaxObject)
        return ::operator new(size, std::nothrow);
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    if (g_current == nullptr || IsFull(g_current)) {
        Chunk* next = NextChunk();
        if (next == nullptr)
            return nullptr;
        g_current = next; // a full chunk is in no list until a block comes back to it
    }
    Chunk* chunk = g_current;
    unsigned char* block = chunk->firstFree;
    if (block != nullptr)
        chunk->firstFree = HeaderWord(block);
    else
        block = chunk->blocks + kStride * chunk->fresh++;
    HeaderWord(block) = reinterpret_cast<unsigned char*>(chunk);
    ++chunk->live;
    PoisonObject(block, false);
    return block + kHeader;
}

void CExMarkPool::Give(void* object, size_t size) noexcept
{
    if (object == nullptr)
        return;
    if (size > kMaxObject) {
        ::operator delete(object);
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(object) - kHeader;
    PoisonObject(block, true);
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    auto* chunk = reinterpret_cast<Chunk*>(HeaderWord(block));
    HeaderWord(block) = chunk->firstFree;
    chunk->firstFree = block;
    --chunk->live;
    if (chunk == g_current)
        return;
    if (chunk->live == 0) {
        Unlist(chunk);
        Release(chunk);
    } else if (!chunk->listed) {
        List(chunk);
    }
}

int64_t CExMarkPool::GetChunksMade() noexcept
{
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    return g_chunksMade;
}

int64_t CExMarkPool::GetChunksHeld() noexcept
{
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    return g_chunksHeld;
}

uint32_t CExMarkPool::GetBlocksLeft() noexcept
{
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    if (g_current == nullptr)
        return 0;
    uint32_t left = kBlocksPerChunk - g_current->fresh;
    for (const unsigned char* block = g_current->firstFree; block != nullptr;
         block = *reinterpret_cast<unsigned char* const*>(block))
        ++left;
    return left;
}
