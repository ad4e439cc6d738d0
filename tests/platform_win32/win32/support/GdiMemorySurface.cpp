#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <algorithm>

GdiMemorySurface::GdiMemorySurface(int width, int height)
    : m_width(width), m_height(height), m_front(IGPSurfaceImpl::Create(&m_backEnd))
{
    m_backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, width, height), nullptr);
    m_backEnd.SetDC(m_backEnd.GetDrawer()->GetDC());
}

GdiMemorySurface::~GdiMemorySurface()
{
    m_front->Destroy();
}

uint32_t GdiMemorySurface::Pixel(int x, int y) const
{
    uint32_t* pixels = m_backEnd.GetDrawer()->GetPixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xDEADBEEF;
    ::GdiFlush();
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
    std::string text;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            uint32_t rgb = Pixel(x, y) & 0x00FFFFFF;
            auto found =
                std::find_if(key.begin(), key.end(), [&](const auto& entry) { return entry.first == rgb; });
            text += found != key.end() ? found->second : '?';
        }
        text += '/';
    }
    return text;
}

CGPRect GdiMemorySurface::BoundsNot(uint32_t rgb) const
{
    CGPRect bounds;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if ((Pixel(x, y) & 0x00FFFFFF) != rgb)
                bounds.Union(CGPRect(x, y, x + 1, y + 1));
    return bounds;
}
