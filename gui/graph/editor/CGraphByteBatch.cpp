/*
 * Gathers bytes in a fixed buffer and writes them out when a piece does not fit or on Flush. A
 * short write sets m_refused, which stays set, so later flushes report it too.
 */
#include "gui/graph/editor/CGraphByteBatch.h"

#include <cstring>

#include "CO/ICOByteStream.h"

void CGraphByteBatch::Put(const void* bytes, size_t size)
{
    // m_used never exceeds kCapacity, so the subtraction cannot wrap.
    if (size <= kCapacity - m_used) {
        std::memcpy(m_bytes + m_used, bytes, size);
        m_used += size;
        return;
    }
    (void)Flush();
    // The buffer is empty now. A piece of 4095 bytes is gathered; one of 4096 goes straight to the
    // stream, behind the bytes just flushed.
    if (size < kCapacity) {
        std::memcpy(m_bytes, bytes, size);
        m_used = size;
        return;
    }
    WriteThrough(bytes, size);
}

void CGraphByteBatch::PutString(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    PutU32(static_cast<uint32_t>(length));
    if (length != 0)
        Put(text, length);
}

bool CGraphByteBatch::Flush()
{
    if (m_used != 0) {
        WriteThrough(m_bytes, m_used);
        m_used = 0;
    }
    return !m_refused;
}

void CGraphByteBatch::WriteThrough(const void* bytes, size_t size)
{
    // Stream calls count in 32 bits; a text past that was never writable whole either.
    const auto count = static_cast<uint32_t>(size);
    if (count != size || m_stream->Write(bytes, 1, count) != count)
        m_refused = true;
}
