#pragma once

#include <cstdint>
#include <vector>

#include "resource/images/registry/CLQImageFile.h"

class CLQImageData;
class CLQImageDatas;
struct TiffPageLayout;

// The TIFF reader. Each directory gives one frame of a frame set, in the order of the
// directory chain. A directory that names its strips or tiles is decoded from them when its
// layout is one the reader decodes (see TiffPixelFormat.h); a directory that names neither
// is taken to hold uncompressed 8-bit RGBA pixels right after itself. A page in any other
// layout, or whose data the file cannot hold, ends decoding: the frames before it stay.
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
    // What the directories of one file may still cost, so that the work stays in proportion
    // to the file's size; see note [TIFF work bound].
    struct Budget
    {
        int64_t pixels = 0;               // of all frames, within kLargestPicturePixels
        int64_t afterDirectoryPixels = 0; // of frames read right after their directory
        int64_t bytes = 0;                // of the file read for tag values, strips and tiles
    };

    // Reads the directory at offset and decodes its frame; false ends the chain. next gets
    // the next directory's offset.
    bool DecodeDirectory(ICOByteStream* stream, int64_t streamSize, uint32_t offset, IGPBitmapHook* hook,
                         uint32_t* next, Budget* budget);
    // The tags of count entries into layout.
    void ReadLayout(ICOByteStream* stream, int64_t streamSize, const uint8_t* entries, uint32_t count,
                    TiffPageLayout* layout, Budget* budget) const;
    // The values of an entry of type byte, short or long; false when they lie outside the
    // file, their type is another or reading them would pass the budget.
    bool ReadValues(ICOByteStream* stream, int64_t streamSize, const uint8_t* entry,
                    std::vector<uint32_t>* values, Budget* budget) const;
    // The frame of a directory that names no strips: RGBA right after the directory.
    bool DecodeAfterDirectory(ICOByteStream* stream, int64_t streamSize, int64_t pixelStart,
                              const TiffPageLayout& layout, IGPBitmapHook* hook, Budget* budget);
    // The frame of a directory that names its strips or tiles.
    bool DecodeChunks(ICOByteStream* stream, int64_t streamSize, const TiffPageLayout& layout,
                      IGPBitmapHook* hook, Budget* budget);
    // Adds a frame to the set, linked after the last one; false (frame released) when the set
    // cannot grow.
    bool PushFrame(CLQImageData* frame);
    uint16_t Field16(const uint8_t* bytes) const;
    uint32_t Field32(const uint8_t* bytes) const;

    bool m_bigEndian = false;
    uint8_t m_header[8] = {};
    CLQImageDatas* m_frames = nullptr; // owned until handed out
};
