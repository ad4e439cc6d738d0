#include "gui/widgets/decorations/CLWBackground.h"

#include <new>

#include "GP/IGPPainter.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [background draw]
//   v is the visibility mode, m the children mode taken from the context.
//   v  m   background  wrapped widget
//   1  any  painted      not drawn
//   2  any  not painted  drawn (unless m is 2)
//   3  0    painted      drawn
//   3  1    not painted  drawn
//   3  2    painted      not drawn
//   3  3    painted when option 2 is set; drawn
// The background covers the rectangle less the margins; the wrapped widget is drawn by
// the buddy, inside the inner spacing too.

CLWBackground::CLWBackground(IGPWidgetImpl* wrapped, uint32_t initialCount)
    : CLQWidgetBuddy(wrapped, initialCount)
{
}

// The painter-manager part is made fresh rather than copied from the source.
CLWBackground::CLWBackground(CLWBackground& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), CGPPainterManager()
{
}

IQXVObject* CLWBackground::Clone(uint32_t)
{
    return new (std::nothrow) CLWBackground(*this, 1);
}

IGPPainter* CLWBackground::GetPainter()
{
    return CreatePainter(this, 0);
}

bool CLWBackground::IsRequestTarget()
{
    IGPPainter* painter = GetPainter();
    return painter != nullptr && painter->IsOpaque(this);
}

// See note [background draw].
bool CLWBackground::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const uint8_t visibility = GetVisibility();
    const uint8_t mode = TakeChildrenMode(context);
    const bool painted = !(mode == 3 && !GetOption2()) && mode != 1 && visibility != 2;
    if (painted)
        PaintBackground(surface, rect, context);
    if (mode == 2 || visibility == 1)
        return painted;
    return CLQWidgetBuddy::OnDrawChildren(surface, rect, context) || painted;
}

void CLWBackground::PaintBackground(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    // The margins only: the inner spacing lies between the background and the wrapped widget.
    CGPRect painting = *rect;
    CLQWidget::ApplyMargins(&painting);
    DrawWithPainter(surface, this, &painting, &context->state, nullptr,
                    m_bag.WithGridding(GetWrappedWidget()));
}
