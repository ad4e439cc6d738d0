#pragma once

#include <cstddef>
#include <cstdint>

// Memory for many small blocks that go away together: blocks are cut in turn from chunks
// that double in size, the first of firstChunk bytes, as long as the chunks' total stays
// within limit. Past the limit, and for a block larger than a chunk, Allocate answers null
// and the caller allocates on its own. A block is never freed alone: its memory comes back
// when the pool is emptied or destroyed. Blocks are aligned as malloc aligns.
class CLQBlockPool
{
public:
    CLQBlockPool(size_t firstChunk, size_t limit)
        : m_nextChunk(firstChunk), m_firstChunk(firstChunk), m_limit(limit)
    {
    }
    ~CLQBlockPool();

    CLQBlockPool(const CLQBlockPool&) = delete;
    CLQBlockPool& operator=(const CLQBlockPool&) = delete;

    // Uninitialized memory of size bytes, owned by the pool; null when the pool cannot give it.
    [[nodiscard]] void* Allocate(size_t size);
    // Takes the other pool's chunks, which leaves it empty: blocks still in use can be
    // finished with while their owner already fills its pool again.
    CLQBlockPool(CLQBlockPool&& other) noexcept;
    CLQBlockPool& operator=(CLQBlockPool&&) = delete;
    // Frees every chunk and starts again from the first chunk size.
    void Empty();
    size_t GetChunkBytes() const { return m_chunkBytes; }

private:
    struct Chunk;
    static constexpr size_t kAlign = alignof(std::max_align_t);

    [[nodiscard]] void* AllocateInNewChunk(size_t size);

    Chunk* m_newest = nullptr; // owned, malloc; each chunk links the one before
    char* m_cursor = nullptr;  // the free bytes of the newest chunk
    char* m_end = nullptr;
    size_t m_chunkBytes = 0; // the chunks' total
    size_t m_nextChunk;
    size_t m_firstChunk;
    size_t m_limit;
};

// Inline: the common case is a bump of the cursor.
inline void* CLQBlockPool::Allocate(size_t size)
{
    const size_t rounded = (size + kAlign - 1) & ~(kAlign - 1); // wraps below size only near SIZE_MAX
    if (rounded < size || rounded > static_cast<size_t>(m_end - m_cursor))
        return AllocateInNewChunk(rounded < size ? SIZE_MAX : rounded);
    void* block = m_cursor;
    m_cursor += rounded;
    return block;
}
