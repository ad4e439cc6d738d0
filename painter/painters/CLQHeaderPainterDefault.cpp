/*
 * Draws a dotted border inside a rectangle and keeps room for it around the content. The same
 * margins place the border, shrink the content rectangle and enlarge a measured size. The border
 * switch governs all three, so layout and drawing stay in step when it changes. The content clip
 * depends on neither the switch nor the margins.
 */
#include "painter/painters/CLQHeaderPainterDefault.h"

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// The border's dotted pen style.
constexpr uint8_t kHeaderBorderPenStyle = 3;

// The rectangle less the margins, in 64 bits and held to the coordinate range.
CGPRect InsetByMargins(const CGPRect& rect, const CGPRect& margins)
{
    return CGPRect(NarrowToInt32(static_cast<int64_t>(rect.left) + margins.left),
                   NarrowToInt32(static_cast<int64_t>(rect.top) + margins.top),
                   NarrowToInt32(static_cast<int64_t>(rect.right) - margins.right),
                   NarrowToInt32(static_cast<int64_t>(rect.bottom) - margins.bottom));
}

} // namespace

CLQHeaderPainterDefault::CLQHeaderPainterDefault() : CLQPainterImpl("header", "header") {}

void CLQHeaderPainterDefault::GetMargins(CGPRect* margins)
{
    if (margins != nullptr)
        *margins = m_margins;
}

void CLQHeaderPainterDefault::SetMargins(const CGPRect* margins)
{
    if (margins != nullptr)
        m_margins = *margins;
}

void CLQHeaderPainterDefault::DrawBorder(IGPSurface* surface, uintptr_t, uintptr_t, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr || m_showBorder == 0)
        return;
    CGPRect border = InsetByMargins(*rect, m_margins);
    // Only left and top move out by one. With margins of 5, a rectangle 0, 0, 100, 40 has its
    // content at 5, 5, 95, 35 and its border at 4, 4, 95, 35.
    border.left = NarrowToInt32(static_cast<int64_t>(border.left) - 1);
    border.top = NarrowToInt32(static_cast<int64_t>(border.top) - 1);
    CGPPen pen;
    pen.Set(kHeaderBorderPenStyle, 1, m_borderColor, 0);
    CGPHandierFor handier(*surface);
    handier->DrawRect(border, &pen);
}

// Clips to the whole rectangle passed in. A null result for a missing surface or rectangle means
// no clip was begun.
GPClipToken* CLQHeaderPainterDefault::BeginContentClip(IGPSurface* surface, uintptr_t, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr)
        return nullptr;
    CGPRectList region;
    region.AddRect(*rect);
    return surface->BeginClipRegion(&region, true);
}

// The counterpart of AdjustContentRect: content of 90 x 30 grows to 100 x 40 with margins of 5.
// Width and height are updated in place, and either may be null.
void CLQHeaderPainterDefault::AddMargins(uintptr_t, uintptr_t, int32_t* width, int32_t* height, uintptr_t,
                                         uintptr_t)
{
    if (m_showBorder == 0)
        return;
    if (width != nullptr)
        *width = NarrowToInt32(static_cast<int64_t>(*width) + m_margins.left + m_margins.right);
    if (height != nullptr)
        *height = NarrowToInt32(static_cast<int64_t>(*height) + m_margins.top + m_margins.bottom);
}

void CLQHeaderPainterDefault::AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect* rect, int, PainterContext*)
{
    if (rect != nullptr && m_showBorder != 0)
        *rect = InsetByMargins(*rect, m_margins);
}
