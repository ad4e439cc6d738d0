#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

// The PCX reader: version 5 files of one plane of 1 or 8 bits or three planes of 8 bits,
// uncompressed or run-length encoded, after a 128-byte header.
class CLQImageFilePcx final : public CLQImageFile
{
public:
    static constexpr int kHeaderBytes = 128;

    CLQImageFilePcx() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;

protected:
    int64_t MinimumSize() const override { return kHeaderBytes; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    uint8_t m_header[kHeaderBytes] = {};
};
