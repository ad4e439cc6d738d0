#pragma once

#include "QUI/IQuiControlX.h"

// The scroll parts that drive scrollers ("scrollarrow", "scrollbar", "scrollslider" and the
// "scroll" frame): links to the scrollers they move, on the part's own axis (horizontal when
// its direction is 0). Controls are borrowed for the call. The order of the operations is
// part of the contract between separately built libraries.
class IQuiScrollBase : public IQuiControlX
{
public:
    // Links a "scroller" control's scroller; any other control and null change nothing.
    virtual void SetScroller(IQuiControl* scroller) = 0;
    virtual void RemoveScroller(IQuiControl* scroller) = 0;
    // Arrows and sliders answer for their horizontal list.
    virtual bool IsProportional() = 0;
    virtual void SetProportional(bool proportional) = 0;
    // Links the scroller that the control's widget offers (any scrollable widget); nothing
    // for null or a widget that offers none.
    virtual void AddScrollerOf(IQuiControl* control) = 0;

protected:
    ~IQuiScrollBase() = default;
};
