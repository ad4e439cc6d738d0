/*
 * Draws one image either at a point or into a rectangle. Both draws choose their route in the same
 * order: the surface's handier first, then a bitmap or a vector call. The stored alpha reaches
 * only the rectangle draws; DrawAt passes none. Without an image both draws return early.
 */
#include "painter/painters/CLQBrushDrawingImage.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPVector.h"
#include "common/text/LQText.h"

namespace {

// The answer picks the static_cast in both draws: whatever is not named as a bitmap is cast to
// IGPVector. Another kind of image would need its own branch in DrawAt and DrawInRect.
bool IsBitmapImage(IGPImage& image)
{
    return StrEqualNoCase(image.GetTypeName(), "IGPBitmap");
}

} // namespace

CLQBrushDrawingImage::CLQBrushDrawingImage(IGPImage* image, uint8_t alpha, uint32_t count)
    : m_count(count), m_alpha(alpha), m_image(image)
{
}

void CLQBrushDrawingImage::GetSize(IGPSurface*, int* width, int* height)
{
    if (width != nullptr)
        *width = m_image ? m_image->GetWidth() : 0;
    if (height != nullptr)
        *height = m_image ? m_image->GetHeight() : 0;
}

void CLQBrushDrawingImage::DrawAt(IGPSurface* surface, int x, int y)
{
    if (surface == nullptr || !m_image)
        return;
    if (IGPSurfaceHandier* handier = surface->GetHandier())
        handier->DrawImage(m_image.Get(), x, y, false);
    else if (IsBitmapImage(*m_image))
        surface->DrawBitmap1(static_cast<IGPBitmap*>(m_image.Get()), x, y, false);
    else
        surface->DrawVector1(static_cast<IGPVector*>(m_image.Get()), x, y);
}

void CLQBrushDrawingImage::DrawInRect(IGPSurface* surface, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr || !m_image)
        return;
    if (IGPSurfaceHandier* handier = surface->GetHandier())
        handier->DrawImage(m_image.Get(), *rect, m_alpha, nullptr, false);
    else if (IsBitmapImage(*m_image))
        surface->DrawBitmap3(static_cast<IGPBitmap*>(m_image.Get()), rect, m_alpha, nullptr, false);
    else
        surface->DrawVector3(static_cast<IGPVector*>(m_image.Get()), rect, m_alpha);
}
