#pragma once

#include "resource/audio/tracks/CLQTrackAudioBase.h"

// The track of data no decoder recognised: no format, nothing to read, finished at once.
class CLQTrackAudioNull final : public CLQTrackAudioBase
{
public:
    CLQTrackAudioNull() = default;

    bool Seek(int32_t) override { return false; }
    // 0: claiming the request while writing nothing would let a device play whatever its
    // buffer held.
    uint32_t Read(void*, uint32_t) override { return 0; }
    bool IsFinished() override { return true; }
    void SetReadAhead(int32_t) override {}
    void SetLoop(bool) override {}
    uint32_t GetSampleRate() override { return 0; }
    uint32_t GetChannels() override { return 0; }
    uint32_t GetBitsPerSample() override { return 0; }
    void SelectChannels(bool, bool) override {}
};
