/*
 * Cuts blocks from malloc'd chunks by moving a cursor through the newest one. When a request does
 * not fit there, AllocateInNewChunk checks it against the next chunk size and the limit before
 * changing any state, so after a refusal smaller requests can still use the current chunk. Empty
 * follows the links back to free every chunk, which ends the life of all blocks handed out.
 */
#include "common/containers/CLQBlockPool.h"

#include <cstdlib>
#include <utility>

// A chunk's header; its blocks follow at the next multiple of kAlign.
struct CLQBlockPool::Chunk
{
    Chunk* previous;
};

namespace {

// align must be a power of two; 1000 rounded down to 16 is 992.
constexpr size_t RoundDown(size_t size, size_t align)
{
    return size & ~(align - 1);
}

} // namespace

// Blocks keep their addresses, since only the chunk chain changes hands.
CLQBlockPool::CLQBlockPool(CLQBlockPool&& other) noexcept
    : m_newest(std::exchange(other.m_newest, nullptr)), m_cursor(std::exchange(other.m_cursor, nullptr)),
      m_end(std::exchange(other.m_end, nullptr)), m_chunkBytes(std::exchange(other.m_chunkBytes, 0)),
      m_nextChunk(std::exchange(other.m_nextChunk, other.m_firstChunk)), m_firstChunk(other.m_firstChunk),
      m_limit(other.m_limit)
{
}

CLQBlockPool::~CLQBlockPool()
{
    Empty();
}

void CLQBlockPool::Empty()
{
    for (Chunk* chunk = m_newest; chunk != nullptr;) {
        Chunk* previous = chunk->previous;
        std::free(chunk);
        chunk = previous;
    }
    m_newest = nullptr;
    m_cursor = nullptr;
    m_end = nullptr;
    m_chunkBytes = 0;
    m_nextChunk = m_firstChunk;
}

// size is already rounded to kAlign. The bytes left in the chunk before are given up.
void* CLQBlockPool::AllocateInNewChunk(size_t size)
{
    constexpr size_t kHeader = (sizeof(Chunk) + kAlign - 1) & ~(kAlign - 1);
    const size_t chunkSize = m_nextChunk;
    // The order of the tests keeps both subtractions from wrapping below zero.
    if (chunkSize <= kHeader || size > RoundDown(chunkSize - kHeader, kAlign) || chunkSize > m_limit ||
        m_chunkBytes > m_limit - chunkSize)
        return nullptr;
    auto* chunk = static_cast<Chunk*>(std::malloc(chunkSize));
    if (chunk == nullptr)
        return nullptr;
    chunk->previous = m_newest;
    m_newest = chunk;
    m_chunkBytes += chunkSize;
    m_nextChunk = chunkSize > SIZE_MAX / 2 ? SIZE_MAX : chunkSize * 2;
    char* start = reinterpret_cast<char*>(chunk) + kHeader;
    m_end = start + RoundDown(chunkSize - kHeader, kAlign);
    m_cursor = start + size;
    return start;
}
