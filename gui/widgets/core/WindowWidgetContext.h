#pragma once

#include <memory>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"

class CArrangeBatchStack;
class CGPEmergerDrawer;
class CRedrawBatch;
class CWidgetCursorPlayer;
class CWidgetPieceManager;
class CWidgetSeatRootNode;
class IGPCursorSupplier;
class IGPWidgetTimers;
class IQXVObject;

// The per-window runtime every widget reaches through IGPWidget2::GetWindowContext; the
// window root makes it whole in its constructor and owns it. A context built elsewhere
// (tests, add-ins) starts with every field null and owns nothing until given parts.
// User-interface thread only.
struct WindowWidgetContext
{
    WindowWidgetContext();
    // The pointer fields are zeroed without releasing; the root seat and the tooltip
    // popupper are released, then the owned parts are deleted, and any mouser entry that
    // still names this context's mouser slot is dropped from the registry's mousers.
    ~WindowWidgetContext();
    WindowWidgetContext(const WindowWidgetContext&) = delete;
    WindowWidgetContext& operator=(const WindowWidgetContext&) = delete;

    // The platform window, not counted; null until the root is bound to one.
    IGPWindow* gpWindow = nullptr;
    // The offset record that GetWindowContext collects from the asking widget's ancestors.
    CGPPoint offset;
    // The topmost ancestor of the asking widget that adjusted the offset, or null.
    IGPWidget2* adjustingAncestor = nullptr;

    // The window's rectangle as the root last arranged it (client coordinates; all zero
    // before): the area in which a popup opened from a widget of the window is placed.
    CGPRect windowRect;
    // Answers the named queries; not counted, null until the root is given one.
    IGPWindowObject* windowObject = nullptr;
    // The widget of the window's main popup sash; not counted.
    IGPWidgetImpl* popupSashWidget = nullptr;
    // The window's mouser slot: the widget the pointer is over, as the mouse behaviours
    // keep it. Not counted: a mouser forgets itself through the registry's mousers.
    IGPWidgetImpl* currentMouser = nullptr;
    // The window's current sash, offered keys first. Not counted: the registry's weak slots
    // clear it when the sash goes, and the context stops watching it when it goes itself.
    IGPWidgetImpl* currentSash = nullptr;
    // The cursors of the window's widgets, handed to every pointer input; not counted, null
    // until the window side gives one.
    IGPCursorSupplier* cursorSupplier = nullptr;
    // The window's drawing pieces, owned by the window root and made with the context.
    CWidgetPieceManager* pieceManager = nullptr;
    // The window's timer list, owned by the window root; every widget timer is a node in
    // it (IGPWidgetImpl::StartTimer).
    IGPWidgetTimers* widgetTimers = nullptr;
    // One reference, taken when the root is made.
    RefPtr<IQXVObject> tooltipPopupper;
    // Collects the emerging widgets of a draw pass, drawn last and hit-tested first.
    std::unique_ptr<CGPEmergerDrawer> emergerDrawer;
    // Holds the top widget; its owner is the root. One reference.
    RefPtr<CWidgetSeatRootNode> rootSeat;
    std::unique_ptr<CArrangeBatchStack> arrangeBatches;
    std::unique_ptr<CRedrawBatch> redrawBatch;
    // The window's pointer shape.
    std::unique_ptr<CWidgetCursorPlayer> cursorPlayer;
};
