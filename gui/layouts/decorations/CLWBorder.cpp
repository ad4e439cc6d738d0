#include "gui/layouts/decorations/CLWBorder.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/decorations/FrameLayers.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [border draw]
//   The layers are chosen as for every painted frame (note [frame layers]), the painter
//   first. With all four widths 0 nothing is painted. The painter covers the rectangle
//   less the margins and gets "edge" besides the gridding keys. Before the wrapped widget
//   is drawn, each side with a negative width moves inwards by its amount: the border
//   overlaps the wrapped widget's area, which is drawn smaller.

CLWBorder::CLWBorder(IGPWidgetImpl* wrapped, uint32_t initialCount) : CLQEdgeBase(wrapped, initialCount) {}

// The painter-manager part is made fresh rather than copied from the source.
CLWBorder::CLWBorder(CLWBorder& source, uint32_t initialCount)
    : CLQEdgeBase(source, initialCount), CGPPainterManager()
{
}

IQXVObject* CLWBorder::Clone(uint32_t)
{
    return new (std::nothrow) CLWBorder(*this, 1);
}

IGPPainter* CLWBorder::GetPainter()
{
    return CreatePainter(this, 0);
}

// See note [border draw].
bool CLWBorder::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const FrameLayers layers = ChooseFrameLayers(this, context, PainterLayer::First);
    const bool painted = layers.painter && HasEdges();
    if (painted) {
        CGPRect painting = *rect;
        CLQWidget::ApplyMargins(&painting);
        DrawWithPainter(surface, this, &painting, &context->state, nullptr,
                        m_bag.WithGriddingAndEdge(GetWrappedWidget(), GetEdges()));
    }
    if (!layers.widget)
        return painted;
    CGPRect inner = *rect;
    ApplyNegativeEdges(&inner);
    return CLQWidgetBuddy::OnDrawChildren(surface, &inner, context) || painted;
}
