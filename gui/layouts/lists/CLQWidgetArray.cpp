/*
 * Keeps a layout's children in seats stored by index, so a lookup by position is direct and a
 * neighbour is found at the position plus or minus one. The four insertion calls for a widget meet
 * in InsertAt, which makes the widget leave its former place, stores a new seat and only then
 * seats the widget. Methods that change or step from a given seat test it with OwnSeat first. The
 * array owns one reference to each seat: Leak hands it over on insertion, and Adopt takes it back
 * on removal.
 */
#include "gui/layouts/lists/CLQWidgetArray.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/lists/CWidgetSeatArrayIterator.h"
#include "gui/layouts/lists/CWidgetSeatArrayNodeUserPtr.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"

CLQWidgetArray::CLQWidgetArray(uint32_t initialCount) : CLQWidgetRect(initialCount) {}

CLQWidgetArray::CLQWidgetArray(CLQWidgetArray& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount)
{
    if (source.m_setting)
        m_setting.reset(source.m_setting->Clone());
    for (int32_t index = 0; index < source.m_seats.GetCount(); ++index) {
        // A seat that cannot be cloned is skipped and the next clone goes to the current end, so
        // the places have no gaps: if the second of three fails, the third's clone stands at 1.
        auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(source.m_seats.GetAt(index)->CloneFor(this));
        if (!clone)
            continue;
        const int32_t position = m_seats.InsertAt(m_seats.GetCount(), clone.Get());
        if (position < 0) {
            clone->DetachChild();
            clone->ClearChild();
            continue;
        }
        (void)clone.Leak(); // the array's reference
    }
}

CLQWidgetArray::~CLQWidgetArray()
{
    // No arrangement request here: a request that names a widget being destroyed could be
    // kept by the window root after the widget is gone.
    DropAllSeats();
}

void CLQWidgetArray::DropAllSeats()
{
    // Taken out of the array one by one from the end, so that a seat that calls back while
    // it goes finds the array without it.
    while (m_seats.GetCount() > 0) {
        const int32_t last = m_seats.GetCount() - 1;
        // Adopt takes over the array's reference without adding one, so the seat is released at
        // the end of this pass, after its child is detached and cleared.
        auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(m_seats.GetAt(last));
        (void)m_seats.RemoveAt(last);
        seat->DetachChild();
        seat->ClearChild();
    }
    m_seats.Free();
}

IGPWidgetSeatImpl* CLQWidgetArray::OwnSeat(IGPWidgetSeatImpl* seat)
{
    // The position is the seat's own claim, so the entry found there is compared with the seat
    // itself. A seat of another layout that says 2 is matched against this array's seat 2 and
    // refused.
    return seat != nullptr && m_seats.GetAt(seat->GetPosition()) == seat ? seat : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetArray::AppendEmptySeat()
{
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(NewSeat(false));
    const int32_t position = seat ? m_seats.InsertAt(m_seats.GetCount(), seat.Get()) : -1;
    if (position < 0)
        return nullptr;
    return seat.Leak(); // the array's reference
}

IQXVObjectIterator* CLQWidgetArray::NewChildIterator(uint32_t flag)
{
    return new (std::nothrow) CWidgetSeatArrayIterator(&m_seats, flag != 0, false);
}

IQXVObjectIterator* CLQWidgetArray::NewSeatIterator(uint32_t)
{
    return new (std::nothrow) CWidgetSeatArrayIterator(&m_seats, true, true);
}

void CLQWidgetArray::RemoveAllChildren(bool)
{
    // Emptying the seats may drop the last other reference to this layout; the protector keeps it
    // alive for the arrangement request.
    RefPtr<IGPWidgetImpl> protector(this);
    DropAllSeats();
    (void)RequestArrange();
}

CSeatsArrangeSetting* CLQWidgetArray::GetArrangeSetting(IGPWidgetSeatImpl*)
{
    // This form does not create the setting: it answers null until the other form has been called
    // with create set, or a clone has brought one along.
    return m_setting.get();
}

CSeatsArrangeSetting* CLQWidgetArray::GetArrangeSetting(bool create)
{
    if (!m_setting && create)
        m_setting.reset(new (std::nothrow) CSeatsArrangeSetting());
    return m_setting.get();
}

IGPWidgetSeatImpl* CLQWidgetArray::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatArrayNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatArrayNode(this, 1);
}

int32_t CLQWidgetArray::InsertAt(int32_t position, IGPWidgetImpl* widget, bool userPointer,
                                 IGPWidgetSeatImpl** made)
{
    if (widget == nullptr)
        return -1;
    RefPtr<IGPWidgetImpl> keep(widget);
    RefPtr<IGPWidgetImpl> protector(this);
    if (!LeaveFormerPlace(widget))
        return -1;
    // Leaving a place in this array moved the seats behind it one place to the front.
    position = position > m_seats.GetCount() ? m_seats.GetCount() : position;
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(NewSeat(userPointer));
    if (!seat || m_seats.InsertAt(position, seat.Get()) < 0)
        return -1;
    // The seat stands in the array at its position before the widget is seated, so OwnSeat accepts
    // it in any call that seating leads to.
    IGPWidgetSeatImpl* stored = seat.Leak(); // the array's reference
    stored->SetWidget(widget);
    (void)RequestArrange();
    if (made != nullptr)
        *made = stored;
    return position;
}

int32_t CLQWidgetArray::InsertChildAt(int32_t position, IGPWidgetImpl* widget, bool userPointer)
{
    const int32_t count = m_seats.GetCount();
    // Clamped against the count before the widget leaves; InsertAt clamps again afterwards. With 4
    // seats, position 9 becomes 4, and if the widget sat in one of them, 3 are left and it goes to
    // 3.
    return InsertAt(position < 0 ? 0 : (position < count ? position : count), widget, userPointer, nullptr);
}

IGPWidgetSeatImpl* CLQWidgetArray::InsertChild(IGPWidgetImpl* widget, bool userPointer)
{
    IGPWidgetSeatImpl* made = nullptr;
    (void)InsertAt(m_seats.GetCount(), widget, userPointer, &made);
    return made;
}

IGPWidgetSeatImpl* CLQWidgetArray::InsertChildFront(IGPWidgetImpl* widget, bool userPointer)
{
    IGPWidgetSeatImpl* made = nullptr;
    (void)InsertAt(0, widget, userPointer, &made);
    return made;
}

IGPWidgetSeatImpl* CLQWidgetArray::InsertAfterSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                                   bool userPointer)
{
    if (seat != nullptr && OwnSeat(seat) == nullptr)
        return nullptr;
    // After its own seat the widget already stands.
    if (seat != nullptr && widget != nullptr && widget->GetSeat(false) == seat)
        return seat;
    // Leaving its former place may move the seat: its position is read afterwards.
    RefPtr<IGPWidgetSeatImpl> anchor(seat);
    RefPtr<IGPWidgetImpl> keep(widget);
    if (!LeaveFormerPlace(widget))
        return nullptr;
    // Putting A after C in A B C D: once A has left, C stands at 1, so the new seat goes to 2 and
    // the order is B C A D.
    IGPWidgetSeatImpl* made = nullptr;
    (void)InsertAt(anchor ? anchor->GetPosition() + 1 : 0, widget, userPointer, &made);
    return made;
}

void CLQWidgetArray::SetSeatWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget)
{
    if (widget == nullptr || OwnSeat(seat) == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> keep(widget);
    // A widget already in this seat must not leave it; it is set again in place.
    if (widget->GetSeat(false) != seat && !LeaveFormerPlace(widget))
        return;
    seat->SetWidget(widget);
}

void CLQWidgetArray::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    if (OwnSeat(seat) == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    // Read before the child is detached and cleared, since RemoveAt needs the index. The protector
    // is declared before held and so outlives it: the layout still stands when the seat is
    // released.
    const int32_t position = seat->GetPosition();
    // The array's reference, released last.
    auto held = RefPtr<IGPWidgetSeatImpl>::Adopt(seat);
    seat->DetachChild();
    seat->ClearChild();
    (void)m_seats.RemoveAt(position);
    (void)RequestArrange();
}

IGPWidgetSeatImpl* CLQWidgetArray::GetPrevSeat(IGPWidgetSeatImpl* seat)
{
    // For the first seat this asks for position -1, which GetAt answers with null.
    return OwnSeat(seat) != nullptr ? m_seats.GetAt(seat->GetPosition() - 1) : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetArray::GetNextSeat(IGPWidgetSeatImpl* seat)
{
    return OwnSeat(seat) != nullptr ? m_seats.GetAt(seat->GetPosition() + 1) : nullptr;
}

IGPWidgetImpl* CLQWidgetArray::GetWidgetAt(int32_t position)
{
    IGPWidgetSeatImpl* seat = m_seats.GetAt(position);
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetArray::GetNextSeatWrapped(int32_t position)
{
    // Widened to 64 bits so that the largest position plus one does not overflow. With 3 seats,
    // position 2 gives 3 and wraps to 0.
    const int64_t next = static_cast<int64_t>(position) + 1;
    return m_seats.GetAt(next >= m_seats.GetCount() ? 0 : static_cast<int32_t>(next));
}

IGPWidgetSeatImpl* CLQWidgetArray::GetPrevSeatWrapped(int32_t position)
{
    const int64_t previous = static_cast<int64_t>(position) - 1;
    // With 3 seats, position 0 gives -1 and wraps to 2. In an empty array the last index is itself
    // -1, so the answer is null.
    return m_seats.GetAt(previous < 0 ? m_seats.GetCount() - 1 : static_cast<int32_t>(previous));
}

void CLQWidgetArray::RemoveAt(int32_t position)
{
    // A position out of range gives a null seat, which RemoveSeat refuses.
    RemoveSeat(m_seats.GetAt(position));
}

void CLQWidgetArray::SetWidgetAt(int32_t position, IGPWidgetImpl* widget)
{
    SetSeatWidget(m_seats.GetAt(position), widget);
}
