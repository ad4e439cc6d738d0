#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

#include <new>

#include "common/object/IteratorGuard.h"
#include "common/object/RefPtr.h"

// note [cleared marks]
// A widget may keep a later seat of its parent without a reference, marked with the chain
// flag (a section keeps its last item so). When a marked seat is cleared, the widgets of
// the seats before it are offered it, nearest first, until one takes it and lets the seat
// go, as a list seat does along its ring. The seat before this one is found by walking the
// owner's seats: an array that empties itself takes each seat out from the end before
// clearing it, and then every seat still there stands before the cleared one.

void CWidgetSeatArrayNode::ClearChild()
{
    RefPtr<CWidgetSeatArrayNode> protector(this);
    if (IGPWidgetImpl* widget = GetWidget())
        widget->OnSeatLeaving(this);
    if (GetChainFlag())
        OfferClearedMark();
    IGPWidgetSeatImpl::ClearChild();
}

void CWidgetSeatArrayNode::OfferClearedMark()
{
    auto* owner = dynamic_cast<IGPWidgetImpl*>(GetOwner());
    if (owner == nullptr)
        return;
    for (IGPWidgetSeatImpl* seat = SeatBefore(owner); seat != nullptr; seat = owner->GetPrevSeat(seat)) {
        IGPWidgetImpl* keeper = seat->GetWidget();
        if (keeper != nullptr && keeper->OnMarkedSeatCleared(seat, this))
            return;
    }
}

IGPWidgetSeatImpl* CWidgetSeatArrayNode::SeatBefore(IGPWidgetImpl* owner)
{
    IteratorGuard seats(owner->NewSeatIterator(1));
    IGPWidgetSeatImpl* before = nullptr;
    if (!seats)
        return nullptr;
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
        if (seat == this)
            break;
        before = seat;
    }
    return before;
}

void CWidgetSeatArrayNode::SetNumbering(const uint32_t* origin, int32_t index)
{
    // Not through SetPosition: a table seat's override would add its table's origin.
    m_origin = origin;
    m_index = static_cast<uint32_t>(index) + Origin();
}

IGPWidgetSeatImpl* CWidgetSeatArrayNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatArrayNode(*this, owner);
}
