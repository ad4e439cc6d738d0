/*
 * Each public method gathers the wanted contents in a Keys record and hands it to Refresh, which
 * compares it with the record of the kept bag. A match answers that bag; otherwise a new one is
 * filled and its record stored. One bag serves all three methods, so calling different ones in
 * turn on the same object rebuilds it each time.
 */
#include "gui/widgets/painters/KeptPainterBag.h"

#include <cstdint>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

KeptPainterBag::KeptPainterBag() = default;
KeptPainterBag::~KeptPainterBag() = default;

CLQBDPropBag* KeptPainterBag::WithEdge(const CGPEdge& edge)
{
    Keys keys;
    keys.edged = true;
    keys.edge = edge;
    return Refresh(keys);
}

CLQBDPropBag* KeptPainterBag::WithGridding(IGPWidgetImpl* wrapped)
{
    return Refresh(GriddingOf(wrapped));
}

CLQBDPropBag* KeptPainterBag::WithGriddingAndEdge(IGPWidgetImpl* wrapped, const CGPEdge& edge)
{
    Keys keys = GriddingOf(wrapped);
    keys.edged = true;
    keys.edge = edge;
    return Refresh(keys);
}

KeptPainterBag::Keys KeptPainterBag::GriddingOf(IGPWidgetImpl* wrapped)
{
    uint8_t overScroller = 0;
    IGPGridding* gridding = wrapped != nullptr ? wrapped->GetGridding(&overScroller) : nullptr;
    Keys keys;
    keys.gridded = true;
    keys.gridding = static_cast<int64_t>(reinterpret_cast<uintptr_t>(gridding));
    keys.over = overScroller != 0;
    return keys;
}

// A changed value makes a new bag rather than rewriting the kept one, so that the painter
// gets exactly the names, in the order, of a bag made for the draw.
CLQBDPropBag* KeptPainterBag::Refresh(const Keys& keys)
{
    const CGPEdge& a = keys.edge;
    const CGPEdge& b = m_keys.edge;
    // The bag is tested first because m_keys describes nothing before the first build or after a
    // failed one.
    if (m_bag && keys.gridded == m_keys.gridded && keys.over == m_keys.over && keys.edged == m_keys.edged &&
        keys.gridding == m_keys.gridding && a.left == b.left && a.top == b.top && a.right == b.right &&
        a.bottom == b.bottom)
        return m_bag.Get();
    m_bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!m_bag)
        return nullptr;
    if (keys.gridded) {
        m_bag->SetInt64("gridding", &keys.gridding);
        m_bag->SetBool("over_scroller", &keys.over);
    }
    if (keys.edged)
        m_bag->SetEdge("edge", keys.edge);
    // Stored only once the bag is filled: a failed allocation returns earlier with m_bag null, so
    // the next call tries again.
    m_keys = keys;
    return m_bag.Get();
}
