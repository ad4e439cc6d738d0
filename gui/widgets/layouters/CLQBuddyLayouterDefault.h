#pragma once

#include <cstdint>

#include "GP/IGPLayouterBuddy.h"

// The buddy's default layouter: the private seat is placed by its alignment in the content
// rectangle shortened by the seat's gap (at the start for a negative gap, at the end
// otherwise), its pass runs and its pass mode is counted. Stateless; the buddy that makes
// it frees it.
class CLQBuddyLayouterDefault final : public IGPLayouterBuddy
{
public:
    void* GetInfo() override { return nullptr; }
    int32_t ArrangeHorz(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                        ArrangeContext* context, ArrangeContext* parent) override;
    int32_t ArrangeVert(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                        ArrangeContext* context, ArrangeContext* parent) override;
};
