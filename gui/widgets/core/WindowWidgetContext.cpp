#include "gui/widgets/core/WindowWidgetContext.h"

#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

WindowWidgetContext::WindowWidgetContext() = default;

WindowWidgetContext::~WindowWidgetContext()
{
    // A mouser that outlives the window (a public control still holds it) must not write
    // into this context when it goes.
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    if (temps != nullptr && temps->GetMousers() != nullptr)
        temps->GetMousers()->ForgetSlot(&currentMouser);
    // The same for a sash that outlives the window.
    CWidgetWeakSlots* weakSlots = registry != nullptr ? registry->GetWeakSlots(false) : nullptr;
    if (weakSlots != nullptr && currentSash != nullptr)
        weakSlots->Unwatch(currentSash, &currentSash);
    gpWindow = nullptr;
    windowObject = nullptr;
    popupSashWidget = nullptr;
    currentMouser = nullptr;
    currentSash = nullptr;
    adjustingAncestor = nullptr;
    widgetTimers = nullptr;
    pieceManager = nullptr;
    rootSeat = nullptr;
    tooltipPopupper = nullptr;
    arrangeBatches.reset();
    redrawBatch.reset();
    cursorPlayer.reset();
    emergerDrawer.reset();
}
