#pragma once

#include <cstdint>

#include "gui/painting/painters/CLQBackgroundPainterBase.h"

// The progress control's background: fills the first percent of its rectangle from the
// left edge (from the bottom when vertical), whatever the opaque flag says, without gridding.
// Made by the progress control, which sets both fields and redraws.
class CLQBackgroundPainterDefaultProgress final : public CLQBackgroundPainterBase
{
public:
    uint16_t GetPercent() const { return m_percent; }
    void SetPercent(uint16_t percent) { m_percent = percent; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    uint16_t m_percent = 0;
    bool m_vertical = false;
};
