/*
 * Implements a software drawing surface over the pixel buffer of its image base. A drawing call
 * takes the pen or brush passed to it, else the last one selected, else the default, wraps the
 * buffer and the hook in a short-lived canvas and hands both to the line, ellipse or fill
 * routines. Selected pens and brushes form two separate stacks, which the select calls push and
 * the revert calls pop. The line mode and the current point are kept between calls.
 */
#include "painter/surface/CGPSurfaceDrawer.h"

#include <algorithm>
#include <new>

#include "gui/painting/surface/GPShadeRuns.h"

#include "common/runtime/CLQDebugChannel.h"
#include "painter/surface/DrawerEllipses.h"
#include "painter/surface/DrawerFills.h"
#include "painter/surface/DrawerLines.h"

QXV_DEBUG_CHANNEL("painter")

namespace {

// Surfaces of 2 GiB of pixels or more are refused: the size is checked in 64 bits before
// the bitmap part allocates, where a 32-bit product would wrap to a small buffer.
constexpr int64_t kLargestSurfacePixels = (int64_t{1} << 31) / 4;

} // namespace

IGPDrawer* CGPSurfaceDrawer::Create(int width, int height, uint32_t initialPixel)
{
    QXV_TRACE("%d x %d, %08x", width, height, initialPixel);
    // The limit itself is refused too: 32768 x 16384 is exactly 536870912 pixels, or 2 GiB at four
    // bytes each.
    if (width < 1 || height < 1 || int64_t{width} * height >= kLargestSurfacePixels)
        return nullptr;
    auto* drawer = new (std::nothrow) CGPSurfaceDrawer(width, height, initialPixel);
    if (drawer == nullptr)
        return nullptr;
    // A failed pixel allocation shows up as a null buffer on a finished object, so the object is
    // released here and the caller gets null, not a surface it cannot draw on.
    if (drawer->GetPixels() == nullptr) {
        drawer->Release();
        return nullptr;
    }
    return drawer;
}

CGPSurfaceDrawer::CGPSurfaceDrawer(int width, int height, uint32_t initialPixel)
    : CLQImageData(width, height, initialPixel)
{
}

// A byte with the top bit set, negative if read as signed, becomes the plain mode, and other
// values too large become kLineDistance. The answer is the mode in effect, which may differ from
// the one asked for.
uint8_t CGPSurfaceDrawer::SetLineMode(uint8_t mode)
{
    if ((mode & 0x80) != 0)
        mode = kLinePlain;
    else if (mode > kLineDistance)
        mode = kLineDistance;
    m_lineMode = mode;
    return mode;
}

// Built anew for each drawing call, so a changed hook takes effect from the next call on.
CGPDrawerCanvas CGPSurfaceDrawer::Canvas()
{
    return CGPDrawerCanvas(GetPixels(), GetWidth(), GetHeight(), m_hook);
}

// The answer may refer to an element of m_pens, so it must not be kept across a select or revert.
const CGPPen& CGPSurfaceDrawer::ChoosePen(const CGPPen* pen) const
{
    if (pen != nullptr)
        return *pen;
    return m_pens.empty() ? m_defaultPen : m_pens.back();
}

const CGPBrush& CGPSurfaceDrawer::ChooseBrush(const CGPBrush* brush) const
{
    if (brush != nullptr)
        return *brush;
    return m_brushes.empty() ? m_defaultBrush : m_brushes.back();
}

// A null pen selects the current one again. Out of memory pushes nothing: the surface
// goes on with the pen it had.
void CGPSurfaceDrawer::SelectPen(const CGPPen* pen)
{
    try {
        // A null pen still pushes a copy of the current one, so that the matching RevertPen takes
        // off that copy and not an earlier selection.
        m_pens.push_back(ChoosePen(pen));
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory: pen not selected");
    }
}

// With nothing selected this does nothing, and the default pen stays in use.
void CGPSurfaceDrawer::RevertPen()
{
    if (!m_pens.empty())
        m_pens.pop_back();
}

void CGPSurfaceDrawer::SelectBrush(const CGPBrush* brush)
{
    try {
        m_brushes.push_back(ChooseBrush(brush));
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory: brush not selected");
    }
}

void CGPSurfaceDrawer::RevertBrush()
{
    if (!m_brushes.empty())
        m_brushes.pop_back();
}

uint32_t CGPSurfaceDrawer::GetSurfacePixel(int x, int y)
{
    return Canvas().Read(x, y);
}

void CGPSurfaceDrawer::SetPixel(int x, int y, uint32_t color)
{
    Canvas().Write(x, y, color);
}

// A shadow darkens thousands of single pixels: reading and writing each through the pixel
// calls would cost more than the arithmetic.
bool CGPSurfaceDrawer::ShadePixels(const GPShadeRun* runs, int32_t count)
{
    CGPDrawerCanvas canvas = Canvas();
    // Holds(0, 0) fails for a surface without pixels or with an empty size, so the direct row
    // access below has a buffer to work on.
    if (runs == nullptr || !canvas.Holds(0, 0))
        return true;
    for (const GPShadeRun* run = runs; run < runs + count; ++run) {
        // Each run is cut to the surface, since the direct path below does no bounds check of its
        // own. A run from -5 to 10 starts at 0; one wholly outside leaves left >= right or top >=
        // bottom, and its loops do not run.
        const int32_t left = std::max(run->rect.left, 0);
        const int32_t right = std::min(run->rect.right, canvas.GetWidth());
        const int32_t top = std::max(run->rect.top, 0);
        const int32_t bottom = std::min(run->rect.bottom, canvas.GetHeight());
        for (int32_t y = top; y < bottom; ++y) {
            // A hook has to be shown each stored pixel, so its rows go through Write; without one
            // the row is changed in place.
            if (canvas.GetHook() != nullptr) {
                for (int32_t x = left; x < right; ++x)
                    canvas.Write(x, y, ShadeColor(canvas.Read(x, y), run->factors));
                continue;
            }
            uint32_t* row = canvas.Row(y);
            // ShadeColor is given colours, as in the hooked path, so red and blue are exchanged
            // before it and back after it. Otherwise the two paths would apply the factors to
            // different channels.
            for (int32_t x = left; x < right; ++x)
                row[x] = CGPDrawerCanvas::SwapRedBlue(
                    ShadeColor(CGPDrawerCanvas::SwapRedBlue(row[x]), run->factors));
        }
    }
    return true;
}

void CGPSurfaceDrawer::MoveTo(int x, int y)
{
    m_currentX = x;
    m_currentY = y;
}

// The current point stays where MoveTo put it, so that lines fan out from it.
void CGPSurfaceDrawer::LineTo(int x, int y)
{
    DrawLine(m_currentX, m_currentY, x, y, nullptr);
}

// Of the pen, just the colour is passed on; how the line is drawn depends on m_lineMode.
void CGPSurfaceDrawer::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    CGPDrawerCanvas canvas = Canvas();
    DrawDrawerLine(canvas, x1, y1, x2, y2, ChoosePen(pen).color, m_lineMode);
}

void CGPSurfaceDrawer::DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen)
{
    CGPDrawerCanvas canvas = Canvas();
    DrawDrawerEllipse(canvas, left, top, right, bottom, ChoosePen(pen).color, m_lineMode);
}

void CGPSurfaceDrawer::FillRect(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    CGPDrawerCanvas canvas = Canvas();
    FillDrawerRect(canvas, left, top, right, bottom, ChooseBrush(brush));
}

void CGPSurfaceDrawer::FillRegion(const CGPRectList* region, const CGPBrush* brush)
{
    if (region == nullptr)
        return;
    CGPDrawerCanvas canvas = Canvas();
    FillDrawerRegion(canvas, *region, ChooseBrush(brush));
}

// The layer flag has no meaning without layers.
void CGPSurfaceDrawer::DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool)
{
    CGPDrawerCanvas canvas = Canvas();
    DrawDrawerBitmapScaled(canvas, bitmap, x, y, width, height);
}

void CGPSurfaceDrawer::DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool)
{
    CGPDrawerCanvas canvas = Canvas();
    DrawDrawerBitmap(canvas, bitmap, x, y);
}

// No piece is handed out: the caller's pointer is set to null whatever the rectangle, so it does
// not keep an old value.
void CGPSurfaceDrawer::GetPiece(const CGPRect*, IGPPieceData** out)
{
    if (out != nullptr)
        *out = nullptr;
}
