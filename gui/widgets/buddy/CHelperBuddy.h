#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// What a buddy widget keeps besides its rectangle part: the inner spacing between its
// content rectangle and the wrapped widget (left, top, right, bottom), and the private seat
// whose child is the wrapped widget. The helper holds the seat's one reference; the seat
// names the buddy as its owner. User-interface thread only.
class CHelperBuddy
{
public:
    // owner: the buddy, not counted (it holds the helper). The seat is null when memory runs
    // out; every operation then does nothing.
    explicit CHelperBuddy(IGPWidget2* owner);
    // The spacing of the source and its seat cloned for the owner (with a copy of its child).
    CHelperBuddy(CHelperBuddy& source, IGPWidget2* owner);
    CHelperBuddy(const CHelperBuddy&) = delete;
    CHelperBuddy& operator=(const CHelperBuddy&) = delete;
    ~CHelperBuddy();

    void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom);
    int8_t GetSpacing(int side) const { return m_spacing[side]; }
    // Shrinks the rectangle by the spacing.
    void ApplySpacing(CGPRect* rect) const;
    // The child of the private seat, null without one.
    IGPWidgetImpl* GetWidget() const;
    // Seats the widget (the seat detaches the previous child) and asks for the owner's
    // arrangement.
    void SetWidget(IGPWidgetImpl* widget);
    IGPWidgetSeatImpl* GetSeat() const { return m_seat.Get(); }
    // The seat lets its child go, forgets the owner and is released; the helper then has
    // no seat. A seat that someone else still holds no longer names the owner.
    void Release();

private:
    int8_t m_spacing[4] = {0, 0, 0, 0};
    RefPtr<IGPWidgetSeatImpl> m_seat;
};
