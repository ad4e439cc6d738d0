/*
 * Picks a brush for a widget's state and fills a rectangle with it. FillWithStyle calls ApplyBrush
 * first and then adjusts the result, so the caller's brush is working storage whose kind is
 * replaced each time.
 */
#include "gui/painting/painters/CLQPainterStyleBrush.h"

#include <new>

#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kKindBitmap = 3;

} // namespace

void CLQPainterStyleBrush::ApplyBrush(WidgetStateRecord* state, CGPBrush* brush)
{
    if (brush == nullptr)
        return;
    WidgetStateRecord zero;
    if (state == nullptr)
        state = &zero;
    // Clears the kind left from an earlier use, which would otherwise hide from the test below
    // that no style gave one.
    brush->SetKind(0);
    if (state->styleSheets != nullptr)
        state->styleSheets->ApplyBrushStyles(state, brush, m_brushStyle.Get());
    else if (m_brushStyle)
        m_brushStyle->ApplyForState(state, brush);
    if (brush->GetKind() == 0 && !brush->IsColorSet()) {
        brush->SetKind(1);
        brush->SetColor(kOpaqueWhite);
    }
}

void CLQPainterStyleBrush::FillWithStyle(IGPSurface* surface, WidgetStateRecord* state, const CGPRect* rect,
                                         CGPBrush* brush, uintptr_t gridding, bool overScroller)
{
    if (surface == nullptr || rect == nullptr || brush == nullptr)
        return;
    ApplyBrush(state, brush);
    // Set after the styles have run, so that they cannot replace it.
    if (gridding != 0)
        brush->SetGridding(gridding, overScroller);
    const bool clipped = brush->GetKind() == kKindBitmap;
    GPClipToken* clip = nullptr;
    if (clipped) {
        const CGPRectList region(*rect);
        clip = surface->BeginClipRegion(&region, true);
    }
    CGPHandierFor(*surface)->FillRect(*rect, brush);
    // The token from BeginClipRegion goes back here; leaving between the two calls would keep the
    // clip on the surface.
    if (clipped)
        surface->EndClip(clip);
}

CGPBrush* CLQPainterStyleBrush::GetNormalBrush()
{
    if (!m_brushStyle) {
        // The new style stays as the painter's own, so ApplyBrush uses it from then on.
        m_brushStyle = RefPtr<IGPBrushStyle>::Adopt(new (std::nothrow) CGPSimpleBrushStyle());
        if (!m_brushStyle)
            return nullptr;
    }
    return m_brushStyle->GetNormalBrush();
}
