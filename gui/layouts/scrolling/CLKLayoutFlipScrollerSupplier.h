#pragma once

#include <cstdint>

#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/widgets/scrolling/IGPScrollerBase.h"

// A flip that stands as one scroller for whatever its current child scrolls: every scroller
// query and move goes to the current child's scroller (0 and nothing without one), the
// child's own notifications are passed on to the flip's subscribers, and a change of the
// current child tells them the new child's positions and ranges. Subscribers are borrowed:
// the flip tells them when it goes. User-interface thread only.
class CLKLayoutFlipScrollerSupplier final : public CLKLayoutFlip, public IGPScrollerBase
{
public:
    CLKLayoutFlipScrollerSupplier();

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidget2
    IGPScroller* GetSuppliedScroller() override { return static_cast<IGPScroller*>(this); }

    // IGPWidgetImpl: the flip's rolling.
    using CLKLayoutFlip::ScrollBy;

    // IGPScroller, forwarded to the current child's scroller.
    float ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) override;
    float ScrollBy(const void* sender, int32_t axis, float delta, bool redraw) override;
    void ScrollToScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) override;
    void ScrollTo(const void* sender, int32_t axis, float position, bool redraw) override;
    void ScrollToFraction(const void* sender, int32_t axis, float fraction, bool redraw) override;
    void QueueArrange(ArrangeContext* context) override;
    bool HasRange(int32_t axis) override;
    int32_t GetRange(int32_t axis) override;
    float GetFraction(int32_t axis) override;
    float GetPosition(int32_t axis) override;
    void SplitStep(int16_t step, float* horizontal, float* vertical) override;
    void RequestRedraw(void* unused1, void* unused2, bool redraw) override;
    void NotifyRewind(const void* sender, int32_t axis, bool redraw) override;
    IGPWidgetImpl* GetScrolledWidget(int32_t* seatIndex, bool mark) override;
    void SetPosition(const void* sender, int32_t axis, float position) override;
    // Only the current child's scroller is passed on.
    void OnChildRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis, int32_t oldRange,
                             int32_t newRange, int32_t seatIndex) override;
    void OnChildPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition, float newPosition,
                                const void* sender, int32_t seatIndex) override;

    // The scroller of the current child (through behaviour layers); null without one.
    IGPScroller* GetCurrentScroller();

protected:
    void OnCurrentChanged(int32_t oldIndex, int32_t newIndex, bool notify) override;

private:
    ~CLKLayoutFlipScrollerSupplier() override = default;
};
