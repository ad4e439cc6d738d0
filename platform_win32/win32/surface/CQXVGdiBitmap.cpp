#include "platform_win32/win32/surface/CQXVGdiBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "GP/IGPBitmap.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

// note [bitmap placement]
// Draw does nothing when the destination misses the device context's clip box. Otherwise
// a bitmap with usable alpha (its alpha not ignored) is drawn into a layer that keeps its
// own alpha, unless noLayer is set, and by placement:
// - 0-4: the source is the bitmap intersected with the given source; placement 0 draws
//   at natural size (the smaller of destination and source each way), 1 stretches only
//   vertically, 2 only horizontally, 3 and 4 both ways. The destination is cut to the
//   surface (the drawer's size) and the source cut in proportion, truncated.
// - 5-7: copies of the source at natural size, each drawn with placement 0 and no layer,
//   along x (5), along y (6) or row by row (7) while a copy starts inside the destination;
//   the last may overhang. An empty source lays none, and copies that cannot meet the
//   clip box are skipped by arithmetic. The layer covers the overhang too.
// - 8: the cut preview (CutPreview) for a destination smaller than the bitmap.
// The pixels go straight from the bitmap with StretchDIBits when the source starts at the
// top, the alpha is not usable and no grey bracket is in force; otherwise through a
// top-down DIB section of the source, whose pixels pass through the grey effect when one
// is in force, AlphaBlended (the stored colours taken as premultiplied) when the alpha is
// usable, else StretchBlt. Stretching keeps colours (COLORONCOLOR) and restores the mode.
// The section is the drawer's kept one (CQXVSourceSection), filled anew for every draw.
// Unstretched alpha pixels blended into the layer the draw opened (all 0) come out as
// they are, so where GDI's clip is one rectangle they are copied there instead.

namespace {

constexpr int kPreviewGap = 5;
constexpr uint32_t kPreviewLineColor = 0xFF8A8A8A;

bool UsableAlpha(IGPBitmap& bitmap)
{
    return bitmap.HasAlpha() && !bitmap.GetIgnoreAlpha();
}

int Width(const CGPRect& r)
{
    return r.right - r.left;
}

int Height(const CGPRect& r)
{
    return r.bottom - r.top;
}

// Whether the rectangles share a pixel.
bool Meets(const CGPRect& a, const CGPRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.left < a.right &&
           a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The first and the end index of the copies of size step laid from start while they
// start before end, limited to those meeting [low, high).
void TileRange(int start, int end, int step, int low, int high, int64_t& first, int64_t& last)
{
    int64_t count = (static_cast<int64_t>(end) - start + step - 1) / step;
    first = std::max<int64_t>(0, FloorDiv(static_cast<int64_t>(low) - start, step));
    last = std::min<int64_t>(count, FloorDiv(static_cast<int64_t>(high) - start - 1, step) + 1);
}

// The stretch mode that keeps colours while a stretch runs.
class StretchModeGuard
{
public:
    explicit StretchModeGuard(HDC dc) : m_dc(dc), m_previous(::SetStretchBltMode(dc, COLORONCOLOR)) {}
    ~StretchModeGuard()
    {
        if (m_previous != 0)
            ::SetStretchBltMode(m_dc, m_previous);
    }
    StretchModeGuard(const StretchModeGuard&) = delete;
    StretchModeGuard& operator=(const StretchModeGuard&) = delete;

private:
    HDC m_dc;
    int m_previous;
};

// Cuts one side of the destination to the surface and the source in proportion.
void CutSide(int& destinationEdge, int limit, bool low, int& sourceEdge, int destinationSize, int sourceSize)
{
    int64_t cut =
        low ? static_cast<int64_t>(limit) - destinationEdge : static_cast<int64_t>(destinationEdge) - limit;
    if (cut <= 0 || destinationSize <= 0)
        return;
    auto sourceCut = static_cast<int>(cut * sourceSize / destinationSize);
    destinationEdge = limit;
    sourceEdge += low ? sourceCut : -sourceCut;
}

// The area that copies of a step x step source laid from the destination's top-left
// corner cover: one row (5), one column (6) or all rows (7), the last overhanging.
CGPRect TiledExtent(const CGPRect& destination, uint8_t placement, int stepX, int stepY)
{
    auto cover = [](int size, int step) {
        return size > 0 ? (static_cast<int64_t>(size) + step - 1) / step * step : 0;
    };
    int64_t width = placement == 6 ? stepX : cover(Width(destination), stepX);
    int64_t height = placement == 5 ? stepY : cover(Height(destination), stepY);
    auto clamp = [](int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    return CGPRect(destination.left, destination.top, clamp(destination.left + width),
                   clamp(destination.top + height));
}

} // namespace

CQXVGdiBitmap::CQXVGdiBitmap(CQXVSurfaceGDI& surface) : m_surface(surface), m_dc(surface.GetDC()) {}

bool CQXVGdiBitmap::ClipBox(CGPRect& box) const
{
    RECT r{};
    if (::GetClipBox(m_dc, &r) <= NULLREGION)
        return false;
    box.Set(r.left, r.top, r.right, r.bottom);
    return true;
}

// See note [bitmap placement].
void CQXVGdiBitmap::Draw(IGPBitmap* bitmap, const CGPRect& destination, uint8_t placement,
                         const CGPRect* source, bool noLayer)
{
    CGPRect box;
    if (m_dc == nullptr || bitmap == nullptr || !ClipBox(box) || !Meets(box, destination))
        return;
    CGPRect from(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
    if (source != nullptr)
        from.Intersect(*source);
    bool tiled = placement >= 5 && placement <= 7;
    if (tiled && (Width(from) <= 0 || Height(from) <= 0))
        return;
    CGPRect layer(destination);
    if (tiled)
        layer.Union(TiledExtent(destination, placement, Width(from), Height(from)));
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    bool direct = drawer == nullptr || drawer->BeginBitmap(layer, bitmap, noLayer);
    const CQXVDrawerLayer* opened = direct ? nullptr : drawer->GetTopLayer();
    bool cleared = opened != nullptr && !opened->IsPassThrough();
    if (tiled) {
        Tile(*bitmap, destination, placement, from);
    } else if (placement == 8) {
        CutPreview(*bitmap, destination);
    } else {
        CGPRect to(destination);
        if (Fit(placement, to, from))
            Blit(*bitmap, to, from, cleared && opened->rect.Contains(to));
    }
    if (drawer != nullptr)
        drawer->EndFigure(direct);
}

bool CQXVGdiBitmap::Fit(uint8_t placement, CGPRect& to, CGPRect& from) const
{
    if (Width(from) <= 0 || Height(from) <= 0)
        return false;
    bool stretchY = placement == 1 || placement == 3 || placement == 4;
    bool stretchX = placement == 2 || placement == 3 || placement == 4;
    int width = stretchX ? Width(to) : std::min(Width(to), Width(from));
    int height = stretchY ? Height(to) : std::min(Height(to), Height(from));
    if (!stretchX)
        from.right = from.left + width;
    if (!stretchY)
        from.bottom = from.top + height;
    to.right = to.left + width;
    to.bottom = to.top + height;
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    int surfaceWidth = drawer != nullptr && drawer->GetPixels() != nullptr ? drawer->GetWidth() : 0;
    int surfaceHeight = drawer != nullptr && drawer->GetPixels() != nullptr ? drawer->GetHeight() : 0;
    int toWidth = Width(to);
    int toHeight = Height(to);
    int fromWidth = Width(from);
    int fromHeight = Height(from);
    CutSide(to.left, 0, true, from.left, toWidth, fromWidth);
    CutSide(to.top, 0, true, from.top, toHeight, fromHeight);
    CutSide(to.right, surfaceWidth, false, from.right, toWidth, fromWidth);
    CutSide(to.bottom, surfaceHeight, false, from.bottom, toHeight, fromHeight);
    return Width(to) > 0 && Height(to) > 0 && Width(from) > 0 && Height(from) > 0;
}

void CQXVGdiBitmap::Tile(IGPBitmap& bitmap, const CGPRect& destination, uint8_t placement,
                         const CGPRect& from)
{
    CGPRect box;
    if (!ClipBox(box))
        return;
    int stepX = Width(from);
    int stepY = Height(from);
    int64_t firstColumn = 0;
    int64_t endColumn = 1;
    int64_t firstRow = 0;
    int64_t endRow = 1;
    if (placement != 6)
        TileRange(destination.left, destination.right, stepX, box.left, box.right, firstColumn, endColumn);
    if (placement != 5)
        TileRange(destination.top, destination.bottom, stepY, box.top, box.bottom, firstRow, endRow);
    for (int64_t row = firstRow; row < endRow; ++row) {
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            auto x = static_cast<int>(destination.left + column * stepX);
            auto y = static_cast<int>(destination.top + row * stepY);
            Draw(&bitmap, CGPRect(x, y, x + stepX, y + stepY), 0, &from, true);
        }
    }
}

// Corners, sides or the whole bitmap, by which way the destination is smaller, with a
// 5-pixel gap that a grey dash-dot-dot line crosses 2 pixels in.
void CQXVGdiBitmap::CutPreview(IGPBitmap& bitmap, const CGPRect& destination)
{
    int bitmapWidth = bitmap.GetWidth();
    int bitmapHeight = bitmap.GetHeight();
    bool narrow = Width(destination) < bitmapWidth;
    bool low = Height(destination) < bitmapHeight;
    if (!narrow && !low) {
        Draw(&bitmap, destination, 0, nullptr, true);
        return;
    }
    int left = narrow ? (Width(destination) - kPreviewGap) / 2 : bitmapWidth;
    int right = narrow ? Width(destination) - left - kPreviewGap : 0;
    int top = low ? (Height(destination) - kPreviewGap) / 2 : bitmapHeight;
    int bottom = low ? Height(destination) - top - kPreviewGap : 0;
    struct Piece
    {
        int x; // in the bitmap
        int y;
        int width;
        int height;
        int atX; // in the destination
        int atY;
    };
    const Piece pieces[] = {
        {0, 0, left, top, destination.left, destination.top},
        {bitmapWidth - right, 0, right, top, destination.right - right, destination.top},
        {0, bitmapHeight - bottom, left, bottom, destination.left, destination.bottom - bottom},
        {bitmapWidth - right, bitmapHeight - bottom, right, bottom, destination.right - right,
         destination.bottom - bottom},
    };
    for (const Piece& p : pieces) {
        if (p.width <= 0 || p.height <= 0)
            continue;
        CGPRect from(p.x, p.y, p.x + p.width, p.y + p.height);
        Draw(&bitmap, CGPRect(p.atX, p.atY, p.atX + p.width, p.atY + p.height), 0, &from, true);
    }
    CGPPen pen;
    pen.Set(5, 1, kPreviewLineColor, 0);
    if (low)
        m_surface.DrawLine(destination.left, destination.top + top + 2, destination.right,
                           destination.top + top + 2, &pen);
    if (narrow)
        m_surface.DrawLine(destination.left + left + 2, destination.top, destination.left + left + 2,
                           destination.bottom, &pen);
}

bool CQXVGdiBitmap::CopiesForBlend(const CGPRect& destination, CGPRect& reached) const
{
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    POINT viewport{};
    POINT window{};
    RECT clip{};
    if (drawer == nullptr || m_dc != drawer->GetDC() || drawer->GetPixels() == nullptr ||
        ::GetMapMode(m_dc) != MM_TEXT || ::GetGraphicsMode(m_dc) != GM_COMPATIBLE || ::GetLayout(m_dc) != 0 ||
        !::GetViewportOrgEx(m_dc, &viewport) || !::GetWindowOrgEx(m_dc, &window) || viewport.x != 0 ||
        viewport.y != 0 || window.x != 0 || window.y != 0 || ::GetClipBox(m_dc, &clip) != SIMPLEREGION)
        return false;
    reached = destination;
    reached.IntersectWith(clip.left, clip.top, clip.right, clip.bottom);
    reached.IntersectWith(0, 0, drawer->GetWidth(), drawer->GetHeight());
    return true;
}

void CQXVGdiBitmap::Blit(IGPBitmap& bitmap, const CGPRect& destination, const CGPRect& from, bool cleared)
{
    uint32_t gray = 0;
    bool grayed = m_surface.GetGray(&gray);
    bool alpha = UsableAlpha(bitmap);
    StretchModeGuard mode(m_dc);
    if (from.top == 0 && !alpha && !grayed && bitmap.GetPixels() != nullptr) {
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), bitmap.GetWidth(), -bitmap.GetHeight(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        // With a top-down header GDI counts the source's y from the bottom.
        ::StretchDIBits(m_dc, destination.left, destination.top, Width(destination), Height(destination),
                        from.left, bitmap.GetHeight() - from.bottom, Width(from), Height(from),
                        bitmap.GetPixels(), &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    // The drawer's kept section, else one made for this draw.
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    uint32_t* pixels = nullptr;
    MemoryDC memory;
    GdiBitmap section;
    std::optional<SelectGuard> selected;
    HDC source = nullptr;
    if (drawer != nullptr) {
        source = drawer->GetSourceSection().Get(m_dc, Width(from), Height(from), &pixels);
    } else {
        memory = MemoryDC(CountMade(::CreateCompatibleDC(m_dc)));
        section = memory ? CreateTopDownDib(memory.Get(), Width(from), Height(from), &pixels) : GdiBitmap();
        if (section) {
            selected.emplace(memory.Get(), section.Get());
            source = memory.Get();
        }
    }
    if (source == nullptr)
        return;
    bitmap.CopyPixels(pixels, &from);
    if (grayed) {
        size_t count = static_cast<size_t>(Width(from)) * static_cast<size_t>(Height(from));
        float factor = static_cast<float>(gray >> 8) / 100.0f;
        for (size_t i = 0; i < count; ++i)
            ApplyColorEffect(reinterpret_cast<uint8_t*>(pixels + i), static_cast<int>(gray & 0xFF), factor);
    }
    // Premultiplied source over 0 is the source itself: copied straight into the layer.
    CGPRect reached;
    if (alpha && cleared && Width(destination) == Width(from) && Height(destination) == Height(from) &&
        CopiesForBlend(destination, reached)) {
        ::GdiFlush();
        const int width = Width(from);
        for (int y = reached.top; y < reached.bottom; ++y) {
            const uint32_t* row = pixels +
                                  static_cast<size_t>(y - destination.top) * static_cast<size_t>(width) +
                                  (reached.left - destination.left);
            std::copy(row, row + Width(reached),
                      drawer->GetPixels() + static_cast<size_t>(y) * static_cast<size_t>(drawer->GetWidth()) +
                          reached.left);
        }
        return;
    }
    if (alpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(m_dc, destination.left, destination.top, Width(destination), Height(destination), source,
                     0, 0, Width(from), Height(from), blend);
    } else {
        ::StretchBlt(m_dc, destination.left, destination.top, Width(destination), Height(destination), source,
                     0, 0, Width(from), Height(from), SRCCOPY);
    }
}
