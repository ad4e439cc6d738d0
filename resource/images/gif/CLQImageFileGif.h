#pragma once

#include <cstdint>

#include "resource/images/registry/CLQImageFile.h"

class CLQImageDatas;

// The GIF reader, versions 87a and 89a: every image of the file becomes a full-canvas frame
// that already shows the frames before it, with its display time and transparency. The
// picture is a frame set; a file without a decoded image gives none.
class CLQImageFileGif final : public CLQImageFile
{
public:
    CLQImageFileGif() = default;
    bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, IGPBitmapHook* hook) override;
    IGPBitmapImpl* GetImage() override;
    void ReleaseImage() override;

protected:
    ~CLQImageFileGif() override;
    int64_t MinimumSize() const override { return 6; }
    CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;
    void ForgetImage() override;

private:
    uint8_t m_header[6] = {};
    CLQImageDatas* m_frames = nullptr; // owned until handed out
};
