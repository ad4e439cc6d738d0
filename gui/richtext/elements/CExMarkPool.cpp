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
// A colouring walk takes its marks through a run (CExMarkPool::Run): it takes everything
// the current chunk has left at once, its blocks given back and those never handed out,
// and hands them out in the same order, so that the walk's marks are those one lock per
// mark would give. The pool sees the chunk as full meanwhile, and the run's blocks as
// handed out. A block the run's thread gives back to that chunk goes to the run, first in
// line, where the pool would have put it. When the run ends, what it did not hand out goes
// back: as it was when nobody touched the chunk since, else block by block.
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
    uint32_t freeCount = 0;             // the blocks in that list
    uint32_t live = 0;                  // blocks handed out
    uint32_t fresh = 0;                 // blocks handed out at least once
    bool listed = false;
    alignas(8) unsigned char blocks[CExMarkPool::kBlocksPerChunk * kStride];
};

// Guarded by g_markPoolLock: the current chunk, the chunks with blocks given back, every
// chunk's counts and free list, and the counts below.
CExPoolLock g_markPoolLock;
Chunk* g_current = nullptr;
Chunk* g_withFree = nullptr;
int64_t g_chunksMade = 0;
int64_t g_chunksHeld = 0;
uint64_t g_locksTaken = 0;

thread_local CExMarkPool::Run* t_markRun = nullptr; // the thread's outermost run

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

// Makes sure the current chunk has a block left; false when memory ran out. Lock held.
bool PrepareCurrent()
{
    if (g_current != nullptr && !IsFull(g_current))
        return true;
    Chunk* next = NextChunk();
    if (next == nullptr)
        return false;
    g_current = next; // a full chunk is in no list until a block comes back to it
    return true;
}

// Puts a block handed out (poisoned already) back in its chunk's free list, and the chunk
// back in the list of chunks with blocks given back, or to the heap with its last block.
// Lock held.
void PutBack(unsigned char* block)
{
    auto* chunk = reinterpret_cast<Chunk*>(HeaderWord(block));
    HeaderWord(block) = chunk->firstFree;
    chunk->firstFree = block;
    ++chunk->freeCount;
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

} // namespace

CExMarkPool::Run::Run() noexcept : m_active(t_markRun == nullptr)
{
    if (m_active)
        t_markRun = this;
}

CExMarkPool::Run::~Run()
{
    if (!m_active)
        return;
    t_markRun = nullptr;
    auto* chunk = static_cast<Chunk*>(m_chunk);
    const uint32_t unused = m_freeCount + (kBlocksPerChunk - m_fresh);
    if (chunk == nullptr || unused == 0)
        return;
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    ++g_locksTaken;
    if (chunk == g_current && IsFull(chunk)) {
        // Nobody touched the chunk since the run took it: it is as if the run had taken
        // only what it handed out.
        chunk->firstFree = m_free;
        chunk->freeCount = m_freeCount;
        chunk->fresh = m_fresh;
        chunk->live -= unused;
        return;
    }
    // The chunk's free list has other blocks now: the run's go back one by one, the last
    // first, so that the first is taken next.
    unsigned char* unusedBlocks[kBlocksPerChunk];
    uint32_t count = 0;
    for (unsigned char* block = m_free; block != nullptr; block = HeaderWord(block))
        unusedBlocks[count++] = block;
    for (uint32_t fresh = m_fresh; fresh < kBlocksPerChunk; ++fresh)
        unusedBlocks[count++] = chunk->blocks + kStride * fresh;
    while (count > 0) {
        unsigned char* block = unusedBlocks[--count];
        HeaderWord(block) = reinterpret_cast<unsigned char*>(chunk);
        PutBack(block);
    }
}

bool CExMarkPool::Run::Refill() noexcept
{
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    ++g_locksTaken;
    if (!PrepareCurrent())
        return false;
    Chunk* chunk = g_current;
    m_chunk = chunk;
    m_free = chunk->firstFree;
    m_freeCount = chunk->freeCount;
    m_fresh = chunk->fresh;
    chunk->live += chunk->freeCount + (kBlocksPerChunk - chunk->fresh);
    chunk->firstFree = nullptr;
    chunk->freeCount = 0;
    chunk->fresh = kBlocksPerChunk;
    return true;
}

void* CExMarkPool::Run::TakeBlock() noexcept
{
    if (m_free == nullptr && m_fresh == kBlocksPerChunk && !Refill())
        return nullptr;
    auto* chunk = static_cast<Chunk*>(m_chunk);
    unsigned char* block = m_free;
    if (block != nullptr) {
        m_free = HeaderWord(block);
        --m_freeCount;
    } else {
        block = chunk->blocks + kStride * m_fresh++;
    }
    HeaderWord(block) = reinterpret_cast<unsigned char*>(chunk);
    PoisonObject(block, false);
    return block + kHeader;
}

void* CExMarkPool::Take(size_t size) noexcept
{
    if (size > kMaxObject)
        return ::operator new(size, std::nothrow);
    if (Run* run = t_markRun; run != nullptr)
        return run->TakeBlock();
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    ++g_locksTaken;
    if (!PrepareCurrent())
        return nullptr;
    Chunk* chunk = g_current;
    unsigned char* block = chunk->firstFree;
    if (block != nullptr) {
        chunk->firstFree = HeaderWord(block);
        --chunk->freeCount;
    } else {
        block = chunk->blocks + kStride * chunk->fresh++;
    }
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
    if (Run* run = t_markRun; run != nullptr && HeaderWord(block) == run->m_chunk) {
        // The run's next block, as the pool's next one it would be; still counted as live.
        HeaderWord(block) = run->m_free;
        run->m_free = block;
        ++run->m_freeCount;
        return;
    }
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    ++g_locksTaken;
    PutBack(block);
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

uint64_t CExMarkPool::GetLocksTaken() noexcept
{
    const std::lock_guard<CExPoolLock> lock(g_markPoolLock);
    return g_locksTaken;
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
