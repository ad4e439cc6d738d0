#include "gui/layouts/elements/CLQSection.h"

#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [section items]
// The items are the seats of the parent from the one after the section's own seat up to the
// last item, which carries the item mark (the seat's chain flag). The last item is kept
// without a reference, so it must never outlive its place in the parent:
//   - the section removes it (RemoveItem): the seat before it becomes the last item first;
//   - the parent removes it by another path: a list or array seat whose marked seat is
//     cleared offers the seat to the widgets before it (OnMarkedSeatCleared), and the
//     section whose last item it is steps back the same way;
//   - the section's own seat leaves the parent: the section forgets its items.
// Neighbours are the parent's (IGPWidgetImpl::GetPrevSeat and GetNextSeat), which every
// parent that takes items answers, lists and arrays alike; a seat the parent no longer
// holds has none. A continuation seat (the rest of a split item) is passed over: it goes
// with its item without offering its removal, so it can never be the last item. Stepping
// back onto the section's own seat, or onto nothing, leaves the section without items.

CLQSection::CLQSection(uint32_t initialCount) : IGPWidgetImpl(initialCount) {}

IGPWidgetImpl* CLQSection::ParentWidget()
{
    return dynamic_cast<IGPWidgetImpl*>(GetParent());
}

IGPWidgetSeatImpl* CLQSection::Neighbour(IGPWidgetImpl* parent, IGPWidgetSeatImpl* seat, bool forward)
{
    do
        seat = forward ? parent->GetNextSeat(seat) : parent->GetPrevSeat(seat);
    while (seat != nullptr && seat->IsBreakPoint());
    return seat;
}

void CLQSection::ForgetLastItem()
{
    if (m_lastItem != nullptr)
        m_lastItem->SetChainFlag(false);
    m_lastItem = nullptr;
}

void CLQSection::StepBack()
{
    if (m_lastItem == nullptr)
        return;
    IGPWidgetImpl* parent = ParentWidget();
    IGPWidgetSeatImpl* previous = parent != nullptr ? Neighbour(parent, m_lastItem, false) : nullptr;
    ForgetLastItem();
    if (previous == nullptr || previous == GetSeat(false))
        return;
    m_lastItem = previous;
    m_lastItem->SetChainFlag(true);
}

IGPWidgetSeatImpl* CLQSection::AddItem(IGPWidgetImpl* widget, bool userPointer)
{
    IGPWidgetImpl* parent = ParentWidget();
    if (parent == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidgetSeatImpl* anchor = m_lastItem != nullptr ? m_lastItem : GetSeat(false);
    ForgetLastItem();
    IGPWidgetSeatImpl* seat = parent->InsertAfterSeat(anchor, widget, userPointer);
    if (seat == nullptr || seat == GetSeat(false))
        return nullptr;
    m_lastItem = seat;
    m_lastItem->SetChainFlag(true);
    return seat;
}

IGPWidgetSeatImpl* CLQSection::InsertItem(IGPWidgetSeatImpl* after, IGPWidgetImpl* widget, bool userPointer)
{
    IGPWidgetImpl* parent = ParentWidget();
    if (parent == nullptr)
        return nullptr;
    if (after != nullptr && after != m_lastItem)
        return parent->InsertAfterSeat(after, widget, userPointer);
    return AddItem(widget, userPointer);
}

void CLQSection::RemoveItem(IGPWidgetSeatImpl* seat)
{
    IGPWidgetImpl* parent = ParentWidget();
    if (parent == nullptr || seat == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (seat == m_lastItem && seat != GetSeat(false))
        StepBack();
    parent->RemoveSeat(seat);
}

// Each seat's successor is taken before the seat goes; the section's own seat goes first,
// which makes the section forget its items, so the later removals step nothing back.
void CLQSection::RemoveWithItems()
{
    IGPWidgetImpl* parent = ParentWidget();
    IGPWidgetSeatImpl* own = GetSeat(false);
    if (parent == nullptr || own == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> parentProtector(parent);
    if (m_lastItem == nullptr) {
        parent->RemoveSeat(own);
        return;
    }
    IGPWidgetSeatImpl* stop = Neighbour(parent, m_lastItem, true);
    for (IGPWidgetSeatImpl* seat = own; seat != nullptr && seat != stop;) {
        IGPWidgetSeatImpl* next = Neighbour(parent, seat, true);
        parent->RemoveSeat(seat);
        seat = next;
    }
}

void CLQSection::OnSeatCleared(IGPWidgetSeatImpl*)
{
    ForgetLastItem();
}

bool CLQSection::OnMarkedSeatCleared(IGPWidgetSeatImpl* ownSeat, IGPWidgetSeatImpl* cleared)
{
    if (ownSeat == nullptr || cleared == nullptr || cleared != m_lastItem)
        return false;
    StepBack();
    return true;
}
