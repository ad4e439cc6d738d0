#include "gui/layouts/scrolling/CLKLayoutViewport.h"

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
