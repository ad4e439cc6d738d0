#pragma once

#include "GP/IGPPainterMenu.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The menu painter: see IGPPainterMenu. It lives with the widget layer because the colour
// set follows the position of the item's seat in its owner.
class CLQMenuPainterDefault final : public CLQPainterImpl<IGPPainterMenu>
{
public:
    static constexpr int32_t kMaxSets = 8;

    CLQMenuPainterDefault();

    int32_t GetKind() override { return 1018; }
    int32_t GetSetCount() override { return m_setCount; }
    void SetSetCount(int32_t count) override;
    uint32_t GetOutline(int32_t index) override { return m_outline[SetOf(index)]; }
    void SetOutline(int32_t index, uint32_t color) override { m_outline[SetOf(index)] = color; }
    uint32_t GetGradientStart(int32_t index) override { return m_gradientStart[SetOf(index)]; }
    void SetGradientStart(int32_t index, uint32_t color) override { m_gradientStart[SetOf(index)] = color; }
    uint32_t GetGradientEnd(int32_t index) override { return m_gradientEnd[SetOf(index)]; }
    void SetGradientEnd(int32_t index, uint32_t color) override { m_gradientEnd[SetOf(index)] = color; }
    uint32_t GetSelectionFill(int32_t index) override { return m_selectionFill[SetOf(index)]; }
    void SetSelectionFill(int32_t index, uint32_t color) override { m_selectionFill[SetOf(index)] = color; }

    // Nothing unless the state shows the item selected or under the pointer.
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    // Opaque when the widget reports a colour of kind 4 with a non-zero alpha byte; a widget
    // that reports nothing, or no widget, is not.
    bool IsOpaque(IGPWidget* widget) override;

private:
    // The non-negative remainder modulo the set count.
    int32_t SetOf(int32_t index) const;
    // The set of the widget's seat position; set 0 without a widget or a seat.
    int32_t SetOfWidget(IGPWidget* widget) const;

    int32_t m_setCount = 1;
    uint32_t m_gradientStart[kMaxSets] = {};
    uint32_t m_gradientEnd[kMaxSets] = {};
    uint32_t m_selectionFill[kMaxSets] = {};
    uint32_t m_outline[kMaxSets] = {};
};
