#include "gui/widgets/arrange/ArrangeWidget.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/KeptArrangement.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetCast.h"
#include "gui/widgets/core/WindowWidgetContext.h"

// note [arranging a widget]
// Arranging one widget outside the window root's arrangement (the arrangement batch does it
// for each widget that asked): the context starts with pass result (-1, -1), no available
// width, origin (0, 0), the given rectangle, scales 100/100, no hover counters and measured
// size (0, 0); it holds two normal recorders, a style-sheet stack, a stacker and the
// beginnings, all living for this call. The widget state is filled from the widget's own
// seat chain (FillArrangedState: a widget shown in several places fills it from one), then
// the widget's horizontal and vertical entries run with no parent. The
// seats' pass marks make a second arrangement visit only what changed since the first.
//
// note [kept arrangement]
// A laid-out widget arranged again by itself with the same rectangle, repeat flag, window
// context, surface and filled state bytes, when nothing marked it changed in between, would
// give every seat the span it has: its passes are skipped, as a seat whose marks are clear
// skips its widget. The arrangement is kept (in the registry) before the passes run, so a
// change made during them forgets it again. A widget forgets its kept arrangement when
//   - an arrangement request (code 8) or a size-cache drop (code 15, DropSizeCache) passes
//     through it, from itself or from below;
//   - any pass of it runs other than this root's own (its parent arranged it elsewhere);
//   - a setter changes what its arrangement reads without a request;
//   - it is copied (the copy has none) or destroyed.

namespace {

KeptArrangement DescribeArrangement(const ArrangeContext& context, const WidgetStateRecord& state)
{
    KeptArrangement kept;
    kept.rect = context.rect;
    kept.windowContext = context.windowContext;
    kept.surface = context.surface;
    kept.repeatFlag = context.repeatFlag;
    const uint8_t bytes[] = {
        state.display,          state.focus,   state.reserved, state.selected,   state.enabled,
        state.inheritedEnabled, state.clicked, state.hover,    state.mouseState, state.mark};
    static_assert(sizeof(bytes) == sizeof(kept.state));
    std::copy_n(bytes, sizeof(bytes), kept.state);
    return kept;
}

} // namespace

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

    widget->FillArrangedState(&run.state);
    // See note [kept arrangement].
    if (auto* laidOut = WidgetAs<CLQWidgetRect>(widget)) {
        const KeptArrangement arrangement = DescribeArrangement(context, run.state);
        const KeptArrangement* kept = laidOut->GetKeptArrangement();
        if (kept != nullptr && *kept == arrangement)
            return;
        laidOut->KeepArrangement(arrangement);
        context.keptRoot = widget;
    }
    widget->DoHorzArrange(&context, nullptr);
    widget->DoVertArrange(&context, nullptr);
}

void ArrangeWidgetSimple(IGPWidgetImpl* widget, const CGPRect* rect, WindowWidgetContext* windowContext)
{
    ArrangeWidget(widget, rect, 0, windowContext);
}
