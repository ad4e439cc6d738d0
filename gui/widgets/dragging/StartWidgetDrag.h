#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CWidgetInputEvent;
class IGPDragSourceCallback;
class IGPWidgetDragger;

// Starts a system drag out of a widget: see note [widget drag] in StartWidgetDrag.cpp.
// event: the input that starts the drag; its window context names the window and its
// rectangle, the seat it passed last in the window's coordinates, is where a snapshot is
// cut. Answers the window's DoDragDrop, 0 without an event or a window.
int StartWidgetDrag(uint32_t style, IGPDragSourceCallback* callback, IGPWidgetDragger* dragger,
                    CWidgetInputEvent* event);
