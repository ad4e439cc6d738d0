/*
 * Makes a memory device context around a bitmap of the size asked for, gives the same pair back
 * while that size repeats, and takes both apart in the order GDI needs.
 */
#include "platform_win32/win32/surface/CQXVSourceSection.h"

#include <utility>

#include "platform_win32/win32/gdi/GdiObjects.h"

HDC CQXVSourceSection::Get(HDC compatible, int width, int height, uint32_t** pixels)
{
    *pixels = nullptr;
    if (width <= 0 || height <= 0)
        return nullptr;
    if (m_dc && width == m_width && height == m_height) {
        // The last draw may still be reading the pixels in GDI's batch.
        ::GdiFlush();
        *pixels = m_pixels;
        return m_dc.Get();
    }
    // The old pair goes before the new one is tried, so a failure below leaves the object empty.
    Release();
    MemoryDC memory(CountMade(::CreateCompatibleDC(compatible)));
    uint32_t* made = nullptr;
    GdiBitmap bitmap = memory ? CreateTopDownDib(memory.Get(), width, height, &made) : GdiBitmap();
    if (!bitmap)
        return nullptr;
    m_initialBitmap = ::SelectObject(memory.Get(), bitmap.Get());
    m_dc = std::move(memory);
    m_bitmap = std::move(bitmap);
    m_pixels = made;
    m_width = width;
    m_height = height;
    *pixels = m_pixels;
    return m_dc.Get();
}

void CQXVSourceSection::Release()
{
    // GDI does not delete a bitmap that is still selected, so the initial one goes back first.
    if (m_dc && m_initialBitmap != nullptr)
        ::SelectObject(m_dc.Get(), m_initialBitmap);
    m_initialBitmap = nullptr;
    m_dc.Reset();
    m_bitmap.Reset();
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
}
