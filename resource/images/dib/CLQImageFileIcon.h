#pragma once

#include <cstdint>
#include <memory>

#include "resource/images/registry/CLQImageFile.h"

class CLQImageData;
class CLQImageDatas;

// The icon reader: a 6-byte header (reserved 0, type, image count), a directory of 16-byte
// entries, then the images one after another from the end of the directory (the entries'
// image offsets are not used). Each image is a device-independent bitmap whose height
// counts the colour and the mask rows, followed by its 1-bit mask, or a whole PNG file,
// which the PNG reader decodes. A width or height byte of 0 means 256. The picture is a
// frame set of one frame per entry; an image that cannot be decoded leaves its frame
// empty.
class CLQImageFileIcon final : public CLQImageFile
{
public:
    CLQImageFileIcon() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;
    IGPBitmapImpl* GetImage() override;
    void ReleaseImage() override;
    // Frees the directory.
    void Destroy() override;

    // The bytes of one colour row of an entry (width w, colour count and bit count as in
    // the directory).
    static int64_t GetHeaderSize(int width, int colorCount, int bitCount);

protected:
    ~CLQImageFileIcon() override;
    int64_t MinimumSize() const override { return 6; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;
    void ForgetImage() override;

private:
    // Decodes directory entry i into a new frame of the set.
    void DecodeEntry(int i, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                     IGPBitmapHook* hook);
    // Whether the image of bytes bytes at the stream's position is a PNG file; the
    // position is kept.
    static bool IsPngImage(ICOByteStream* stream, int64_t bytes);
    // The PNG picture of the image of bytes bytes at the stream's position (one reference
    // for the caller), read through the PNG reader; null when it declines.
    static CLQImageData* DecodePngImage(ICOByteStream* stream, int64_t bytes, IGPBitmapHook* hook);

    int m_count = 0;
    std::unique_ptr<uint8_t[]> m_directory; // m_count entries of 16 bytes
    CLQImageDatas* m_frames = nullptr;      // owned until handed out
};
