#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The scroll state of a scrolled area: per axis (0 horizontal, any other value but 1 counts
// as 0) an integer range and a position in 0..range, and the controllers observing them.
// The sender is whoever causes a change; it is only compared, never called, so observers can
// ignore their own echo. Observers are borrowed: an observer removes itself before it goes,
// and a scroller tells its observers when it goes. User-interface thread only.
class IGPScroller
{
public:
    // Null is ignored; no duplicate check.
    virtual void AddObserver(IGPScrollController* observer) = 0;
    // Removes the first registration of the observer; nothing when absent.
    virtual void RemoveObserver(IGPScrollController* observer) = 0;
    // ScrollBy of range * scale * part.
    virtual float ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) = 0;
    // Moves by delta, clamped to 0..range; answers the part not taken as a positive amount.
    virtual float ScrollBy(const void* sender, int32_t axis, float delta, bool redraw) = 0;
    // ScrollTo of range * scale * part.
    virtual void ScrollToScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) = 0;
    virtual void ScrollTo(const void* sender, int32_t axis, float position, bool redraw) = 0;
    virtual void ReceiveValue(const void* sender, int32_t axis, float value, int32_t flag) = 0;
    // ScrollTo of range * fraction.
    virtual void ScrollToFraction(const void* sender, int32_t axis, float fraction, bool redraw) = 0;
    virtual void ReceiveObject(void* object) = 0;
    // Asks for the scrolled widget to be arranged again after the running arrangement.
    virtual void QueueArrange(ArrangeContext* context) = 0;
    virtual bool HasRange(int32_t axis) = 0;
    virtual int32_t GetRange(int32_t axis) = 0;
    // position / range, 0 when the range is not positive.
    virtual float GetFraction(int32_t axis) = 0;
    virtual float GetPosition(int32_t axis) = 0;
    // One step split between the axes in proportion to the ranges.
    virtual void SplitStep(int16_t step, float* horizontal, float* vertical) = 0;
    virtual ~IGPScroller() = default;
    // Told by a child scroller whose scrolled widget this scroller supplies; context: the
    // arrangement that changed the range, or null.
    virtual void OnChildRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis,
                                     int32_t oldRange, int32_t newRange, int32_t seatIndex) = 0;
    virtual void OnChildPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition,
                                        float newPosition, const void* sender, int32_t seatIndex) = 0;
    virtual void RequestRedraw(void* unused1, void* unused2, bool redraw) = 0;
    // Tells the observers of a rewind to 0 without moving the position.
    virtual void NotifyRewind(const void* sender, int32_t axis, bool redraw) = 0;
    // The widget whose content moves (borrowed); null when none. mark: the scroller widget
    // marks its seat.
    virtual IGPWidgetImpl* GetScrolledWidget(int32_t* seatIndex, bool mark) = 0;
    virtual void ReceivePair(void* first, void* second) = 0;
    virtual void ReceiveValues(void* first, void* second, void* third, void* fourth) = 0;
    // Stores the position and tells the observers; nothing when it is unchanged.
    virtual void SetPosition(const void* sender, int32_t axis, float position) = 0;
};
