#pragma once

#include <cstdint>
#include <memory>

#include "resource/images/registry/CLQImageFile.h"

class CJpegMarkers;

// The JPEG reader: baseline sequential frames (SOF0) with Huffman coding, 8-bit samples,
// one component read as grey or three read as Y, Cb and Cr with any sampling factors,
// restart intervals. Frames of another component count (CMYK, YCCK), scans of part of a
// frame and other frame types (progressive, extended, arithmetic) are refused: Decode
// answers false and the picture is empty. Each marker segment's
// reader keeps a text dump that GetMarkerText answers while the reader holds its markers.
class CLQImageFileJpeg final : public CLQImageFile
{
public:
    CLQImageFileJpeg();
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;
    // The dump of 0xC0, 0xC4, 0xDA, 0xDB, 0xDD, 0xE0 or 0xFE; "" for other codes and when
    // the reader holds no markers.
    const char* GetMarkerText(int code) override;
    void Destroy() override;

protected:
    ~CLQImageFileJpeg() override;
    int64_t MinimumSize() const override { return 2; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    std::unique_ptr<CJpegMarkers> m_markers;
};
