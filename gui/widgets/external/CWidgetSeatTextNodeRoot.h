#pragma once

#include <cstdint>

#include "gui/widgets/external/CWidgetSeatTextNode.h"

class CWidgetSeatTextNode2;

// The first seat of a widget that flowing content shows at several places: the ring holds
// one seat per place, the root first, each seat seating the root's widget. See note [text
// seat ring] in CWidgetSeatTextNodeRoot.cpp. The links are not counted; the root holds one
// reference to each clone of its ring, dropped when the ring is reset or the root goes.
class CWidgetSeatTextNodeRoot final : public CWidgetSeatTextNode
{
public:
    CWidgetSeatTextNodeRoot(IGPWidget2* owner, bool flow);

    // The seat for the next place of the flow: the root after a reset, else a new clone
    // linked last. Borrowed (the ring keeps it); null when memory runs out.
    IGPWidgetSeatImpl* RingAdd();
    // The root on the first call after a restart, then each following seat of the ring.
    IGPWidgetSeatImpl* RingNext();
    // Restarts the walk at the root.
    void FinishWalk() override;
    // Clears ring-in-use: the next RingAdd starts the ring again.
    void ResetRing() override;
    bool IsRingInUse() const { return (GetFlagWord() & kTextNodeRingInUse) != 0; }
    bool IsWalkStarted() const { return (GetFlagWord() & kTextNodeWalkStarted) != 0; }
    IGPWidgetSeatImpl* GetRingNext() const { return m_next; }
    IGPWidgetSeatImpl* GetRingLast() const { return m_last; }
    IGPWidgetSeatImpl* GetCursor() const { return m_cursor; }

private:
    ~CWidgetSeatTextNodeRoot() override;

    void DropClones();

    IGPWidgetSeatImpl* m_next;   // the ring's second seat, or this
    IGPWidgetSeatImpl* m_last;   // the ring's last seat, or this
    IGPWidgetSeatImpl* m_cursor; // the walk's current seat
};

// A clone of a ring root for another place; its ring link points to the next seat of the
// ring (to itself until linked).
class CWidgetSeatTextNode2 final : public CWidgetSeatTextNode
{
public:
    CWidgetSeatTextNode2(CWidgetSeatTextNode& source, IGPWidget2* owner);

    IGPWidgetSeatImpl* GetRingLink() const { return m_link; }
    void SetRingLink(IGPWidgetSeatImpl* link) { m_link = link; }

private:
    ~CWidgetSeatTextNode2() override = default;

    IGPWidgetSeatImpl* m_link; // not counted
};
