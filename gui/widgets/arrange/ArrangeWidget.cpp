#include "gui/widgets/arrange/ArrangeWidget.h"

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/state/WidgetStateFill.h"

// note [arranging a widget]
// Arranging one widget outside the window root's arrangement (the arrangement batch does it
// for each widget that asked): the context starts with pass result (-1, -1), no available
// width, origin (0, 0), the given rectangle, scales 100/100, no hover counters and measured
// size (0, 0); it holds two normal recorders, a style-sheet stack, a stacker and the
// beginnings, all living for this call. The widget state is filled from the widget's own
// seat chain, then the widget's horizontal and vertical entries run with no parent. The
// seats' pass marks make a second arrangement visit only what changed since the first.

void ArrangeWidget(IGPWidgetImpl* widget, const CGPRect* rect, uint8_t repeatFlag,
                   WindowWidgetContext* windowContext)
{
    if (widget == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(widget);
    ArrangeRunObjects run;
    ArrangeContext context;
    context.windowContext = windowContext != nullptr ? windowContext : widget->GetWindowContext();
    context.passResult[0] = -1;
    context.passResult[1] = -1;
    context.gpWindow = context.windowContext != nullptr ? context.windowContext->gpWindow : nullptr;
    if (rect != nullptr)
        context.rect = *rect;
    run.Bind(&context);
    context.surface = widget->GetSurface();
    context.repeatFlag = repeatFlag;

    widget->NotifyParent(kFillDisplay | kFillSelected | kFillEnabled | kFillMark, &run.state, nullptr, 0);
    widget->DoHorzArrange(&context, nullptr);
    widget->DoVertArrange(&context, nullptr);
}

void ArrangeWidgetSimple(IGPWidgetImpl* widget, const CGPRect* rect, WindowWidgetContext* windowContext)
{
    ArrangeWidget(widget, rect, 0, windowContext);
}
