/*
 * Gives the answers of a decoder that overrides nothing: an empty range, which means the end of
 * the data, and refusals elsewhere. Decode returns the caller's own pointer, so its result lasts
 * only as long as that input.
 */
#include "resource/audio/tracks/CLQAudioBase.h"

int64_t CLQAudioBase::GetNextRange(int64_t& length)
{
    length = 0;
    return 0;
}

bool CLQAudioBase::FeedHeaderData(const uint8_t*, uint32_t)
{
    return false;
}

bool CLQAudioBase::ParseFrameHeader(const uint8_t*, uint32_t)
{
    return false;
}

const uint8_t* CLQAudioBase::Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength)
{
    outLength = length;
    return bytes;
}

bool CLQAudioBase::SeekBytes(int64_t)
{
    return false;
}

void CLQAudioBase::SelectChannels(bool left, bool right)
{
    m_left = left;
    m_right = right;
}
