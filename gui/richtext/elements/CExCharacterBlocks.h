#pragma once

#include <cstddef>
#include <cstdint>

// note [character blocks]
// A text is one element per character, and the row scanners walk them in text order, a
// few bytes of each. Words and blanks therefore live in slots of one size carved in order
// from large blocks instead of one heap block each: the characters of one append lie side
// by side in the order of the text, with no allocator header between them, so a walk
// streams through memory instead of hopping between scattered blocks.
//
// Elements keep their ownership and lifetime: each is still deleted on its own, by
// whoever deletes it today. Blocks are aligned to their size, so a slot finds its block's
// header by masking its address. They come from the heap a chunk of kBlocksPerChunk at a
// time, side by side (blocks taken one by one, each aligned to its size, would leave gaps
// as large as themselves between them, which a walk pays for); the chunk counts its live
// slots and goes back to the heap when the last one is freed and none is left to hand out.
// Freed slots are not handed out again, so a chunk stays while any of its characters
// lives. The chunk being handed out is shared by every thread behind a lock: a chunk
// of each thread's own would need the thread's end to give up its rest, and not every
// runtime runs a thread's exit steps. Under the address sanitizer the slots not handed
// out yet, or freed, are poisoned, so a use after free is still caught.
class CExCharacterBlocks
{
public:
    // Room and alignment of one slot: three pointers and sixteen bytes, what a word or a
    // blank takes (checked where they are defined).
    static constexpr size_t kSlotBytes = 3 * sizeof(void*) + 16;
    static constexpr size_t kSlotAlign = alignof(void*);
    static constexpr size_t kBlockBytes = 16384;
    static constexpr size_t kBlocksPerChunk = 8; // taken from the heap at once, side by side
    static constexpr size_t kHeaderBytes = 16;
    static constexpr size_t kSlotsPerBlock = (kBlockBytes - kHeaderBytes) / kSlotBytes;

    // While a run lives on a thread's stack, the thread's characters come from slots taken
    // for it the rest of a block at a time, one lock for each, instead of one lock for
    // each character; those it did not hand out go back when it ends, to be handed out
    // next when nobody took slots after them. Runs nest: the innermost one hands out.
    class Run
    {
    public:
        Run() noexcept;
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        friend class CExCharacterBlocks;

        char* m_next = nullptr; // the slots taken and not handed out: m_next up to m_end
        char* m_end = nullptr;
        size_t m_endIndex = 0; // the index in its chunk of the slot at m_end
        Run* m_outer;
    };

    // A slot of kSlotBytes for an object of size bytes (at most kSlotBytes); nullptr when
    // no block can be had. Any thread.
    static void* Allocate(size_t size) noexcept;
    // Gives back a slot that Allocate handed out; null does nothing. Any thread.
    static void Free(void* slot) noexcept;

    // Blocks taken from the heap since the process started, and those not given back yet.
    // Blocks come kBlocksPerChunk at a time.
    static uint64_t GetBlocksMade() noexcept;
    static uint64_t GetBlocksHeld() noexcept;
    // Times the lock was taken since the process started.
    static uint64_t GetLocksTaken() noexcept;
};
