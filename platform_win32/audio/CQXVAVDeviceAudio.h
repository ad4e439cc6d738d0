#pragma once

#include <cstdint>

#include "platform_win32/audio/CQXVAVDeviceInfo.h"

// A device's PCM format and the size of its 20 ms frames and of its queue.
class CQXVAVDeviceAudio : public CQXVAVDeviceInfo
{
public:
    // frames = rate x channels x 0.02 samples of bits / 8 bytes each (whole parts); the
    // queue holds four frames' bytes.
    void SetFormat(uint32_t rate, uint32_t channels, uint32_t bits);
    void SetFrameSamples(uint32_t samples) { m_frameSamples = samples; }

    uint32_t GetFrameSamples() const { return m_frameSamples; }
    uint32_t GetFrameBytes() const { return m_frameBytes; }
    uint32_t GetQueueBytes() const { return m_queueBytes; }
    uint32_t GetRate() const { return m_rate; }
    uint32_t GetChannels() const { return m_channels; }
    uint32_t GetBits() const { return m_bits; }

private:
    // 20 ms of 8000 Hz mono, 16 bits.
    uint32_t m_frameSamples = 160;
    uint32_t m_frameBytes = 320;
    uint32_t m_queueBytes = 8192;
    uint32_t m_rate = 8000;
    uint32_t m_channels = 1;
    uint32_t m_bits = 16;
};
