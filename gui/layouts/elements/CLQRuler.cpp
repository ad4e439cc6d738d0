/*
 * Wraps the slider base's drawing: a clip is opened, the scale painted, the base drawn over it and
 * the clip ended.
 */
#include "gui/layouts/elements/CLQRuler.h"

#include "GP/IGPSurface.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"

CLQRuler::CLQRuler(uint8_t direction) : CLMMoveSlider(direction, 1) {}

bool CLQRuler::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr || TakeContentMode(context))
        return false;
    // Keeps the widget alive until the clip is ended, even if a call below drops another
    // reference.
    RefPtr<IGPWidgetImpl> protector(this);
    GPClipToken* clip = PushSurfaceClip(surface, rect, true);
    DrawWithPainter(surface, this, rect, &context->state, nullptr, nullptr);
    const bool drawn = CLMMoveSlider::OnDrawChildren(surface, rect, context);
    if (clip != nullptr)
        surface->EndClip(clip);
    return drawn;
}
