#pragma once

#include <cstdint>

#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/widgets/decorations/CLWBackground.h"

// The progress control's bar: a background painted by its own progress painter, which it
// owns (painters are not counted), first in its painter manager. It also keeps the
// show-percent flag. Counted as the widget base; user-interface thread only.
class CLWProgressBar final : public CLWBackground
{
public:
    CLWProgressBar(IGPWidgetImpl* wrapped, uint32_t initialCount);

    // IQXVObject: a bar with its own painter of the same percent and direction.
    IQXVObject* Clone(uint32_t word) override;

    CLQBackgroundPainterDefaultProgress& Painter() { return m_painter; }
    bool IsShowPercent() const { return m_showPercent != 0; }
    uint8_t GetShowPercent() const { return m_showPercent; }
    void SetShowPercent(uint8_t show) { m_showPercent = show; }

private:
    CLWProgressBar(CLWProgressBar& source, uint32_t initialCount);
    // The painter manager lets the painter go before it is freed.
    ~CLWProgressBar() override;

    CLQBackgroundPainterDefaultProgress m_painter;
    uint8_t m_showPercent = 0;
};
