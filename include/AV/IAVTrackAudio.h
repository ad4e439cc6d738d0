#pragma once

#include <cstdint>

#include "AV/IAVTrack.h"

// An audio track: Read hands out PCM in the format the three queries report (interleaved
// channels, little-endian samples of the reported width), the form a playback device takes
// (IAVDevicePlayback::SetFormat). A track whose data nothing could decode reports 0 for all
// three.
class IAVTrackAudio : public IAVTrack
{
public:
    // Samples per second per channel.
    virtual uint32_t GetSampleRate() = 0;
    virtual uint32_t GetChannels() = 0;
    virtual uint32_t GetBitsPerSample() = 0;
    // Which channels of a stereo source the decoder produces (both initially); the WAVE
    // data ignores it.
    virtual void SelectChannels(bool left, bool right) = 0;

protected:
    virtual ~IAVTrackAudio() = default;
};
