#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/core/CLQWidgetRect.h"

class CWidgetSeatList;
class CWidgetSeatListNode;
class CSeatsArrangeSetting;

// The base of the layouts that keep a varying number of children in a ring of list seats
// (the box and the layouts built on it, the sub-tree and the layer layouts). It owns its
// seat list, which holds one reference to each seat; a seat holds its child. Seats are made
// only by NewSeat. Every change of the set of children (insert, remove, remove all,
// replace, swap, move) ends with an arrangement request.
//
// Seats named to the operations must be this list's own: a null seat, or one of another
// layout, is refused (nothing changes), so that a foreign ring is never unlinked. The
// position and neighbour operations pass over the ellipsis seats a box links into the ring
// while it shows them: those are not children. Walks by position are linear. Counted as
// every widget; user-interface thread only.
class CLQWidgetList : public CLQWidgetRect
{
public:
    explicit CLQWidgetList(uint32_t initialCount);

    // IGPWidget2
    int32_t GetSeatCount() override;
    // Over the child widgets; flag 0 walks backward, any other value forward.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // Every seat is detached, emptied and released; the list stays usable.
    void RemoveAllChildren(bool keep) override;
    // The seats' shared arrange setting, null until made.
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl* seat) override;

    // IGPWidgetImpl
    // Handed to every seat, which hands it to its widget.
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    bool IsSeatListEmpty() override;
    // Over the seats in list order, whatever the flag.
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    bool IsContainer() override { return true; }
    // The insertions answer the new seat holding the widget, null (nothing done) for a null
    // widget, one that cannot leave its former place (see LeaveFormerPlace), or when memory
    // runs out. InsertAfterSeat puts it first for a null seat, refuses a seat of another
    // layout and answers the widget's own seat when given it.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool userPointer) override;
    IGPWidgetSeatImpl* InsertChildFront(IGPWidgetImpl* widget, bool userPointer) override;
    IGPWidgetSeatImpl* InsertAfterSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                       bool userPointer) override;
    // Links a new list seat of this layout, emptied of any widget, after the seat (first
    // for null); the list takes over the caller's reference when it links it (IsLinked
    // tells). Refused for a seat already linked, of another class or owner.
    void InsertSeatAfter(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* newcomer) override;
    // The seat's passes run again, and it takes the widget, which leaves its former place
    // (null widgets, and widgets that cannot leave, are ignored).
    void SetSeatWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget) override;
    // Both seats' passes run again, and they exchange their contents.
    void SwapSeats(IGPWidgetSeatImpl* a, IGPWidgetSeatImpl* b) override;
    // The seat leaves the ring, its child detached (its former parent remembered) and
    // cleared, and the seat is released.
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    // Null at the ends.
    IGPWidgetSeatImpl* GetPrevSeat(IGPWidgetSeatImpl* seat) override;
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat) override;
    void PassStateToChildren(uint32_t oldValue, uint32_t newValue, int32_t* counter) override;
    // A CWidgetSeatListNode, or with userPointer a CWidgetSeatListNodeUserPtr, owned by
    // this list.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // Null when empty.
    IGPWidgetSeatImpl* GetFirstSeat();
    IGPWidgetSeatImpl* GetLastSeat();
    // Walks from the first seat; null out of range.
    IGPWidgetSeatImpl* GetSeatAt(int32_t position);
    IGPWidgetImpl* GetWidgetAt(int32_t position);
    IGPWidgetImpl* GetFirstWidget();
    IGPWidgetImpl* GetLastWidget();
    // The seat's widget; null for a null seat.
    IGPWidgetImpl* GetSeatWidget(IGPWidgetSeatImpl* seat);
    // The widget of the last seat, followed from a behaviour to its inner widget while
    // there is one; null for an empty list.
    IGPWidgetImpl* GetLastContentWidget();
    // The seats' shared arrange setting, made when missing and create is set.
    CSeatsArrangeSetting* GetArrangeSetting(bool create);
    IGPWidgetSeatImpl* AppendChildAfterLast(IGPWidgetImpl* widget, bool userPointer);
    // Inserts at the position: 0 or less first, past the end last; answers the new seat.
    IGPWidgetSeatImpl* InsertChildAt(int32_t position, IGPWidgetImpl* widget, bool userPointer);
    // Moves the seat in front of the target and asks for arrangement; nothing for nulls,
    // seats of another layout, or a seat that already stands right before the target.
    void MoveSeatBefore(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* target);
    void SetFirstWidget(IGPWidgetImpl* widget);
    void SetLastWidget(IGPWidgetImpl* widget);
    // The seat of the child that holds the widget (the widget itself or an ancestor of it);
    // null when the widget is not inside this list.
    IGPWidgetSeatImpl* SeatOf(IGPWidgetImpl* widget);
    // Links a seat without a widget after the last, a place filled later; answers it,
    // borrowed from the list, or null when memory runs out.
    IGPWidgetSeatImpl* AppendEmptySeat();

protected:
    // The clone step: the widget part, then a clone of every seat (each with a clone of its
    // child) in order, the count and the arrange setting.
    CLQWidgetList(CLQWidgetList& source, uint32_t initialCount);
    ~CLQWidgetList() override;

    // The seat as a child node linked into this list (not an ellipsis seat); null otherwise.
    CWidgetSeatListNode* OwnNode(IGPWidgetSeatImpl* seat);
    CWidgetSeatList& SeatList() { return *m_seats; }
    // The node itself, or the nearest child node from it in the direction, passing over
    // ellipsis seats; null at the sentinel.
    static CWidgetSeatListNode* ChildFrom(CWidgetSeatListNode* node, bool forward);
    // The child nodes in order: the first, and the one after a child node; null at the end.
    CWidgetSeatListNode* FirstChildNode();
    static CWidgetSeatListNode* NextChildNode(CWidgetSeatListNode* node);

private:
    // Makes a seat for the widget and links it in front of the node (null: last).
    IGPWidgetSeatImpl* InsertBefore(CWidgetSeatListNode* before, IGPWidgetImpl* widget, bool userPointer);

    std::unique_ptr<CWidgetSeatList> m_seats;
};
