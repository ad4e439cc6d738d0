#include "gui/richtext/elements/CExCharacterBlocks.h"

#include <mutex>
#include <new>

#include "gui/richtext/elements/PoolMemory.h"

// See note [character blocks].

namespace {

using CharacterBlocks = CExCharacterBlocks;

// The start of every block of a chunk; the slots follow at kHeaderBytes. The first block's
// header is the chunk's own and counts for all of them.
struct CharacterBlockHeader
{
    CharacterBlockHeader* chunk; // the first block's header
    // In the first block: slots of the chunk handed out and not freed, and one more while
    // slots are left to hand out.
    uint32_t live;
};

static_assert(sizeof(CharacterBlockHeader) <= CharacterBlocks::kHeaderBytes &&
              CharacterBlocks::kHeaderBytes % CharacterBlocks::kSlotAlign == 0);
static_assert(CharacterBlocks::kSlotBytes % CharacterBlocks::kSlotAlign == 0 &&
              CharacterBlocks::kSlotsPerBlock > 0);
static_assert((CharacterBlocks::kBlockBytes & (CharacterBlocks::kBlockBytes - 1)) == 0,
              "a slot masks its address");

constexpr std::align_val_t kCharacterBlockAlign{CharacterBlocks::kBlockBytes};
constexpr size_t kCharacterChunkBytes = CharacterBlocks::kBlocksPerChunk * CharacterBlocks::kBlockBytes;

CExPoolLock g_characterBlockLock;                 // guards everything below and every chunk's count
CharacterBlockHeader* g_characterChunk = nullptr; // where slots are handed out; owns one count of it
size_t g_nextCharacterSlot = 0;                   // of g_characterChunk, counted across its blocks
uint64_t g_characterBlocksMade = 0;
uint64_t g_characterBlocksHeld = 0;
uint64_t g_characterLocksTaken = 0;

thread_local CExCharacterBlocks::Run* t_characterRun = nullptr; // the thread's innermost run

char* CharacterBlockAt(CharacterBlockHeader* chunk, size_t block)
{
    return reinterpret_cast<char*>(chunk) + block * CharacterBlocks::kBlockBytes;
}

// The slot index counts the chunk's slots block after block.
char* CharacterSlotAt(CharacterBlockHeader* chunk, size_t index)
{
    return CharacterBlockAt(chunk, index / CharacterBlocks::kSlotsPerBlock) + CharacterBlocks::kHeaderBytes +
           index % CharacterBlocks::kSlotsPerBlock * CharacterBlocks::kSlotBytes;
}

// Makes a chunk with its block headers and every slot poisoned; nullptr without memory.
CharacterBlockHeader* MakeCharacterChunk()
{
    void* memory = ::operator new(kCharacterChunkBytes, kCharacterBlockAlign, std::nothrow);
    if (memory == nullptr)
        return nullptr;
    auto* chunk = static_cast<CharacterBlockHeader*>(memory);
    for (size_t block = 0; block < CharacterBlocks::kBlocksPerChunk; ++block) {
        char* at = CharacterBlockAt(chunk, block);
        new (at) CharacterBlockHeader{chunk, block == 0 ? 1U : 0U};
        PoisonPoolBytes(at + CharacterBlocks::kHeaderBytes,
                        CharacterBlocks::kBlockBytes - CharacterBlocks::kHeaderBytes);
    }
    g_characterBlocksMade += CharacterBlocks::kBlocksPerChunk;
    g_characterBlocksHeld += CharacterBlocks::kBlocksPerChunk;
    return chunk;
}

// Drops count slots of the chunk and gives it back to the heap with the last. Lock held.
void ReleaseCharacterSlots(CharacterBlockHeader* chunk, uint32_t count)
{
    chunk->live -= count;
    if (chunk->live != 0)
        return;
    UnpoisonPoolBytes(chunk, kCharacterChunkBytes);
    g_characterBlocksHeld -= CharacterBlocks::kBlocksPerChunk;
    ::operator delete(chunk, kCharacterBlockAlign);
}

CharacterBlockHeader* ChunkOfCharacter(const void* slot)
{
    const auto address = reinterpret_cast<uintptr_t>(slot);
    return reinterpret_cast<CharacterBlockHeader*>(address & ~uintptr_t{CharacterBlocks::kBlockBytes - 1})
        ->chunk;
}

// Hands out slots from the next one on, making a chunk first when none is being handed
// out, and answers the first; nullptr without memory. One slot, or with wholeBlock the rest
// of the block, whose count goes to count. Lock held.
char* TakeCharacterSlots(bool wholeBlock, size_t& count)
{
    if (g_characterChunk == nullptr) {
        g_characterChunk = MakeCharacterChunk();
        if (g_characterChunk == nullptr)
            return nullptr;
        g_nextCharacterSlot = 0;
    }
    count = wholeBlock
                ? CharacterBlocks::kSlotsPerBlock - g_nextCharacterSlot % CharacterBlocks::kSlotsPerBlock
                : 1;
    char* first = CharacterSlotAt(g_characterChunk, g_nextCharacterSlot);
    g_characterChunk->live += static_cast<uint32_t>(count);
    g_nextCharacterSlot += count;
    if (g_nextCharacterSlot == CharacterBlocks::kSlotsPerBlock * CharacterBlocks::kBlocksPerChunk) {
        // Nothing left to hand out: the chunk lives as long as its slots.
        ReleaseCharacterSlots(g_characterChunk, 1);
        g_characterChunk = nullptr;
    }
    return first;
}

} // namespace

CExCharacterBlocks::Run::Run() noexcept : m_outer(t_characterRun)
{
    t_characterRun = this;
}

CExCharacterBlocks::Run::~Run()
{
    t_characterRun = m_outer;
    const auto left = static_cast<uint32_t>(static_cast<size_t>(m_end - m_next) / kSlotBytes);
    if (left == 0)
        return;
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    ++g_characterLocksTaken;
    CharacterBlockHeader* chunk = ChunkOfCharacter(m_next);
    if (chunk == g_characterChunk && g_nextCharacterSlot == m_endIndex) {
        // Nobody took slots after these: the next character takes the first of them.
        g_nextCharacterSlot -= left;
        chunk->live -= left;
    } else {
        ReleaseCharacterSlots(chunk, left);
    }
}

void* CExCharacterBlocks::Allocate(size_t size) noexcept
{
    if (size > kSlotBytes)
        return nullptr;
    if (Run* run = t_characterRun; run != nullptr) {
        if (run->m_next == run->m_end) {
            std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
            ++g_characterLocksTaken;
            size_t count = 0;
            char* first = TakeCharacterSlots(true, count);
            if (first == nullptr)
                return nullptr;
            run->m_next = first;
            run->m_end = first + count * kSlotBytes;
            run->m_endIndex = g_characterChunk != nullptr ? g_nextCharacterSlot : 0;
        }
        char* slot = run->m_next;
        run->m_next += kSlotBytes;
        UnpoisonPoolBytes(slot, kSlotBytes);
        return slot;
    }
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    ++g_characterLocksTaken;
    size_t count = 0;
    char* slot = TakeCharacterSlots(false, count);
    if (slot != nullptr)
        UnpoisonPoolBytes(slot, kSlotBytes);
    return slot;
}

void CExCharacterBlocks::Free(void* slot) noexcept
{
    if (slot == nullptr)
        return;
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    ++g_characterLocksTaken;
    PoisonPoolBytes(slot, kSlotBytes);
    ReleaseCharacterSlots(ChunkOfCharacter(slot), 1);
}

uint64_t CExCharacterBlocks::GetBlocksMade() noexcept
{
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    return g_characterBlocksMade;
}

uint64_t CExCharacterBlocks::GetBlocksHeld() noexcept
{
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    return g_characterBlocksHeld;
}

uint64_t CExCharacterBlocks::GetLocksTaken() noexcept
{
    std::lock_guard<CExPoolLock> hold(g_characterBlockLock);
    return g_characterLocksTaken;
}
