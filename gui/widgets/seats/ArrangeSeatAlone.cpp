/*
 * Arranges a single seat with a context and widget state that live on the stack, running the
 * horizontal step before the vertical one.
 */
#include "gui/widgets/seats/ArrangeSeatAlone.h"

#include "GP/IGPSeatRecorder.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

void ArrangeSeatAlone(IGPWidgetSeatImpl* seat, IGPSeatRecorder* horizontal, IGPSeatRecorder* vertical,
                      const CGPRect* rect)
{
    if (seat == nullptr || horizontal == nullptr || vertical == nullptr || rect == nullptr)
        return;
    // The seat's widget may let go of the seat during its passes.
    RefPtr<IGPWidgetSeatImpl> protector(seat);
    WidgetStateRecord state;
    ArrangeContext context;
    context.passResult[0] = -1;
    context.passResult[1] = -1;
    context.rect = *rect;
    context.recorders.horizontal = horizontal;
    context.recorders.vertical = vertical;
    context.state = &state;
    // Both spans are placed before either step runs, because a seat may read its rectangle back
    // from the context's recorders, as CWidgetSeatEmerger::GetRect does.
    horizontal->Place(seat, rect->left, rect->Width());
    vertical->Place(seat, rect->top, rect->Height());
    seat->DoHorzArrange(&context, nullptr);
    seat->DoVertArrange(&context, nullptr);
}
