#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform_win32/win32/audio/CQXVAVDevicePlayback.h"

// A playback device over waveOut: eight rotating buffers of one frame each, queued on the
// device number (WAVE_MAPPER for the default device) as the source fills them. Samples of
// 8 and 16 bits play as they are; wider ones (24 and 32 bits) play as their top 16 bits.
class CQXVAVDevicePlaybackWave final : public CQXVAVDevicePlayback
{
public:
    static constexpr int kBufferCount = 8;

    // Count 1, owned by the creator.
    explicit CQXVAVDevicePlaybackWave(UINT deviceNumber) : m_deviceNumber(deviceNumber) {}

    // For tests: buffers queued on the device and not yet played.
    int GetBuffersInFlight() const { return m_inFlight; }

private:
    ~CQXVAVDevicePlaybackWave() override;

    bool OpenOutput() override;
    Fed Feed(AudioSource* source) override;
    void CloseOutput() override;

    static void CALLBACK OnWaveOut(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);

    const UINT m_deviceNumber;
    HWAVEOUT m_waveOut = nullptr;           // guarded by the locker
    std::atomic<int> m_inFlight{0};         // buffers written and not yet done
    uint32_t m_prepared = 0;                // the running count that rotates through the buffers
    uint32_t m_blockBytes = 0;              // each buffer's size, fixed at Open
    uint32_t m_sampleBytes = 0;             // the source's sample width, fixed at Open
    std::unique_ptr<uint8_t[]> m_wideBlock; // a frame at the source's width, when it is narrowed
    std::array<WAVEHDR, kBufferCount> m_headers{};
    std::array<std::unique_ptr<uint8_t[]>, kBufferCount> m_blocks;
};
