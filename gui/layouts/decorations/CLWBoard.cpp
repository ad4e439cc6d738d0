/*
 * Draws a painter's board and the wrapped widget in the order the over option sets, and reports
 * whether either layer drew. OnDrawChildren rejects a null rectangle or context and chooses the
 * layers; Paint relies on those checks, since it dereferences both, and puts together the
 * rectangle, bag and item for the painter.
 */
#include "gui/layouts/decorations/CLWBoard.h"

#include <new>

#include "GP/IGPPainter.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/decorations/FrameLayers.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLWBoard::CLWBoard(bool over, IGPWidgetImpl* wrapped, uint32_t initialCount)
    : CLQWidgetBuddy(wrapped, initialCount)
{
    SetOption(kBoardOver, over);
}

// The clone borrows the same manager, source and item, so they must stay alive for as long as it
// uses them too.
CLWBoard::CLWBoard(CLWBoard& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), m_painters(source.m_painters), m_source(source.m_source),
      m_painterItem(source.m_painterItem)
{
}

IQXVObject* CLWBoard::Clone(uint32_t)
{
    return new (std::nothrow) CLWBoard(*this, 1);
}

bool CLWBoard::IsOpaque()
{
    if (IsOver())
        return false;
    IGPPainter* painter = GetPainter(0, nullptr);
    return painter != nullptr && painter->IsOpaque(this);
}

bool CLWBoard::Paint(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    CGPRect painting = *rect;
    CLQWidget::ApplyMargins(&painting);
    RefPtr<CLQBDPropBag> bag = MakeGriddingBag(GetWrappedWidget());
    void* item = m_painterItem;
    if (m_source != nullptr) {
        if (bag)
            m_source->SaveProperties(bag.Get());
        // The source replaces the item even when there is no bag to save into.
        item = m_source;
    }
    DrawWithPainter(surface, this, &painting, &context->state, item, bag.Get());
    return true;
}

bool CLWBoard::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    const bool over = IsOver();
    const FrameLayers layers =
        ChooseFrameLayers(this, context, over ? PainterLayer::Second : PainterLayer::First);
    bool drew = false;
    if (layers.painter && !over)
        drew = Paint(surface, rect, context);
    // The call stands left of the ||, so the widget is drawn even when the board has already
    // drawn.
    if (layers.widget)
        drew = CLQWidgetBuddy::OnDrawChildren(surface, rect, context) || drew;
    if (layers.painter && over)
        drew = Paint(surface, rect, context) || drew;
    return drew;
}
