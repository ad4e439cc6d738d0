#pragma once

#include <cstdint>

#include "common/graphics/CGPEdge.h"
#include "common/object/RefPtr.h"

class CLQBDPropBag;
class IGPWidgetImpl;

// The bag a decoration hands its painter, kept from one draw to the next and made again
// only when what it holds changes: a bag made at each draw cost its allocations and the
// writing of its values as text. Its names, in order: "gridding" (the wrapped widget's
// gridding part as an integer handle, 0 without a widget or part) and "over_scroller" (the
// byte its gridding query wrote) when asked for, then "edge" when asked for. Each call
// answers the bag borrowed until the next one, or null when memory runs out.
// User-interface thread only.
class KeptPainterBag
{
public:
    KeptPainterBag();
    ~KeptPainterBag();
    KeptPainterBag(const KeptPainterBag&) = delete;
    KeptPainterBag& operator=(const KeptPainterBag&) = delete;

    CLQBDPropBag* WithEdge(const CGPEdge& edge);
    CLQBDPropBag* WithGridding(IGPWidgetImpl* wrapped);
    CLQBDPropBag* WithGriddingAndEdge(IGPWidgetImpl* wrapped, const CGPEdge& edge);

private:
    struct Keys
    {
        bool gridded = false;
        bool over = false;
        bool edged = false;
        int64_t gridding = 0;
        CGPEdge edge;
    };

    static Keys GriddingOf(IGPWidgetImpl* wrapped);
    CLQBDPropBag* Refresh(const Keys& keys);

    RefPtr<CLQBDPropBag> m_bag;
    Keys m_keys;
};
