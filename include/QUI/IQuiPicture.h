#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "picture" control: shows one image, given directly, by resource name, as one frame
// of an image strip, or as a rotated, zoomed or grey copy made by the resource manager's
// image operations. Names are UTF-8, borrowed for the call. The order of the operations is
// part of the contract between separately built libraries.
class IQuiPicture : public IQuiControlX
{
public:
    // The "image" painter, borrowed; null without widget.
    virtual IGPPainter* GetPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The picture keeps a reference on the image (null shows nothing).
    virtual void SetImage(IGPImage* image) = 0;
    // Frame index of count frames side by side (stacked from the top for the vertical
    // strip); nothing for a null strip, count <= 0, an index outside 0..count-1 or a frame
    // less than a pixel long.
    virtual void SetImageFromHorzStrip(IGPBitmap* strip, int32_t count, int32_t index) = 0;
    virtual void SetImageFromVertStrip(IGPBitmap* strip, int32_t count, int32_t index) = 0;
    // The copy made by the resource manager's image operations is shown and answered,
    // borrowed from the picture; null (and nothing shown) when it cannot be made.
    virtual IGPImage* RotateImage(IGPBitmap* source, int32_t degrees, bool mirror) = 0;
    virtual IGPImage* ZoomImage(IGPBitmap* source, int32_t width, int32_t height) = 0;
    virtual IGPImage* GrayImage(IGPBitmap* source, int32_t factor, int32_t effect) = 0;
    // Whether the image is cut at the right and bottom edges of the content.
    virtual bool GetLimitToContent() = 0;
    virtual void SetLimitToContent(bool limit) = 0;
    // The bitmap of that name from the resource manager, named by the path and shown; when
    // it does not load nothing changes.
    virtual void SetImagePath(const char* path) = 0;

protected:
    ~IQuiPicture() = default;
};
