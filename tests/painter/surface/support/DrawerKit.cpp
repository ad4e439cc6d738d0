/*
 * Gives tests a software drawer whose pixels can be read back in two ways: Stored, Pixels and
 * Changed go through its bitmap, Color through its surface. Beside it stand makers for a pen and a
 * position-coded picture, and a pixel hook that records its calls.
 */
#include "painter/surface/support/DrawerKit.h"

#include <cstdio>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "painter/surface/CGPSurfaceDrawer.h"
#include "resource/images/CLQImageData.h"

TestDrawer::TestDrawer(int width, int height, uint32_t initialPixel)
    : m_drawer(CGPSurfaceDrawer::Create(width, height, initialPixel))
{
}

TestDrawer::~TestDrawer()
{
    if (m_drawer != nullptr)
        m_drawer->Release();
}

int TestDrawer::Width() const
{
    return m_drawer->GetBitmap()->GetWidth();
}

int TestDrawer::Height() const
{
    return m_drawer->GetBitmap()->GetHeight();
}

uint32_t TestDrawer::Stored(int x, int y) const
{
    // The bitmap takes the row first, the surface in Color the column first.
    return m_drawer->GetBitmap()->GetPixel(y, x);
}

uint32_t TestDrawer::Color(int x, int y) const
{
    return m_drawer->GetSurface()->GetPixel(x, y);
}

std::vector<uint32_t> TestDrawer::Pixels() const
{
    const uint32_t* pixels = m_drawer->GetBitmap()->GetPixels();
    return std::vector<uint32_t>(pixels, pixels + static_cast<size_t>(Width()) * Height());
}

std::string TestDrawer::Changed(uint32_t background) const
{
    std::string text;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            // A pixel written with the background's own value is not listed.
            if (Stored(x, y) != background)
                text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return text;
}

CGPPen PenOf(uint32_t color)
{
    CGPPen pen;
    pen.Set(1, 1, color, 0);
    return pen;
}

CLQImageData* MakePositionBitmap(int width, int height)
{
    auto* bitmap = new CLQImageData(width, height, 0);
    // Values are unique only up to 256 columns: row 0, column 256 would give the same value as row
    // 1, column 0.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            bitmap->SetPixelValue(
                row, column, 0xFF000000 | static_cast<uint32_t>(row) << 8 | static_cast<uint32_t>(column));
    return bitmap;
}

void SwappingHook::OnPixel(uint32_t* value, int x, int y)
{
    ++calls;
    // Once set, outside stays set; a position out of range is still counted and swapped.
    if (x < 0 || y < 0 || x >= width || y >= height)
        outside = true;
    if (*value == m_from)
        *value = m_to;
}
