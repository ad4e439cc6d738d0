#pragma once

#include <cstdint>

#include "GP/IGPLayouterBox.h"

// The box's default layouter: along the box's direction the children flow (the flow
// engine, the ellipsis step, alignment, placing along); across it every child gets the
// whole length inside the reserves. Stateless; the box that makes it frees it.
class CLQBoxLayouterDefault final : public IGPLayouterBox
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width, int32_t* height,
                 BoxLayouterParams* params) override;
    bool LocateAt(IGPWidgetImpl* box, BoxLayouterParams* params, LayouterLocateRecord* record) override;
    int32_t ArrangeHorz(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
};

// The row of a box along the direction: the flow, the ellipsis step, the alignment of the
// used length and the placing; answers the used length and sets the context's hidden count.
int32_t FlowBoxRow(IQXVObjectIterator* seats, uint8_t direction, const CGPRect& rect,
                   const BoxLayouterParams& params, ArrangeContext* context);
