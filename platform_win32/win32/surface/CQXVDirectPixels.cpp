#include "platform_win32/win32/surface/CQXVDirectPixels.h"

#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/gdi/GdiRegions.h"

// note [direct pixels]
// GetPixel and SetPixelV on the drawer's memory device context come down to reading and
// writing one 32-bit pixel of its DIB section: a pixel reads as its red, green and blue
// with the alpha byte dropped, and a colour is written as its red, green and blue with
// alpha 0. That holds while the device context is the drawer's with its buffer, maps
// logical to device coordinates one to one (MM_TEXT, GM_COMPATIBLE, no layout, both
// origins at 0) and draws with R2_COPYPEN, and for points inside the buffer that GDI's
// clip (the clip and meta regions together) lets through. Everything else goes to GDI as
// before, so points outside the buffer or the clip answer what GDI answers there.
//
// GDI may hold drawing back in its batch, and the state above changes only through the
// back end's own operations. So the first pixel call after any other operation (Forget)
// finishes the batch and checks the state once; the calls after it rely on that until the
// next Forget. State set on the device context behind the back end's back counts from
// its next operation or SetDC.

namespace {

// GetRandomRgn's selector for the clip and meta regions together, as GDI clips to them.
constexpr INT kApiRegion = 3;

} // namespace

void CQXVDirectPixels::Check(HDC dc, const CQXVDrawerDC* drawer)
{
    m_checked = true;
    m_usable = false;
    m_quick = false;
    if (dc == nullptr || drawer == nullptr || dc != drawer->GetDC() || drawer->GetPixels() == nullptr)
        return;
    POINT viewport{};
    POINT window{};
    if (::GetROP2(dc) != R2_COPYPEN || ::GetMapMode(dc) != MM_TEXT ||
        ::GetGraphicsMode(dc) != GM_COMPATIBLE || ::GetLayout(dc) != 0 ||
        !::GetViewportOrgEx(dc, &viewport) || !::GetWindowOrgEx(dc, &window) || viewport.x != 0 ||
        viewport.y != 0 || window.x != 0 || window.y != 0)
        return;
    m_dc = dc;
    m_pixels = drawer->GetPixels();
    m_width = drawer->GetWidth();
    m_height = drawer->GetHeight();
    if (!ReadClip(dc))
        return;
    ::GdiFlush();
    m_usable = true;
    m_quick = !m_complexClip;
}

uint32_t* CQXVDirectPixels::Find(HDC dc, const CQXVDrawerDC* drawer, int x, int y)
{
    if (!m_checked)
        Check(dc, drawer);
    if (!m_usable || dc != m_dc || !SameBuffer(drawer) || !Inside(x, m_bounds.left, m_bounds.right) ||
        !Inside(y, m_bounds.top, m_bounds.bottom) || (m_complexClip && !m_clip.PtInList(x, y)))
        return nullptr;
    return At(x, y);
}

bool CQXVDirectPixels::ReachAll(HDC dc, const CQXVDrawerDC* drawer, GPDirectPixels* out)
{
    if (!m_checked)
        Check(dc, drawer);
    if (out == nullptr || !m_quick || dc != m_dc || !SameBuffer(drawer) || m_bounds.left >= m_bounds.right ||
        m_bounds.top >= m_bounds.bottom)
        return false;
    out->topLeft = At(m_bounds.left, m_bounds.top);
    out->stride = m_width;
    out->bounds = m_bounds;
    return true;
}

bool CQXVDirectPixels::Get(HDC dc, const CQXVDrawerDC* drawer, int x, int y, COLORREF& color)
{
    const uint32_t* pixel = Find(dc, drawer, x, y);
    if (pixel == nullptr)
        return false;
    color = ColorOf(*pixel);
    return true;
}

bool CQXVDirectPixels::Set(HDC dc, const CQXVDrawerDC* drawer, int x, int y, COLORREF color)
{
    uint32_t* pixel = Find(dc, drawer, x, y);
    if (pixel == nullptr)
        return false;
    *pixel = PixelOf(color);
    return true;
}

bool CQXVDirectPixels::ReadClip(HDC dc)
{
    m_bounds.Set(0, 0, m_width, m_height);
    m_complexClip = false;
    m_clip.RemoveAll();
    GdiRegion clip(CountMade(::CreateRectRgn(0, 0, 0, 0)));
    int found = clip ? ::GetRandomRgn(dc, clip.Get(), kApiRegion) : -1;
    if (found == 0)
        return true;
    RECT box{};
    int kind = found == 1 ? ::GetRgnBox(clip.Get(), &box) : ERROR;
    if (kind == ERROR)
        return false;
    m_bounds.IntersectWith(box.left, box.top, box.right, box.bottom);
    m_complexClip = kind == COMPLEXREGION;
    return !m_complexClip || GdiRegionToRectList(clip.Get(), &m_clip);
}
