#pragma once

#include <cstdint>

#include "gui/widgets/scrolling/IGPScrollerBase.h"

// The scroll state: per axis a range and a position. Positions are kept in 0..range by
// ScrollBy; ScrollTo stores what it is given once it is a finite number.
class IGPScrollerImpl : public IGPScrollerBase
{
public:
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

    int32_t GetPositionInt(int32_t axis) const;
    // Tells observers and the supplied scroller, stores the range and rescales the position.
    // context: the arrangement that changes the range, or null; passed on to them.
    void SetRange(ArrangeContext* context, int32_t axis, int32_t range, int32_t extra);
    // Each pending range not negative is set (axis 0 first) and becomes -1.
    void SetRanges(ArrangeContext* context, int32_t pending[2], const int32_t extras[2]);

protected:
    // Tells observers (newest first), then the supplied scroller, of a position change.
    void NotifyPositionChanged(const void* sender, int32_t axis, float oldPosition, float newPosition);
    // The notification past its first step: widget is the scrolled widget (may be null).
    void NotifyEveryone(IGPWidgetImpl* widget, const void* sender, int32_t axis, float oldPosition,
                        float newPosition);
    static int32_t AxisIndex(int32_t axis) { return axis == 1 ? 1 : 0; }
    // The scroller the scrolled widget supplies, null without one; *seatIndex takes the
    // index it is told with (-1 without one).
    IGPScroller* FindSuppliedScroller(int32_t* seatIndex);
    // The same once a scrolled widget was found.
    IGPScroller* FindSuppliedScrollerOf(IGPWidgetImpl* widget, int32_t* seatIndex);

    int32_t m_range[2] = {0, 0};
    float m_position[2] = {0.0f, 0.0f};
    // Kept for the scroller widget's running animations.
    uintptr_t m_animations[2] = {0, 0};
};
