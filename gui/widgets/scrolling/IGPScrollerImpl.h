#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GP/IGPScrollController.h"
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
    // True when the object's class keeps this class's moves, so that a broadcast may move it
    // through MoveBy; see note [plain moves] in IGPScrollerImpl.cpp.
    bool HasPlainMoves();
    int32_t GetStoredRange(int32_t axis) const { return m_range[AxisIndex(axis)]; }
    // ScrollBy (and with ScaledStep, ScrollByScaled) of a scroller with plain moves, without
    // redraw and without the part not taken, in one call: it clamps, stores and tells the
    // observers only of a change. step: a number (the caller turns NaN into 0). Inline, as a
    // broadcast makes it for every scroller.
    void MoveBy(const void* sender, int32_t axis, float step)
    {
        const int32_t index = AxisIndex(axis);
        const float old = m_position[index];
        const float moved = ClampedPosition(old + step, m_range[index]);
        if (moved == old)
            return;
        m_position[index] = moved;
        // A plain scroller scrolls no widget: its observers are all there is to tell.
        if (IGPScrollController* only = OnlyObserver())
            only->OnPositionChanged(this, axis, old, moved, static_cast<const void*>(only) == sender);
        else if (HasObservers())
            NotifyEveryone(nullptr, sender, axis, old, moved);
    }
    // range * scale * part, the step ScrollByScaled takes.
    float ScaledStep(int32_t axis, float part, float scale) const
    {
        const double step = static_cast<double>(m_range[AxisIndex(axis)]) * scale * part;
        return std::isnan(step) ? 0.0f : NarrowScrollAmount(step);
    }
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
    // Scroll amounts are narrowed to floats within this, so that none overflows.
    static constexpr double kLargestScrollAmount = 3.0e38;
    // A double narrowed to a float without overflow; the caller has kept NaN out.
    static float NarrowScrollAmount(double value)
    {
        return static_cast<float>(std::clamp(value, -kLargestScrollAmount, kLargestScrollAmount));
    }
    // The wanted position (a float sum) within 0..range, NaN counting as 0. Rounding keeps
    // order, so this is the exact sum clamped and then rounded, as ScrollBy's leftover is
    // reckoned; floats take a broadcast's move half the instructions of doubles.
    static float ClampedPosition(float wanted, int32_t range)
    {
        const float above = 0.0f < wanted ? wanted : 0.0f;
        const float end = static_cast<float>(range);
        return above < end ? above : end;
    }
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
