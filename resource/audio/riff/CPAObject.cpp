/*
 * Collects a chunk's content in a fixed buffer that may fill over several pieces of the stream.
 * m_fill keeps the progress between Consume calls, and the cursor moves by the same count, so the
 * next reader of the piece starts at the first byte not taken.
 */
#include "resource/audio/riff/CPAObject.h"

#include <algorithm>
#include <cstring>
#include <new>

bool CPAObject::SetCapacity(uint32_t capacity)
{
    // Cleared before allocating, so a failure leaves an empty object of capacity 0.
    m_fill = 0;
    m_capacity = 0;
    m_buffer.reset();
    if (capacity == 0)
        return true;
    m_buffer.reset(new (std::nothrow) uint8_t[capacity]());
    if (!m_buffer)
        return false;
    m_capacity = capacity;
    return true;
}

bool CPAObject::GrowCapacity(uint32_t capacity)
{
    if (capacity <= m_capacity)
        return true;
    std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[capacity]());
    if (!grown)
        return false;
    if (m_fill > 0)
        std::memcpy(grown.get(), m_buffer.get(), m_fill);
    m_buffer = std::move(grown);
    m_capacity = capacity;
    return true;
}

bool CPAObject::FillBuffer(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    // Both differences are unsigned and rely on m_fill <= m_capacity and position <= length. With
    // capacity 16, fill 10 and 4 bytes left in the piece, 4 are copied and 2 are still awaited.
    uint32_t count = std::min(m_capacity - m_fill, length - cursor.position);
    if (count > 0) {
        std::memcpy(m_buffer.get() + m_fill, bytes + cursor.position, count);
        m_fill += count;
        cursor.position += count;
        cursor.total += count;
    }
    return m_fill == m_capacity;
}

bool CPAObject::Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    if (FillBuffer(bytes, length, cursor))
        cursor.chunkComplete = true;
    return true;
}

IPAObject* CPAObject::NewInstance() const
{
    return new (std::nothrow) CPAObject(m_capacity);
}
