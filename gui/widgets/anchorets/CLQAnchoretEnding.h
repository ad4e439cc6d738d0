#pragma once

#include <cstdint>

#include "gui/widgets/anchorets/CLQAnchoret.h"

// The anchoret that tells the draw and arrange machinery where a run ends: measuring,
// drawing and both passes close the context's end marker when it carries one. Its kind
// stays the one it was made with.
class CLQAnchoretEnding final : public CLQAnchoret
{
public:
    CLQAnchoretEnding(uint8_t kind, uint32_t initialCount) : CLQAnchoret(kind, initialCount) {}

    // (0, 0), the marker closed.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The marker closed; nothing drawn, false.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // Ignored: an ending keeps its kind.
    void SetKind(uint8_t) override {}

private:
    ~CLQAnchoretEnding() override = default;
};
