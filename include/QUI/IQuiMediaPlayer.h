#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "media_player" control: shows a sequence of images one at a time and plays them as
// an animation. The order of the operations is part of the contract between separately
// built libraries.
class IQuiMediaPlayer : public IQuiControlX
{
public:
    // Null changes nothing; otherwise the image replaces the last frame (the only one
    // added when there is none).
    virtual void SetImage(IGPImage* image) = 0;
    // First selects frame extraDelay of the image (IGPImage::SelectFrame), then adds one
    // frame per frame of the image, each shown for its delay, the last for its delay plus
    // extraDelay milliseconds; null changes nothing.
    virtual void SetFrames(IGPImage* frames, int32_t extraDelay) = 0;
    // From the first frame, endlessly; nothing without frames.
    virtual void Play() = 0;
    virtual void Stop() = 0;

protected:
    ~IQuiMediaPlayer() = default;
};
