/*
 * Collects a tag's body over repeated Consume calls and, once all of it is buffered, cuts it into
 * frames. A body longer than the buffer limit is never split, and calls after completion return at
 * once.
 */
#include "resource/audio/mp3/CLQMP3ObjInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

CLQMP3ObjInfo::CLQMP3ObjInfo(uint32_t bodyLength, uint32_t bufferLimit)
    : CPAObject(std::min(bodyLength, bufferLimit)), m_bodyLength(bodyLength)
{
    SetSize(bodyLength);
    m_complete = bodyLength == 0;
}

bool CLQMP3ObjInfo::Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor)
{
    if (m_complete)
        return true;
    if (FillBuffer(bytes, length, cursor) && GetCapacity() == m_bodyLength) {
        m_complete = true;
        cursor.chunkComplete = true;
        SplitFrames();
    }
    return true;
}

IPAObject* CLQMP3ObjInfo::NewInstance() const
{
    return new (std::nothrow) CLQMP3ObjInfo(m_bodyLength, GetCapacity());
}

// Each frame's size is checked against what the body still holds; a frame of size 0 (the
// padding) or one that would pass the body ends the splitting.
void CLQMP3ObjInfo::SplitFrames()
{
    const uint8_t* body = GetBuffer();
    uint32_t at = 0;
    while (body != nullptr && GetFill() - at >= 10) {
        const uint8_t* header = body + at;
        uint32_t size = uint32_t{header[5]} << 16 | uint32_t{header[6]} << 8 | header[7];
        // Comparing with the remaining bytes avoids overflow and keeps at within the fill, so the
        // unsigned subtraction in the loop condition cannot wrap.
        if (size == 0 || size > GetFill() - at - 10)
            return;
        Frame frame{};
        std::memcpy(frame.id, header, 4);
        const char* content = reinterpret_cast<const char*>(header + 10);
        // The text ends at the first zero byte, or after size bytes if there is none.
        frame.text.assign(content, strnlen(content, size));
        try {
            m_frames.insert(m_frames.begin(), std::move(frame));
        } catch (const std::bad_alloc&) {
            return;
        }
        // A size of 11 moves on by 21 bytes, header included.
        at += 10 + size;
    }
}
