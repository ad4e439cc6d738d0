/*
 * Sets up a GDI back end that draws into memory and reads its pixels back for tests. The drawer
 * owns the pixel buffer, and the readers fetch its pointer anew at each call.
 */
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/PngWriter.h"

GdiMemorySurface::GdiMemorySurface(int width, int height)
    : m_width(width), m_height(height), m_front(IGPSurfaceImpl::Create(&m_backEnd))
{
    // Resize comes first, so that the DC handed to the back end is the one that holds the sized
    // bitmap.
    m_backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, width, height), nullptr);
    m_backEnd.SetDC(m_backEnd.GetDrawer()->GetDC());
}

GdiMemorySurface::~GdiMemorySurface()
{
    // The front goes while the back end it draws through still exists; members are destroyed after
    // this body.
    m_front->Destroy();
}

uint32_t GdiMemorySurface::Pixel(int x, int y) const
{
    uint32_t* pixels = m_backEnd.GetDrawer()->GetPixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xDEADBEEF;
    ::GdiFlush();
    // Rows follow each other without padding: at width 10, pixel (3, 2) is element 23.
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void GdiMemorySurface::Fill(uint32_t pixel)
{
    CGPRect all(0, 0, m_width, m_height);
    m_backEnd.GetDrawer()->OverwritePiece(&all, pixel);
}

std::string GdiMemorySurface::Picture(const CGPRect& rect,
                                      const std::vector<std::pair<uint32_t, char>>& key) const
{
    return PixelPicture(m_backEnd.GetDrawer()->GetPixels(), m_width, rect, key);
}

CGPRect GdiMemorySurface::BoundsNot(uint32_t rgb) const
{
    return PixelBoundsNot(m_backEnd.GetDrawer()->GetPixels(), m_width, m_height, rgb);
}

bool GdiMemorySurface::SavePng(const char* name) const
{
    ::GdiFlush();
    return SavePngToTestResults(name, m_backEnd.GetDrawer()->GetPixels(), m_width, m_height);
}
