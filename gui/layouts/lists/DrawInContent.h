#pragma once

#include <functional>

#include "GP/ForwardGP.h"

class CLQWidgetRect;
struct WidgetDrawContext;

// The frame of a layout's draw hook: unless the context skips the children once, the
// children draw (draw) with the context's clip and rectangle limited to the widget's
// content, both put back afterwards. False without a context or rectangle.
bool DrawInContent(CLQWidgetRect* widget, const CGPRect* rect, WidgetDrawContext* context,
                   const std::function<void()>& draw);
