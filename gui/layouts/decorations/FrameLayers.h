#pragma once

#include "common/object/RefPtr.h"

class CLQBDPropBag;
class CLQWidgetRect;
class IGPWidgetImpl;
struct WidgetDrawContext;

// Which layer of a painted frame its painter is: the other one is the wrapped widget.
enum class PainterLayer : unsigned char
{
    First,
    Second,
};

// What a painted frame draws this time. See note [frame layers] in FrameLayers.cpp.
struct FrameLayers
{
    bool painter = false;
    bool widget = false;
};

// Takes the context's children mode (as CLQWidgetRect::TakeChildrenMode does) and reads
// the frame's visibility mode and option bit 2.
FrameLayers ChooseFrameLayers(CLQWidgetRect* frame, WidgetDrawContext* context, PainterLayer painterLayer);

// A bag for one painter draw holding "gridding" (the wrapped widget's gridding part as an
// integer handle, 0 without a widget or part) and "over_scroller" (the byte its gridding
// query wrote); null when memory runs out.
RefPtr<CLQBDPropBag> MakeGriddingBag(IGPWidgetImpl* wrapped);
