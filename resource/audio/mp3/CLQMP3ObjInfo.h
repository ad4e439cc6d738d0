#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/audio/riff/CPAObject.h"

// The body of an ID3v2 tag: buffered until complete, then split into its frames (a 10-byte
// header with a 24-bit big-endian size, then the content, kept as a zero-terminated text).
// Nothing reads the frames; the reader only carries the decoder over the tag.
class CLQMP3ObjInfo final : public CPAObject
{
public:
    struct Frame
    {
        char id[5];
        std::string text;
    };

    // A body of bodyLength bytes, of which at most bufferLimit are buffered (what the stream
    // can hold): a size field beyond the file allocates nothing of the kind.
    CLQMP3ObjInfo(uint32_t bodyLength, uint32_t bufferLimit);

    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    IPAObject* NewInstance() const override;

    bool IsComplete() const { return m_complete; }
    // Newest first.
    const std::vector<Frame>& GetFrames() const { return m_frames; }

private:
    void SplitFrames();

    uint32_t m_bodyLength;
    bool m_complete = false;
    std::vector<Frame> m_frames;
};
