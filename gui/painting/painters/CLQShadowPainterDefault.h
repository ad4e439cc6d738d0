#pragma once

#include <memory>

#include "GP/IGPPainterShadow.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQDropShadow.h"

// The shadow painter ("shadow"): darkens the right and bottom bands of a decoration through
// its drop shadow of depth 3, inside the room the decoration's "edge" parameter reserved.
class CLQShadowPainterDefault final : public CLQPainterImpl<IGPPainterShadow>
{
public:
    static constexpr int32_t kDepth = 3;

    CLQShadowPainterDefault() : CLQPainterImpl("shadow", "shadow") {}

    int32_t GetKind() override { return 1004; }
    // Nothing is set when the drop shadow cannot be made.
    void SetRingFactors(int32_t ring, uint32_t rgb) override;
    // Reads "edge" from the parameters (none without a bag); draws nothing when the drop
    // shadow cannot be made.
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    // Made on first use; null when memory ran out.
    CLQDropShadow* GetDropShadow();

    std::unique_ptr<CLQDropShadow> m_dropShadow; // owned; null until first use
};
