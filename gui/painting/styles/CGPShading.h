#pragma once

#include <cstdint>

#include "common/graphics/CGPBrush.h"

class CGPRect;

// A brush with four insets, left, top, right, bottom: a paragraph's shading or cover.
class CGPShading
{
public:
    // Null does nothing.
    void CopyFrom(const CGPShading* other);
    // False for null.
    bool IsEqual(const CGPShading* other) const;
    // Moves the rectangle's sides in by the insets.
    void Deflate(CGPRect& rect) const;

    CGPBrush brush;
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t right = 0;
    uint8_t bottom = 0;
};
