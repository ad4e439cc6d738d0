#pragma once

#include <cstdint>

#include "GP/IGPPainterHeader.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The header painter: see IGPPainterHeader. Border shown, grey (0xFF808080), margins of 5
// on every side.
class CLQHeaderPainterDefault final : public CLQPainterImpl<IGPPainterHeader>
{
public:
    CLQHeaderPainterDefault();

    int32_t GetKind() override { return 1015; }
    uint32_t GetBorderColor() override { return m_borderColor; }
    void SetBorderColor(uint32_t color) override { m_borderColor = color; }
    void GetMargins(CGPRect* margins) override;
    void SetMargins(const CGPRect* margins) override;
    uint8_t GetShowBorder() override { return m_showBorder; }
    void SetShowBorder(uint8_t show) override { m_showBorder = show; }
    void DrawBorder(IGPSurface* surface, uintptr_t, uintptr_t, const CGPRect* rect) override;
    // Does nothing.
    void Reserved() override {}
    GPClipToken* BeginContentClip(IGPSurface* surface, uintptr_t, const CGPRect* rect) override;
    void AddMargins(uintptr_t, uintptr_t, int32_t* width, int32_t* height, uintptr_t, uintptr_t) override;

    // Shrinks the rectangle by the margins when the border is shown.
    void AdjustContentRect(IGPSurface* surface, IGPWidget* widget, CGPRect* rect, int index,
                           PainterContext* context) override;

private:
    uint8_t m_showBorder = 1;
    uint32_t m_borderColor = 0xFF808080;
    CGPRect m_margins{5, 5, 5, 5}; // left, top, right and bottom widths
};
