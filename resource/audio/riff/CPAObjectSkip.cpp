/*
 * Passes over a chunk by moving the cursor alone, without touching the bytes.
 */
#include "resource/audio/riff/CPAObjectSkip.h"

#include <new>

bool CPAObjectSkip::Consume(const uint8_t*, uint32_t length, PAObjectCursor& cursor)
{
    m_contentOffset = cursor.total;
    uint64_t inPiece = length - cursor.position;
    uint64_t size = GetSize();
    // With 10 bytes left in the piece and a size of 25, position goes to the end, skip gets 15 and
    // total still grows by 25.
    if (size <= inPiece) {
        cursor.position += static_cast<uint32_t>(size);
    } else {
        cursor.position = length;
        cursor.skip = size - inPiece;
    }
    cursor.total += size;
    cursor.chunkComplete = true;
    return true;
}

IPAObject* CPAObjectSkip::NewInstance() const
{
    return new (std::nothrow) CPAObjectSkip();
}
