/*
 * Starts a key record whose state holds the window's enable value as both the own and the
 * inherited one.
 */
#include "gui/widgets/core/CWidgetKeyEvent.h"

CWidgetKeyEvent::CWidgetKeyEvent(IGPWindow* window, uint8_t windowEnable, WindowWidgetContext* windowContext,
                                 IGPWidget2* root)
    : window(window), windowContext(windowContext), root(root)
{
    state.enabled = windowEnable;
    state.inheritedEnabled = windowEnable;
    state.mark = 1;
}
