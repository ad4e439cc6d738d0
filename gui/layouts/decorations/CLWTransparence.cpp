#include "gui/layouts/decorations/CLWTransparence.h"

#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [transparence draw]
//   Kind 0: the inner widget draws plainly. Otherwise, over the widget rectangle:
//   BeginHole (option 0), BeginEnvelopHole (option 1), the layer by kind (2 BeginAlpha2
//   with the value, 3 BeginAlpha3 with the bitmap and its placement and mask-only bytes,
//   any other BeginAlpha1 with the alpha), then SetAlphaFull (option 2) or SetAlphaRegion;
//   the inner widget draws only when the layer opened; then EndAlpha, EndEnvelopHole and
//   EndHole. Every Begin is matched by its End whether the layer opened or not.

CLWTransparence::CLWTransparence(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount)
{
    m_transparence.SetAlpha(255);
}

CLWTransparence::CLWTransparence(CLWTransparence& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_options(source.m_options),
      m_transparence(source.m_transparence), m_region(source.m_region)
{
}

IQXVObject* CLWTransparence::Clone(uint32_t)
{
    return new (std::nothrow) CLWTransparence(*this, 1);
}

void CLWTransparence::SetRegion(const CGPRectList& region)
{
    m_region = region;
    m_options &= static_cast<uint8_t>(~kTransparenceFull);
}

void CLWTransparence::SetHole(bool on)
{
    m_options = on ? (m_options | kTransparenceHole) : (m_options & ~kTransparenceHole);
}

void CLWTransparence::SetEnvelopHole(bool on)
{
    m_options = on ? (m_options | kTransparenceEnvelopHole) : (m_options & ~kTransparenceEnvelopHole);
}

bool CLWTransparence::BeginLayer(IGPSurface* surface, const CGPRect& rect)
{
    switch (m_transparence.GetKind()) {
    case CGPTransparence::Kind::Value:
        return surface->BeginAlpha2(&rect, m_transparence.GetValue());
    case CGPTransparence::Kind::Object: {
        uint8_t placement = 0;
        uint8_t maskOnly = 0;
        IQXVObject* object = m_transparence.GetObject(placement, maskOnly);
        return surface->BeginAlpha3(&rect, dynamic_cast<IGPBitmap*>(object), placement, maskOnly != 0);
    }
    default:
        return surface->BeginAlpha1(&rect, m_transparence.GetAlpha());
    }
}

// See note [transparence draw].
bool CLWTransparence::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (GetInnerWidget() == nullptr || surface == nullptr || context == nullptr)
        return false;
    if (m_transparence.GetKind() == CGPTransparence::Kind::None)
        return CLQWidgetIncarnate::Draw(surface, context);
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    if (m_options & kTransparenceHole)
        surface->BeginHole(1);
    if (m_options & kTransparenceEnvelopHole)
        surface->BeginEnvelopHole(1);
    const bool opened = BeginLayer(surface, rect);
    if (m_options & kTransparenceFull)
        surface->SetAlphaFull();
    else
        surface->SetAlphaRegion(&m_region);
    const bool drew = opened && CLQWidgetIncarnate::Draw(surface, context);
    surface->EndAlpha();
    if (m_options & kTransparenceEnvelopHole)
        surface->EndEnvelopHole();
    if (m_options & kTransparenceHole)
        surface->EndHole();
    return drew;
}

void CLWTransparence::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestRedraw && request != nullptr) {
        request->target = this;
        request->seat = nullptr;
        request->resetRect = 1;
        request->retargeted = 1;
    }
    CLQWidgetIncarnate::BubbleRequest(code, request);
}
