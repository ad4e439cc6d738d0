#pragma once

#include <cstdint>

#include "GP/IGPLayouterFore.h"

// The fore layout's default layouter: children keep their own rectangles unless their
// arrange records size or align them; the measure reaches every child's far edges.
// Stateless.
class CLQForeLayouterDefault final : public IGPLayouterFore
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* fore, ArrangeContext* frame, int32_t* width, int32_t* height) override;
    int32_t ArrangeHorz(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context,
                        ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context,
                        ArrangeContext* pass) override;
};
