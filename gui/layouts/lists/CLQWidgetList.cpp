/*
 * Keeps a layout's children as seats linked in a ring around a sentinel, which stands before the
 * first seat and after the last. The ring can also hold ellipsis seats that are not children, so
 * OwnNode checks the seats that callers name, and steps between children use ChildFrom, which
 * passes over them. Inserting a widget has two stages: LeaveFormerPlace takes it out of where it
 * was, then InsertBefore links a new seat at a spot read only after that. Changes to the children
 * end with an arrangement request, but linking a bare seat with InsertSeatAfter does not ask for
 * one.
 */
#include "gui/layouts/lists/CLQWidgetList.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/lists/CWidgetSeatListNodeUserPtr.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

namespace {

// The iterator the list hands out, set to answer seats or widgets; null when memory runs
// out.
CLQWidgetListIterator* NewListWalk(CWidgetSeatList& seats, bool forward, bool answerSeats)
{
    CLQWidgetListIterator* iterator = seats.NewIterator(forward);
    if (iterator != nullptr)
        iterator->SetSeats(answerSeats);
    return iterator;
}

} // namespace

// The seat list is made together with the layout, so the methods below use m_seats without testing
// it for null.
CLQWidgetList::CLQWidgetList(uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_seats(std::make_unique<CWidgetSeatList>())
{
}

CLQWidgetList::CLQWidgetList(CLQWidgetList& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), m_seats(std::make_unique<CWidgetSeatList>(*source.m_seats, this))
{
    // A box shows its ellipsis seats by linking them into the ring; they are the box's own,
    // not children, and the copy makes its own.
    CWidgetSeatListNode* sentinel = m_seats->GetSentinel();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel;) {
        // Read before the node is touched, because resetting an ellipsis seat may take it out of
        // the ring.
        CWidgetSeatListNode* next = node->Next();
        if (node->IsEllipsisSeat()) {
            node->DetachChild();
            node->ClearChild();
            node->ResetEllipsis();
        }
        node = next;
    }
}

CLQWidgetList::~CLQWidgetList()
{
    // While the list part still stands: emptying a seat may call back into the layout.
    m_seats->RemoveAll(false);
}

CWidgetSeatListNode* CLQWidgetList::OwnNode(IGPWidgetSeatImpl* seat)
{
    // The cast answers null for a null seat and for other kinds of seat. An ellipsis seat is
    // refused even when it is linked in this ring, so callers cannot remove, swap or move one as
    // if it were a child.
    auto* node = dynamic_cast<CWidgetSeatListNode*>(seat);
    if (node == nullptr || node->IsEllipsisSeat() || !m_seats->Contains(node))
        return nullptr;
    return node;
}

CWidgetSeatListNode* CLQWidgetList::ChildFrom(CWidgetSeatListNode* node, bool forward)
{
    // The starting node counts too. In a ring of sentinel, A, ellipsis, B, a start at the ellipsis
    // gives B forward and A backward; a step past B meets the sentinel and answers null.
    while (node != nullptr && !node->IsSentinel() && node->IsEllipsisSeat())
        node = forward ? node->Next() : node->Prev();
    return node != nullptr && !node->IsSentinel() ? node : nullptr;
}

CWidgetSeatListNode* CLQWidgetList::FirstChildNode()
{
    return ChildFrom(m_seats->GetSentinel()->Next(), true);
}

CWidgetSeatListNode* CLQWidgetList::NextChildNode(CWidgetSeatListNode* node)
{
    return node != nullptr ? ChildFrom(node->Next(), true) : nullptr;
}

int32_t CLQWidgetList::GetSeatCount()
{
    return m_seats->GetCount();
}

IQXVObjectIterator* CLQWidgetList::NewChildIterator(uint32_t flag)
{
    return NewListWalk(*m_seats, flag != 0, false);
}

IQXVObjectIterator* CLQWidgetList::NewSeatIterator(uint32_t)
{
    return NewListWalk(*m_seats, true, true);
}

void CLQWidgetList::RemoveAllChildren(bool)
{
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetSeatListNode* sentinel = m_seats->GetSentinel();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel;) {
        CWidgetSeatListNode* next = node->Next();
        // Ellipsis seats belong to the box and not to the children, so they are reset before
        // RemoveAll empties the list.
        if (node->IsEllipsisSeat())
            node->ResetEllipsis();
        node = next;
    }
    m_seats->RemoveAll(true);
    (void)RequestArrange();
}

CSeatsArrangeSetting* CLQWidgetList::GetArrangeSetting(IGPWidgetSeatImpl*)
{
    return m_seats->GetArrangeSetting(false);
}

CSeatsArrangeSetting* CLQWidgetList::GetArrangeSetting(bool create)
{
    return m_seats->GetArrangeSetting(create);
}

void CLQWidgetList::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    m_seats->NotifyAll(code, a, b);
}

void CLQWidgetList::PassStateToChildren(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    m_seats->NotifyAllQuiet(oldValue, newValue, counter);
}

bool CLQWidgetList::IsSeatListEmpty()
{
    return m_seats->GetCount() == 0;
}

IGPWidgetSeatImpl* CLQWidgetList::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatListNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatListNode(this, 1);
}

// The shared last step of the widget insertions. The caller must already have made the widget
// leave its former place, and must read the node to insert before only after that. Null means the
// end; the sentinel arrives here when the new seat is to follow the last one.
IGPWidgetSeatImpl* CLQWidgetList::InsertBefore(CWidgetSeatListNode* before, IGPWidgetImpl* widget,
                                               bool userPointer)
{
    if (widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(NewSeat(userPointer));
    auto* node = dynamic_cast<CWidgetSeatListNode*>(seat.Get());
    // When linking fails, the smart pointer still holds the seat's reference and releases it on
    // return.
    if (node == nullptr || !m_seats->Insert(node, before, widget))
        return nullptr;
    // The list took the reference the seat was made with.
    (void)seat.Leak();
    (void)RequestArrange();
    return node;
}

// Each insertion holds the widget while it leaves its former place (see LeaveFormerPlace)
// and finds where to insert only afterwards: leaving may remove a seat of this list.
IGPWidgetSeatImpl* CLQWidgetList::InsertChild(IGPWidgetImpl* widget, bool userPointer)
{
    RefPtr<IGPWidgetImpl> keep(widget);
    return LeaveFormerPlace(widget) ? InsertBefore(nullptr, widget, userPointer) : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetList::InsertChildFront(IGPWidgetImpl* widget, bool userPointer)
{
    RefPtr<IGPWidgetImpl> keep(widget);
    // Moving A to the front of A B: once A has left, the sentinel's next node is B, the right one
    // to insert before. Read earlier, it would have been the seat A was about to leave.
    return LeaveFormerPlace(widget) ? InsertBefore(m_seats->GetSentinel()->Next(), widget, userPointer)
                                    : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetList::InsertAfterSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                                  bool userPointer)
{
    if (seat == nullptr)
        return InsertChildFront(widget, userPointer);
    CWidgetSeatListNode* node = OwnNode(seat);
    if (node == nullptr || widget == nullptr)
        return nullptr;
    // After its own seat the widget already stands.
    if (widget->GetSeat(false) == seat)
        return seat;
    RefPtr<IGPWidgetImpl> keep(widget);
    // The next node is read after the leaving for the same reason: moving B after A in A B C must
    // insert before C, not before B's former seat.
    return LeaveFormerPlace(widget) ? InsertBefore(node->Next(), widget, userPointer) : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetList::AppendChildAfterLast(IGPWidgetImpl* widget, bool userPointer)
{
    // The new seat goes directly behind the last child, so in front of an ellipsis seat that
    // follows it. In an empty list the last seat is null and the widget goes to the front; a
    // widget that is already last keeps its seat.
    return InsertAfterSeat(GetLastSeat(), widget, userPointer);
}

IGPWidgetSeatImpl* CLQWidgetList::InsertChildAt(int32_t position, IGPWidgetImpl* widget, bool userPointer)
{
    RefPtr<IGPWidgetImpl> keep(widget);
    if (!LeaveFormerPlace(widget))
        return nullptr;
    if (position <= 0)
        return InsertChildFront(widget, userPointer);
    // The position counts the seats left after the widget has gone. Moving A to 2 in A B C D
    // leaves B C D, the seat at 1 is C, and the result is B C A D. A position past the end finds
    // no seat and appends.
    IGPWidgetSeatImpl* before = GetSeatAt(position - 1);
    return before != nullptr ? InsertAfterSeat(before, widget, userPointer)
                             : InsertChild(widget, userPointer);
}

void CLQWidgetList::InsertSeatAfter(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* newcomer)
{
    auto* node = dynamic_cast<CWidgetSeatListNode*>(newcomer);
    // The newcomer must be a seat made for this layout and not linked yet. A refusal is silent, so
    // a caller learns the outcome from IsLinked, as AppendEmptySeat does. On success the list
    // holds the reference the caller had, which the caller must then give up.
    if (node == nullptr || node->IsLinked() || node->GetOwner() != this)
        return;
    // A null seat stands for the sentinel, and the place after the sentinel is the front.
    CWidgetSeatListNode* after = seat != nullptr ? OwnNode(seat) : m_seats->GetSentinel();
    if (after == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    (void)m_seats->Insert(node, after->Next(), nullptr);
}

void CLQWidgetList::SetSeatWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    if (node == nullptr || widget == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> keep(widget);
    // Only a widget that sits elsewhere has to leave; one already in this seat is set again in
    // place.
    if (widget->GetSeat(false) != node && !LeaveFormerPlace(widget))
        return;
    node->MarkDirty(true);
    node->SetWidget(widget);
    (void)RequestArrange();
}

void CLQWidgetList::SwapSeats(IGPWidgetSeatImpl* a, IGPWidgetSeatImpl* b)
{
    CWidgetSeatListNode* first = OwnNode(a);
    CWidgetSeatListNode* second = OwnNode(b);
    if (first == nullptr || second == nullptr || first == second)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    first->MarkDirty(true);
    second->MarkDirty(true);
    m_seats->Swap(first, second);
    (void)RequestArrange();
}

void CLQWidgetList::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    if (node == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    // Arrangement is asked only when the list reports that the seat was really removed.
    if (m_seats->Remove(node))
        (void)RequestArrange();
}

IGPWidgetSeatImpl* CLQWidgetList::GetPrevSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    return node != nullptr ? ChildFrom(node->Prev(), false) : nullptr;
}

IGPWidgetSeatImpl* CLQWidgetList::GetNextSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    return NextChildNode(node);
}

IGPWidgetSeatImpl* CLQWidgetList::GetFirstSeat()
{
    return FirstChildNode();
}

IGPWidgetSeatImpl* CLQWidgetList::GetLastSeat()
{
    return ChildFrom(m_seats->GetSentinel()->Prev(), false);
}

IGPWidgetSeatImpl* CLQWidgetList::GetSeatAt(int32_t position)
{
    if (position < 0 || position >= m_seats->GetCount())
        return nullptr;
    // There is no index to use, so the walk starts at the first child and takes one step per
    // position; a loop over all positions with this call costs quadratic time. Ellipsis seats are
    // not counted: in A, ellipsis, B, position 1 is B.
    CWidgetSeatListNode* node = FirstChildNode();
    for (int32_t index = 0; node != nullptr && index < position; ++index)
        node = NextChildNode(node);
    return node;
}

IGPWidgetImpl* CLQWidgetList::GetSeatWidget(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetImpl* CLQWidgetList::GetWidgetAt(int32_t position)
{
    return GetSeatWidget(GetSeatAt(position));
}

IGPWidgetImpl* CLQWidgetList::GetFirstWidget()
{
    return GetSeatWidget(GetFirstSeat());
}

IGPWidgetImpl* CLQWidgetList::GetLastWidget()
{
    return GetSeatWidget(GetLastSeat());
}

IGPWidgetImpl* CLQWidgetList::GetLastContentWidget()
{
    IGPWidgetImpl* widget = GetLastWidget();
    // Goes down through nested wrappers to the innermost widget. If the last child is a dragger
    // around a table, the table is answered; a widget without an inner one, or one that names
    // itself as its inner widget, ends the walk.
    for (IGPWidgetImpl* inner = widget != nullptr ? widget->GetInnerWidget() : nullptr;
         inner != nullptr && inner != widget; inner = widget->GetInnerWidget())
        widget = inner;
    return widget;
}

void CLQWidgetList::MoveSeatBefore(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* target)
{
    CWidgetSeatListNode* node = OwnNode(seat);
    // A null target is refused and does not mean the end, so this call cannot move a seat behind
    // the last one.
    CWidgetSeatListNode* before = OwnNode(target);
    if (node == nullptr || before == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_seats->MoveBefore(node, before))
        (void)RequestArrange();
}

void CLQWidgetList::SetFirstWidget(IGPWidgetImpl* widget)
{
    // An empty list has no first seat, and SetSeatWidget ignores a null one: the call replaces a
    // child but does not add a seat.
    SetSeatWidget(GetFirstSeat(), widget);
}

void CLQWidgetList::SetLastWidget(IGPWidgetImpl* widget)
{
    SetSeatWidget(GetLastSeat(), widget);
}

IGPWidgetSeatImpl* CLQWidgetList::SeatOf(IGPWidgetImpl* widget)
{
    // The widget may lie deeper than a direct child: GetChildOnPath finds the child of this layout
    // that leads to it, and that child's seat is answered. OwnNode turns the answer into null when
    // the child sits in an ellipsis seat.
    IGPWidget2* child = nullptr;
    if (widget == nullptr || !GetChildOnPath(this, widget, &child) || child == nullptr)
        return nullptr;
    return OwnNode(static_cast<IGPWidgetImpl*>(child)->GetSeat(false));
}

IGPWidgetSeatImpl* CLQWidgetList::AppendEmptySeat()
{
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(NewSeat(false));
    if (!seat)
        return nullptr;
    InsertSeatAfter(GetLastSeat(), seat.Get());
    // The cast is unchecked, so an override of NewSeat must also make a kind of
    // CWidgetSeatListNode. If the seat was not linked, the smart pointer still owns it and
    // releases it on return.
    auto* node = static_cast<CWidgetSeatListNode*>(seat.Get());
    return node->IsLinked() ? seat.Leak() : nullptr; // linked: the list holds the reference
}
