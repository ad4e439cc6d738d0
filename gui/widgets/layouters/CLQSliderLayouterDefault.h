#pragma once

#include <cstdint>

#include "GP/IGPLayouterSlider.h"

// The slider's default layouter: the part before the thumb, the thumb and the part after
// it, one after the other along the slider's direction. Stateless.
class CLQSliderLayouterDefault final : public IGPLayouterSlider
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* slider, ArrangeContext* frame, int32_t* width, int32_t* height,
                 const SliderLayouterParams* params) override;
    int32_t ArrangeHorz(IGPWidgetImpl* slider, const CGPRect* rect, const SliderLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* slider, const CGPRect* rect, const SliderLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
};
