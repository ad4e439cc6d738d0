#pragma once

#include <cstdint>

#include "GP/IGPLayouterPanel.h"

// The panel's default layouter: each child starts at its own rectangle, which its anchors
// then move (see note [anchors] in CLQPanelLayouterDefault.cpp). Stateless.
class CLQPanelLayouterDefault final : public IGPLayouterPanel
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* panel, ArrangeContext* frame, int32_t* width, int32_t* height) override;
    int32_t Arrange(IGPWidgetImpl* panel, const CGPRect* rect, ArrangeContext* context,
                    ArrangeContext* pass) override;
};
