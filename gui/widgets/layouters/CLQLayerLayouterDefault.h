#pragma once

#include <cstdint>

#include "GP/IGPLayouterLayer.h"

// The layer's default layouter: every child sized and aligned in the whole rectangle, pass
// modes counted. Stateless.
class CLQLayerLayouterDefault final : public IGPLayouterLayer
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* layer, ArrangeContext* frame, int32_t* width, int32_t* height,
                 uint8_t* reserves) override;
    int32_t ArrangeHorz(IGPWidgetImpl* layer, const CGPRect* rect, ArrangeContext* context,
                        ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* layer, const CGPRect* rect, ArrangeContext* context,
                        ArrangeContext* pass) override;
};
