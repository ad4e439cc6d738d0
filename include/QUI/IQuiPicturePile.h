#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiFlipBase.h"

// The "picture_pile" control: one page per frame of a picture, played one after another
// with each frame's delay. Borrowed answers. The order of the operations is part of the
// contract between separately built libraries.
class IQuiPicturePile : public IQuiFlipBase
{
public:
    // The pile's painter when it is an image painter, else null.
    virtual IGPPainter* GetPilePainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // One page per frame of the image (borrowed; the last page keeps a reference to it),
    // in frame order; nothing for null. The offset is added to the last page's position.
    virtual void AddImages(IGPImage* image, int32_t offset) = 0;
    // Plays from the first page to the last and round again, each page shown for its
    // frame's delay; nothing without pages.
    virtual void Play() = 0;
    // The current page stays; nothing when the pile is not playing.
    virtual void Stop() = 0;

protected:
    ~IQuiPicturePile() = default;
};
