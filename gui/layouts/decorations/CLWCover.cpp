/*
 * Draws a wrapped widget and then the cover's painter over it, each only when ChooseFrameLayers
 * picks its layer. The widget goes first so that the painting lands on top. For some cover modes
 * the widget draw also borrows the context's shared layer region, which is put back before the
 * painter runs.
 */
#include "gui/layouts/decorations/CLWCover.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/decorations/FrameLayers.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLWCover::CLWCover(uint32_t initialCount) : CLQWidgetBuddy(nullptr, initialCount) {}

CLWCover::CLWCover(CLWCover& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), CGPPainterManager(), m_coverMode(source.m_coverMode)
{
}

IQXVObject* CLWCover::Clone(uint32_t)
{
    return new (std::nothrow) CLWCover(*this, 1);
}

// The region the widget sees is put back whatever the widget did to it.
bool CLWCover::DrawCovered(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    CGPRectList* region = context->layerRegion;
    if (m_coverMode == 0 || m_coverMode == 2 || region == nullptr)
        return CLQWidgetBuddy::OnDrawChildren(surface, rect, context);
    // A full copy is needed because the region is changed in place through the context's pointer,
    // and later draws use the same object.
    const CGPRectList saved(*region);
    CGPRect covered = *rect;
    CLQWidget::ApplyMargins(&covered);
    // A region that already holds something stays as it is, so a limit set further out is not
    // replaced by the cover's rectangle.
    region->SetIfEmpty(covered);
    const bool drew = CLQWidgetBuddy::OnDrawChildren(surface, rect, context);
    *region = saved;
    return drew;
}

bool CLWCover::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const FrameLayers layers = ChooseFrameLayers(this, context, PainterLayer::Second);
    bool drew = false;
    if (layers.widget)
        drew = DrawCovered(surface, rect, context);
    if (layers.painter) {
        CGPRect painting = *rect;
        CLQWidget::ApplyMargins(&painting);
        RefPtr<CLQBDPropBag> bag = MakeGriddingBag(GetWrappedWidget());
        DrawWithPainter(surface, this, &painting, &context->state, nullptr, bag.Get());
        // The painter's layer counts as drawn once chosen, even when the wrapped widget answered
        // false.
        drew = true;
    }
    return drew;
}
