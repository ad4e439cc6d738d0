#pragma once

#include "QUI/QuiHandlers.h"

class IQuiConfiger;
class IQuiWindow;

// The methods and properties of the table "qwindow@" (see note [window calls] in
// WindowTables.cpp). The configer's handlers are typed for controls: a window hands
// itself in the control's place through WindowAsHandlerControl, and its handlers take it
// back with HandlerWindow; the pointer is never used as a control.
void RegisterWindowMethods(IQuiConfiger* configer);
void RegisterWindowProperties(IQuiConfiger* configer);
IQuiControl* WindowAsHandlerControl(IQuiWindow* window);
IQuiWindow* HandlerWindow(IQuiControl* control);
