#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The image painter ("image"): draws the picture handed as the context item (an IGPImage,
// borrowed) into the rectangle, at natural size with alignment, stretched, or stretched in
// one direction between fixed end slices, optionally greyed. User-interface thread only.
class IGPPainterImage : public IGPPainter
{
public:
    // 1010.
    virtual int32_t GetKind() = 0;
    // The draw mode handed to the surface (0 natural size, 1 stretched ...); modes 1 and 2
    // stretch vertically or horizontally between a first slice of that many image rows
    // (columns) and the rest, the middle slice of the given size stretched. A negative first
    // slice or a middle slice below 1 stretches the whole picture.
    virtual void SetModeAndSlices(uint8_t mode, int32_t firstSlice, int32_t middleSlice) = 0;
    // -1 for none, otherwise the greying level 0..100.
    virtual int8_t GetGrey() = 0;
    // Held to -1..100.
    virtual void SetGrey(int32_t level) = 0;

protected:
    virtual ~IGPPainterImage() = default;
};
