#pragma once

#include "QXV/IQXVObject.h"

// The load context a caller passes down to an image load. Every picture made during the
// load holds one reference to it and asks it before sizing itself and before each pixel
// write. Counted; used on the loading thread only. The order of the operations is part of
// the contract between separately built libraries.
class IGPBitmapHook : public IQXVObject
{
public:
    // Called before a picture allocates its pixels; may change the size.
    virtual void AdjustSize(int* width, int* height) = 0;
    // Called before a pixel write with the row counted from the bottom; may move the
    // position. False drops the write.
    virtual bool AcceptPixel(int* column, int* row) = 0;

protected:
    ~IGPBitmapHook() = default;
};
