#pragma once

#include "resource/images/gif/CGifData.h"

// Version 87a: no extensions (their bytes meet the block loop as ordinary bytes) and no
// transparency.
class CGifData87A final : public CGifData
{
public:
    bool ReadExtension(CLQImageData*, ICOByteStream*, int64_t, int64_t*, GifFrameState&) override
    {
        return true;
    }
    bool IsTransparent(const GifFrameState&, int) const override { return false; }
};
