/*
 * Wraps one scroller in a buddy and lets it fill the private seat, so the viewport's own size
 * decides how much of the content shows. Pans go to the wrapped widget, and arranging passes to
 * the buddy with the nested-scroll word cleared before and after. Measuring reaches past the
 * scroller to its content.
 */
#include "gui/layouts/scrolling/CLKLayoutViewport.h"

#include "GP/WidgetStateRecord.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CLKLayoutViewport::CLKLayoutViewport() : CLQWidgetBuddy(nullptr, 1u)
{
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    if (scroller)
        SetWrappedWidget(scroller.Get());
    // The scroller takes the whole viewport, whatever its content measures.
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        seat->SetBothModes(kModeFill, 0);
}

CLMMoveScroller* CLKLayoutViewport::GetScrollerWidget()
{
    return dynamic_cast<CLMMoveScroller*>(GetWrappedWidget());
}

bool CLKLayoutViewport::ScrollBy(float dx, float dy, bool flag)
{
    IGPWidgetImpl* scroller = GetWrappedWidget();
    return scroller != nullptr && scroller->ScrollBy(dx, dy, flag);
}

void CLKLayoutViewport::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // What the scroller's content leaves in the nested-scroll word is not the parent's.
    if (context != nullptr)
        context->pair[0] = context->pair[1] = 0;
    CLQWidgetBuddy::DoVertArrange(context, parent);
    if (context != nullptr)
        context->pair[0] = context->pair[1] = 0;
}

bool CLKLayoutViewport::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Local values give the buddy somewhere to write, since either result pointer may be null.
    int32_t size[2] = {0, 0};
    CLQWidgetBuddy::GetContentSize(context, &size[0], &size[1]);
    const bool hidden = context != nullptr && context->state != nullptr && context->state->display == 2;
    CLMMoveScroller* scroller = GetScrollerWidget();
    IGPWidgetImpl* content = scroller != nullptr ? scroller->GetInnerWidget() : nullptr;
    // The content is measured apart and added to the buddy's size: 10 x 10 from the buddy and 300
    // x 200 from the content give 310 x 210. With display 2 or no content the buddy's size stands
    // alone.
    if (!hidden && content != nullptr) {
        int32_t shown[2] = {0, 0};
        content->MeasureSize(context, &shown[0], &shown[1]);
        size[0] = AddCoord(size[0], shown[0]);
        size[1] = AddCoord(size[1], shown[1]);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
    return true;
}
