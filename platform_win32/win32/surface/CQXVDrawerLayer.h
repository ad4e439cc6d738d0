#pragma once

#include <cstdint>
#include <memory>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"

// One alpha layer of the DC drawer: the buffer's pixels under its rectangle as they were
// when it opened, and how the pixels drawn into it are blended back over them when it
// closes (see note [composing a layer] in CQXVDrawerDC.cpp).
class CQXVDrawerLayer
{
public:
    enum class Kind : uint8_t
    {
        ConstantAlpha = 0,
        ColorKey = 1,
        AlphaMask = 2,
    };

    // A pass-through layer saved nothing: what is drawn into it lands in the buffer.
    bool IsPassThrough() const { return saved == nullptr; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    // The layer's alpha for a pixel lying under it whose RGB is given, at (column, row)
    // of the layer.
    uint8_t AlphaAt(uint32_t rgb, int column, int row) const;

    Kind kind = Kind::ConstantAlpha;
    bool keepOwnAlpha = false;   // the drawn pixels' own alpha is not combined with the layer's
    bool alphaEverywhere = true; // false: the alpha applies only inside alphaRegion
    uint8_t alpha = 255;
    uint32_t key = 0;                // ColorKey: pixels of this RGB show what lies below
    std::unique_ptr<uint8_t[]> mask; // AlphaMask: one alpha per pixel, row by row; may be null
    uint32_t savedTotal = 0;         // bytes saved by this layer and every layer below
    uint32_t* saved = nullptr;       // the drawer's store for the layer's depth, row by row
    CGPRect rect;                    // buffer coordinates, inside the buffer and the layer below
    CGPRectList alphaRegion;         // buffer coordinates
    CGPRectList forbidRegion;        // layer coordinates: these pixels keep their old values
};
