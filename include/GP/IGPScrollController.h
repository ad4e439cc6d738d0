#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The part of a scroll bar, arrow, slider, diagonal arrow or linked scroller that drives and
// observes scrollers. Every pointer argument is borrowed for the call. User-interface thread.
class IGPScrollController
{
public:
    // A driven scroller's range changed; context: the arrangement that changed it, or null
    // outside one (a controller may queue the scroller on it, IGPScroller::QueueArrange).
    virtual void OnRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis,
                                int32_t oldRange, int32_t newRange) = 0;
    // A driven scroller's position changed; isSender: this controller caused it.
    virtual void OnPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition, float newPosition,
                                   bool isSender) = 0;
    // Position and range set together by an outside party.
    virtual void SyncPosition(const void* sender, int32_t axis, float position, int32_t range) = 0;
    virtual void ReceiveObject(void* object) = 0;
    // Adds 1 to *count when the controller's part serves the axis.
    virtual void CountForAxis(int32_t axis, int32_t* count) = 0;
    virtual ~IGPScrollController() = default;
    // A scroller was added to or removed from a list.
    virtual void OnScrollersChanged(bool horizontal) = 0;
    // The scroller is being destroyed: forget it without calling it.
    virtual void OnScrollerGone(IGPScroller* scroller) = 0;
};
