#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

class CGPMatrix;

// The "magician" control: draws its wrapped control through a list of effects, each call
// appending one; nothing removes them. Angles are degrees. The order of the operations is
// part of the contract between separately built libraries.
class IQuiMagician : public IQuiControlY
{
public:
    // Edges taken off the inner rectangle and added to the measured size.
    virtual void AddEdges(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // AddEdges(horizontal, vertical, horizontal, vertical).
    virtual void AddEdgesHV(int32_t horizontal, int32_t vertical) = 0;
    // Kept in the list; only drawing reads it (the left and top edges inset).
    virtual void AddOffset(int32_t x, int32_t y) = 0;
    // The measured size becomes that of the rotated box; 0 draws unrotated.
    virtual void AddRotate(float degrees) = 0;
    // The measured size is scaled; a factor 0 draws unzoomed.
    virtual void AddZoom(float x, float y) = 0;
    virtual void AddFlip(uint8_t mode) = 0;
    virtual void AddShear(float x, float y) = 0;
    virtual void AddAffine(float m0, float m1, float m2, float m3, int32_t x, int32_t y) = 0;
    // A copy of the matrix; null adds nothing.
    virtual void AddMatrix(const CGPMatrix* matrix) = 0;
    virtual void AddGray(uint8_t level) = 0;
    virtual void AddAlpha(uint8_t alpha) = 0;
    virtual void AddHistogram(uint8_t first, uint8_t second) = 0;

protected:
    ~IQuiMagician() = default;
};
