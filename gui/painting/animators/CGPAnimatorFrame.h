#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPAlphaPair.h"

// The record one frame of an animated piece travels in: the animator widget fills a fresh
// one per tick (all three rectangles the piece's rectangle in window coordinates, offsets
// 0, percents 100, angle 0, alphas 255 and 255 with flag word 0, no clip) and animators
// change it. A plain value, copied by assignment; all zero when made.
class CGPAnimatorFrame
{
public:
    // Where the piece is drawn this frame.
    CGPRect current;
    // The piece's own rectangle before this frame's change; zoom and rotation turn about it.
    CGPRect previous;
    // A flyer's flight area, or the grown area of a zoom, rotation or shift.
    CGPRect work;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    uint8_t zoomX = 0;
    uint8_t zoomY = 0;
    uint8_t scaleX = 0;
    uint8_t scaleY = 0;
    // Degrees, counter-clockwise.
    float angle = 0.0f;
    CGPAlphaPair fade;
    // The surface's answer to the clip begun for this frame, ended with it; null for none.
    GPClipToken* clipToken = nullptr;
};
