#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

class CLQImageDatas;

// The TIFF reader: files whose images are uncompressed 8-bit RGBA pixels lying right after
// their image file directory (strip offsets are not read). Each directory gives one frame
// of a frame set, in the order of the directory chain.
class CLQImageFileTiff final : public CLQImageFile
{
public:
    // A chain longer than this ends decoding, as does a directory offset seen before.
    static constexpr int kMostDirectories = 1024;

    CLQImageFileTiff() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;
    // The frame set when it holds a frame, else null.
    IGPBitmapImpl* GetImage() override;
    void ReleaseImage() override;

protected:
    ~CLQImageFileTiff() override;
    int64_t MinimumSize() const override { return 8; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;
    void ForgetImage() override;

private:
    // Reads the directory at offset and decodes its frame; false ends the chain. next gets
    // the next directory's offset, pixels the running total of the frames' pixels.
    bool DecodeDirectory(ICOByteStream* stream, int64_t streamSize, uint32_t offset, IGPBitmapHook* hook,
                         uint32_t* next, int64_t* pixels);
    uint16_t Field16(const uint8_t* bytes) const;
    uint32_t Field32(const uint8_t* bytes) const;

    bool m_bigEndian = false;
    uint8_t m_header[8] = {};
    CLQImageDatas* m_frames = nullptr; // owned until handed out
};
