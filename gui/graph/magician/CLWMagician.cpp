/*
 * Decorates an inner widget with the effects of a transform list. Measuring passes the inner size
 * through the list, arranging takes the list's margins off the seat rectangle, and drawing opens
 * the effects, draws the inner widget and closes them again. Mouse and child lookups go to the
 * base with a shifted copy of the point. Measuring has to come before drawing, because the list
 * draws with the growth its last measure stored.
 */
#include "gui/graph/magician/CLWMagician.h"

#include <new>

#include "common/containers/CCallbackStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLWMagician::CLWMagician(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount)
{
}

CLWMagician::CLWMagician(CLWMagician& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount)
{
}

IQXVObject* CLWMagician::Clone(uint32_t)
{
    return new (std::nothrow) CLWMagician(*this, 1);
}

bool CLWMagician::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (GetInnerWidget() == nullptr || surface == nullptr || context == nullptr)
        return false;
    // The list works in surface coordinates; the seat rectangle is relative to the origin.
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    CGPRect clip = context->clip;
    CCallbackStack opened(nullptr);
    m_list.BeginDraw(surface, &rect, &clip, &opened);

    const CGPRect savedSeat = context->seatRect;
    const CGPRect savedClip = context->clip;
    // Back to the origin-relative form the context uses. With an origin of 100, a left side of 20
    // goes to the list as 120; a left margin of 10 makes it 130, which returns here as 30.
    rect.Offset(-context->origin.x, -context->origin.y);
    context->seatRect = rect;
    context->clip = clip;
    const bool drew = CLQWidgetIncarnate::Draw(surface, context);
    context->seatRect = savedSeat;
    context->clip = savedClip;

    // Runs whether or not the inner draw succeeded, as an effect left open would go on acting on
    // whatever is drawn next.
    m_list.EndDraw(surface, &opened);
    return drew;
}

void CLWMagician::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return;
    CLQWidgetIncarnate::MeasureSize(context, width, height);
    m_list.Measure(width, height);
}

void CLWMagician::ArrangeInset(bool horizontal, ArrangeContext* context, ArrangeContext* parent)
{
    if (context == nullptr) {
        // The base is named outright: an unqualified call would be virtual and come back through
        // ArrangeInset without end.
        horizontal ? CLQWidgetIncarnate::DoHorzArrange(context, parent)
                   : CLQWidgetIncarnate::DoVertArrange(context, parent);
        return;
    }
    // The seat rectangle belongs to the caller: put back after the inner pass.
    const CGPRect saved = context->rect;
    m_list.InsetForArrange(horizontal, &context->rect);
    horizontal ? CLQWidgetIncarnate::DoHorzArrange(context, parent)
               : CLQWidgetIncarnate::DoVertArrange(context, parent);
    context->rect = saved;
}

void CLWMagician::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeInset(true, context, parent);
}

void CLWMagician::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeInset(false, context, parent);
}

void CLWMagician::ApplyMargins(CGPRect* rect)
{
    if (rect != nullptr)
        m_list.InsetAll(rect);
}

bool CLWMagician::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr)
        return false;
    CGPPoint moved = *point;
    m_list.OffsetPoint(&moved);
    return CLQWidgetIncarnate::OnMouse(&moved, captureSlot, event);
}

IGPWidgetImpl* CLWMagician::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr)
        return nullptr;
    CGPPoint moved = *point;
    m_list.OffsetPoint(&moved);
    return CLQWidgetIncarnate::ChildAt(&moved, deep, event);
}
