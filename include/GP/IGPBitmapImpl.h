#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPBitmap.h"

// The operations every bitmap class of the system adds after IGPBitmap: a single picture,
// a frame set or a view over a caller's pixels. Positions are (row, column). The order of
// the operations is part of the contract between separately built libraries.
class IGPBitmapImpl : public IGPBitmap
{
public:
    // 0 for a single picture or a view, 1 for a frame set (whose frame count is
    // GetImageCount).
    virtual int GetFrameCount() = 0;
    // The reachable rectangle: (0, 0, width, height), or a view's clip.
    virtual void GetBounds(CGPRect* bounds) = 0;
    // The four bytes of the pixel at a storage position; all 0 outside. A frame set leaves
    // the outputs as they are.
    virtual void GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue,
                              uint8_t* alpha) = 0;
    // Writes one pixel; a picture counts the row from the bottom (row r is storage row
    // height - 1 - r), as image readers deliver rows. Writes outside are ignored.
    virtual void SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) = 0;

protected:
    ~IGPBitmapImpl() = default;
};
