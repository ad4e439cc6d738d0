#pragma once

#include "QUI/ForwardQUI.h"

class IGPWidgetImpl;

// The container a frame control puts around the content widget: the given container's
// widget, or the frame's own without one. Null, so that nothing changes, when the frame is
// missing, the container is no layout, the frame does not hold the container, or the
// container already holds the content.
IGPWidgetImpl* QuiFrameContainerOf(IQuiControl* frame, IQuiControl* container, IGPWidgetImpl* content);
