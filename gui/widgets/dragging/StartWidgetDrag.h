#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPDragSourceCallback;
class IGPWidgetDragger;

// Starts a system drag out of a widget: see note [widget drag] in StartWidgetDrag.cpp.
// window: the window of the input that starts the drag; rect: the rectangle of the seat
// that input passed last, in the window's coordinates. Answers the window's DoDragDrop,
// 0 without a window.
int StartWidgetDrag(uint32_t style, IGPDragSourceCallback* callback, IGPWidgetDragger* dragger,
                    IGPWindow* window, const CGPRect* rect);
