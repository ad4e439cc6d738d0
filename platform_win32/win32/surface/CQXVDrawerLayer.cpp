/*
 * Answers one pixel's layer alpha from the colour key, the mask or the constant, without changing
 * the layer.
 */
#include "platform_win32/win32/surface/CQXVDrawerLayer.h"

#include <cstddef>

uint8_t CQXVDrawerLayer::AlphaAt(uint32_t rgb, int column, int row) const
{
    switch (kind) {
    case Kind::ColorKey:
        // Top bytes are ignored: key 0x00FF00FF matches 0xFFFF00FF, giving 0.
        return (rgb & 0x00FFFFFF) != (key & 0x00FFFFFF) ? 255 : 0;
    case Kind::AlphaMask:
        // Unchecked index: width 10, row 2, column 3 reads mask[23].
        if (mask != nullptr)
            return mask[static_cast<size_t>(Width()) * static_cast<size_t>(row) +
                        static_cast<size_t>(column)];
        return alpha;
    default:
        return alpha;
    }
}
