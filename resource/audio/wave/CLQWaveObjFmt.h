#pragma once

#include <cstdint>

#include "resource/audio/riff/CPAObject.h"

// The "fmt " chunk: the 16 bytes of the PCM format, and when the chunk declares more, the
// 16-bit extension size and that many extension bytes. It reads by what it expects, not by
// the declared size.
class CLQWaveObjFmt final : public CPAObject
{
public:
    static constexpr uint32_t kFormatBytes = 16;

    CLQWaveObjFmt() : CPAObject(kFormatBytes) {}

    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    IPAObject* NewInstance() const override;

    uint32_t GetChannels() const;
    uint32_t GetSampleRate() const;
    // As stored; 0 when the format is not complete.
    uint32_t GetBitsPerSample() const;
    uint32_t GetExtensionSize() const;
    // Integer PCM: format tag 1, or the extensible tag 0xFFFE whose extension names the PCM
    // sub-format. Float, companded and compressed formats are not: their bytes are no PCM
    // samples. False when the format is not complete.
    bool IsPcm() const;
};
