#pragma once

#include <cstdint>

class CLQImageTemporary;
class IGPBitmapImpl;

// The pixel mixed from the four neighbours of a fractional position by bilinear weights.
// (wholeColumn, wholeRow) is the truncated position, the base pixel. A neighbour that is
// NoPixel takes the base pixel's value; on the last row or column of the bitmap's bounds
// only two pixels mix, and at the bottom-right corner the base pixel stands alone. Each
// channel is computed in single precision and truncated. The neighbours are read through
// IGPBitmapImpl::GetPixelRGBA, so any bitmap class samples the same way.
[[nodiscard]] uint32_t SampleBitmapBilinear(IGPBitmapImpl& bitmap, float row, float column, int wholeColumn,
                                            int wholeRow);
// The same over a picture's own pixels (width x height, rows from the top, reads outside
// giving 0), as a CLQImageData answers GetPixelRGBA: for callers that hold the buffer.
[[nodiscard]] uint32_t SampleBitmapBilinear(const uint32_t* pixels, int width, int height, float row,
                                            float column, int wholeColumn, int wholeRow);
// The same over a view held const: its reads change nothing.
[[nodiscard]] uint32_t SampleBitmapBilinear(const CLQImageTemporary& view, float row, float column,
                                            int wholeColumn, int wholeRow);
