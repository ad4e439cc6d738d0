#pragma once

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"

class IGPEmergerDrawer;
class IGPWidgetTimers;

// The per-window runtime every widget reaches through IGPWidget2::GetWindowContext; the
// window root owns it. This is its least form: the window root's issue adds the rest.
struct WindowWidgetContext
{
    // The platform window, not counted; null until the root is bound to one.
    IGPWindow* gpWindow = nullptr;
    // The offset record that GetWindowContext collects from the asking widget's ancestors.
    CGPPoint offset;
    // The topmost ancestor of the asking widget that adjusted the offset, or null.
    IGPWidget2* adjustingAncestor = nullptr;
    // The window's timer list, owned by the window root; every widget timer is a node in
    // it (IGPWidgetImpl::StartTimer).
    IGPWidgetTimers* widgetTimers = nullptr;
    // The window's emerger drawer, owned by the window root: seats hand it the emerging
    // widgets that stand by them as they draw. Null: emerging widgets are not drawn.
    IGPEmergerDrawer* emergerDrawer = nullptr;
};
