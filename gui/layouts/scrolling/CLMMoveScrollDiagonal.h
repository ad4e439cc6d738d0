#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"

// The corner arrow between a horizontal and a vertical bar: its diagonal from the
// bottom-left to the top-right corner splits it into an upper-left half, which scrolls both
// axes back, and a lower-right half, which scrolls both forward. With the split flag the
// smaller range's axis takes the smaller share of each step. User-interface thread only.
class CLMMoveScrollDiagonal final : public CLMMoveScrollArrow
{
public:
    CLMMoveScrollDiagonal();

    // IGPScrollController
    void OnRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis, int32_t oldRange,
                        int32_t newRange) override;
    void OnPositionChanged(IGPScroller*, int32_t, float, float, bool) override {}
    void CountForAxis(int32_t, int32_t*) override {}

    // IGPWidgetImpl: while hovered, the half under the pointer becomes the half the steps
    // go to, and an inner layer shows its look for that half (see note [diagonal look]).
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // CLQMouser: the pointer's place in the seat is kept for the next draw.
    bool OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event) override;
    void OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t which, uint8_t kind) override;

    // -1 outside the rectangle, 0 in the upper-left half, 1 in the lower-right half; kept
    // as the half the next steps go to.
    int16_t Classify(const CGPRect& rect, const CGPPoint& point);
    void StepOnce() override;

private:
    ~CLMMoveScrollDiagonal() override = default;

    void KeepPointer(const CGPPoint* point, const CWidgetInputEvent* event);

    uint8_t m_bothScrollable = 0;
    bool m_hasPointer = false;
    // Relative to the seat's top-left corner.
    CGPPoint m_pointer;
};
