/*
 * Clips a caller's pixel buffer to a rectangle once, in the constructor, then serves reads, writes
 * and sampling inside it. Single-pixel access tests Holds before indexing the buffer, so it
 * depends on that clip being right. Pixels are packed with blue in the lowest byte, then green,
 * red and alpha.
 */
#include "resource/images/CLQImageTemporary.h"

#include <algorithm>

#include "common/text/LQText.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/SampleBitmapBilinear.h"

CLQImageTemporary::CLQImageTemporary(uint32_t* pixels, int width, int height, const CGPRect& clip)
    : CLQDataObjectImpl<IGPBitmapImpl>(1), m_pixels(pixels), m_width(width)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    int left = std::clamp(clip.left, 0, width);
    int top = std::clamp(clip.top, 0, height);
    // The lower limit is the clamped left, so right cannot fall below it: with width 10, a clip
    // from 12 to 15 becomes 10 to 10, which is empty.
    int right = std::clamp(clip.right, left, width);
    int bottom = std::clamp(clip.bottom, top, height);
    m_clip.Set(left, top, right, bottom);
}

uint32_t* CLQImageTemporary::GetPixels() const
{
    if (m_clip.IsEmpty())
        return nullptr;
    // With rows of 100 pixels and a clip at top 2, left 5, this is 205 pixels into the buffer.
    return m_pixels + static_cast<size_t>(m_clip.top) * static_cast<size_t>(m_width) +
           static_cast<size_t>(m_clip.left);
}

void CLQImageTemporary::GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue,
                                     uint8_t* alpha) const
{
    uint32_t pixel = Holds(row, column) ? At(row, column) : 0;
    *blue = static_cast<uint8_t>(pixel);
    *green = static_cast<uint8_t>(pixel >> 8);
    *red = static_cast<uint8_t>(pixel >> 16);
    *alpha = static_cast<uint8_t>(pixel >> 24);
}

void CLQImageTemporary::SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    if (!Holds(row, column))
        return;
    // Each byte is widened before its shift, as an alpha of 128 or more moved up by 24 would not
    // fit a signed int.
    m_pixels[static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column)] =
        static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
        static_cast<uint32_t>(green) << 8 | blue;
}

CLQImageTemporary::~CLQImageTemporary()
{
    FreeAndNull(m_name);
}

void CLQImageTemporary::SetName(const char* name)
{
    ReplacePictureName(&m_name, name);
}

uint32_t CLQImageTemporary::SamplePixel(float row, float column)
{
    auto wholeRow = static_cast<int>(row);
    auto wholeColumn = static_cast<int>(column);
    if (!Holds(wholeRow, wholeColumn))
        return 0;
    // The whole parts go in column first, the reverse of the two floats before them.
    return SampleBitmapBilinear(*this, row, column, wholeColumn, wholeRow);
}
