#include "platform_win32/audio/CQXVAVDeviceAudio.h"

void CQXVAVDeviceAudio::SetFormat(uint32_t rate, uint32_t channels, uint32_t bits)
{
    // In 64-bit integers: rate x channels x 0.02 = rate x channels / 50, exact where the
    // floating-point product may fall just short of a whole number.
    uint64_t samples = uint64_t{rate} * channels / 50;
    uint64_t sampleBytes = bits / 8;
    m_frameSamples = static_cast<uint32_t>(samples);
    m_frameBytes = static_cast<uint32_t>(samples * sampleBytes);
    m_queueBytes = static_cast<uint32_t>(sampleBytes * rate * channels * 4 / 50);
    m_rate = rate;
    m_channels = channels;
    m_bits = bits;
}
