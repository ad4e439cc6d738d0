#pragma once

#include <cstdint>

#include "common/graphics/CGPEdge.h"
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

// The bag an edge frame hands its painter, kept from one draw to the next and made again
// only when what it holds changes: a bag made at each draw cost its allocations and the
// writing of its values as text. It holds what MakeGriddingBag's bag holds (when asked
// for) followed by "edge". User-interface thread only.
class FrameBag
{
public:
    FrameBag();
    ~FrameBag();
    FrameBag(const FrameBag&) = delete;
    FrameBag& operator=(const FrameBag&) = delete;

    // "edge" alone; borrowed until the next call, null when memory runs out.
    CLQBDPropBag* WithEdge(const CGPEdge& edge);
    // The wrapped widget's gridding keys, then "edge"; as WithEdge.
    CLQBDPropBag* WithGriddingAndEdge(IGPWidgetImpl* wrapped, const CGPEdge& edge);

private:
    CLQBDPropBag* Refresh(bool gridded, int64_t gridding, bool over, const CGPEdge& edge);

    RefPtr<CLQBDPropBag> m_bag;
    bool m_gridded = false;
    bool m_over = false;
    int64_t m_gridding = 0;
    CGPEdge m_edge;
};
