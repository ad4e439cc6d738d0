#pragma once

#include <memory>
#include <vector>

#include "resource/images/gif/CGifData.h"

// Version 89a: graphic control extensions give each frame its delay and transparency, and
// application extensions keep their first data sub-block. Comment, plain-text and unknown
// extensions are skipped.
class CGifData89A final : public CGifData
{
public:
    bool ReadExtension(CLQImageData* current, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                       GifFrameState& state) override;
    bool IsTransparent(const GifFrameState& state, int index) const override;

    const std::vector<std::unique_ptr<GifApplicationExtension>>& GetApplications() const
    {
        return m_applications;
    }

private:
    bool ReadGraphicControl(CLQImageData* current, ICOByteStream* stream, int64_t streamSize,
                            int64_t* consumed, GifFrameState& state);
    bool ReadApplication(ICOByteStream* stream, int64_t streamSize, int64_t* consumed);

    std::vector<std::unique_ptr<GifGraphicControl>> m_controls;
    std::vector<std::unique_ptr<GifApplicationExtension>> m_applications;
};
