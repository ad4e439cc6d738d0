/*
 * Paints a shadow and then the wrapped widget, so that the widget covers the shadow where they
 * overlap. ChooseFrameLayers may leave out either layer, and the edge widths are handed to the
 * painter through the kept bag.
 */
#include "gui/layouts/decorations/CLWShadow.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/decorations/FrameLayers.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLWShadow::CLWShadow(IGPWidgetImpl* wrapped, uint32_t initialCount) : CLQEdgeBase(wrapped, initialCount) {}

CLWShadow::CLWShadow(CLWShadow& source, uint32_t initialCount)
    : CLQEdgeBase(source, initialCount), CGPPainterManager()
{
}

IQXVObject* CLWShadow::Clone(uint32_t)
{
    return new (std::nothrow) CLWShadow(*this, 1);
}

bool CLWShadow::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const FrameLayers layers = ChooseFrameLayers(this, context, PainterLayer::First);
    const bool painted = layers.painter && HasEdges();
    if (painted) {
        CGPRect painting = *rect;
        CLQWidget::ApplyMargins(&painting);
        DrawWithPainter(surface, this, &painting, &context->state, nullptr, m_bag.WithEdge(GetEdges()));
    }
    if (!layers.widget)
        return painted;
    // The base call stands left of the || on purpose: with painted first, a drawn shadow would cut
    // the expression short and the widget would not draw.
    return CLQWidgetBuddy::OnDrawChildren(surface, rect, context) || painted;
}
