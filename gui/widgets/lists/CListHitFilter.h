#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

class CWidgetInputEvent;

// Passes over the list nodes of a hit walk that the point cannot hit, by their stored
// rectangles alone; see note [passing nodes over] in CListHitFilter.cpp. One filter serves
// one walk over one ring, in ring order. User-interface thread only.
class CListHitFilter
{
public:
    // enabled: the walk tests the nodes themselves (not their ties); the filter then passes
    // nodes over where the event allows it. Both pointers are borrowed for the walk.
    CListHitFilter(const CGPPoint* point, CWidgetInputEvent* event, bool enabled);
    CListHitFilter(const CListHitFilter&) = delete;
    CListHitFilter& operator=(const CListHitFilter&) = delete;

    // True when the node's own hit test would answer false; what the walk and the hit test
    // would record in the event for it is owed until Settle.
    // Inline: a walk asks it of every node up to the hit.
    bool PassOver(CWidgetSeatListNode* node)
    {
        if (m_stale)
            Refresh();
        if (!m_enabled || !node->HitsInStoredRect())
            return false;
        const CGPRect& rect = node->GetStoredRect();
        if (rect.left <= m_x && m_x < rect.right && rect.top <= m_y && m_y < rect.bottom)
            return false;
        if (m_lastPassed == nullptr)
            m_firstPassed = node;
        m_lastPassed = node;
        return true;
    }
    // Records in the event what the nodes passed over since the last settling would have
    // recorded; to be called before another node is offered the point and when the walk
    // ends.
    void Settle();

private:
    // Reads the event's origin again: a node offered the point may have moved it.
    void Refresh();

    const CGPPoint* m_point;
    CWidgetInputEvent* m_event;
    bool m_enabled;
    bool m_stale = true;
    // The point less the event's origin, so that it compares with the stored rectangles.
    int64_t m_x = 0;
    int64_t m_y = 0;
    // The first and last node passed over since the last settling; null when none.
    CWidgetSeatListNode* m_firstPassed = nullptr;
    CWidgetSeatListNode* m_lastPassed = nullptr;
};
