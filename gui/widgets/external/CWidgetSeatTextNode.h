#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Seat flag-word bits of the text seat nodes.
inline constexpr uint32_t kTextNodeFlow = 1u << 0;        // the seat is placed by the flow
inline constexpr uint32_t kTextNodeRingInUse = 1u << 1;   // a ring root's clones are current
inline constexpr uint32_t kTextNodeWalkStarted = 1u << 2; // a ring root's walk has begun

// A seat that flowing content makes for a widget standing in it. Made with one reference
// for the caller; user-interface thread only.
class CWidgetSeatTextNode : public IGPWidgetSeatImpl
{
public:
    // flow: the flow places the seat on both axes (flag-word bit 0).
    CWidgetSeatTextNode(IGPWidget2* owner, bool flow);

    bool IsFlowPlaced() const { return (GetFlagWord() & kTextNodeFlow) != 0; }
    // The last step the place agent runs on each entry when the flow is done with it:
    // nothing for a plain node.
    virtual void FinishWalk() {}
    // The step when the place agent lets the entry go: nothing for a plain node.
    virtual void ResetRing() {}

protected:
    CWidgetSeatTextNode(CWidgetSeatTextNode& source, IGPWidget2* owner);
    ~CWidgetSeatTextNode() override = default;

    void SetNodeFlag(uint32_t bit, bool on) { SetFlagBit(bit, on); }
};
