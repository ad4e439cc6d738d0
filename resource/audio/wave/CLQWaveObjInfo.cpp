/*
 * Keeps the first part of an information text, up to kTextLimit bytes, and passes over the rest.
 * OnBegin must size the buffer before Consume fills it, piece by piece.
 */
#include "resource/audio/wave/CLQWaveObjInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

void CLQWaveObjInfo::OnBegin()
{
    try {
        // The extra byte is never written by Consume, so the text stays zero-terminated.
        m_text.assign(std::min(GetSize(), kTextLimit) + size_t{1}, '\0');
    } catch (const std::bad_alloc&) {
        // An empty buffer means capacity 0: the whole chunk is then skipped and reading goes on.
        m_text.clear();
    }
}

// Text first; once the text is full, the rest of the chunk is passed over as a skipped
// chunk's content is.
bool CLQWaveObjInfo::Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    uint32_t capacity = m_text.empty() ? 0 : static_cast<uint32_t>(m_text.size() - 1);
    uint32_t kept = std::min(capacity - m_kept, length - cursor.position);
    if (kept > 0) {
        std::memcpy(m_text.data() + m_kept, bytes + cursor.position, kept);
        m_kept += kept;
        cursor.position += kept;
        cursor.total += kept;
        m_passed += kept;
    }
    if (m_kept < capacity)
        return true;
    uint64_t left = GetSize() - m_passed;
    uint64_t inPiece = length - cursor.position;
    if (left <= inPiece) {
        cursor.position += static_cast<uint32_t>(left);
    } else {
        // With 100 bytes left and 30 in this piece, the piece is used up and 70 go to the skip,
        // while the total counts all 100.
        cursor.position = length;
        cursor.skip = left - inPiece;
    }
    cursor.total += left;
    m_passed = GetSize();
    cursor.chunkComplete = true;
    return true;
}

IPAObject* CLQWaveObjInfo::NewInstance() const
{
    return new (std::nothrow) CLQWaveObjInfo();
}
