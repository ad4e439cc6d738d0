#pragma once

#include <cstdint>

#include "GP/IGPArrangeAdjuster.h"
#include "gui/painting/painters/CLQBackgroundPainterBase.h"

// The outlook bar's background: the brush style's fill for the widget's state, and an
// adjuster that keeps the bar at least 31 pixels long along its direction. The direction
// byte: 0 and 2 horizontal, 9 the direction of the widget drawn, anything else vertical.
// Its type name is empty.
class CLQBackgroundPainterDefaultOutbar final : public CLQBackgroundPainterBase, public IGPArrangeAdjuster
{
public:
    static constexpr uint8_t kDirectionOfWidget = 9;
    static constexpr int32_t kMinLength = 31;

    const char* GetTypeName() override { return ""; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return this; }

    uint8_t GetDirection() const { return m_direction; }
    void SetDirection(uint8_t direction) { m_direction = direction; }

    IGPArrangeAdjuster* GetAdjuster() override { return this; }
    void AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t, int32_t, CGPRect*, int32_t*) override {}
    void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                             int32_t* height) override;
    void AdjustItemRect(IGPWidget*, uint8_t, CGPRect*) override {}
    void Reserved() override {}

private:
    bool IsHorizontal(IGPWidget* widget) const;

    uint8_t m_direction = 0;
};
