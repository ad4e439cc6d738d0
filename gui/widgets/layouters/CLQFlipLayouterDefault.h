#pragma once

#include <cstdint>

#include "GP/IGPLayouterFlip.h"

// The flip's default layouter: stacked, every child is laid over the others inside the
// reserve record; otherwise the current child alone is placed, shortened by its gap. The
// other children keep their last rectangles. Stateless.
class CLQFlipLayouterDefault final : public IGPLayouterFlip
{
public:
    void* GetInfo() override { return nullptr; }
    bool IsStacked(const FlipLayouterParams* params) override;
    void Measure(IGPWidgetImpl* flip, ArrangeContext* frame, int32_t* width, int32_t* height,
                 FlipLayouterParams* params) override;
    int32_t ArrangeHorz(IGPWidgetImpl* flip, const CGPRect* rect, FlipLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* flip, const CGPRect* rect, FlipLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
};
