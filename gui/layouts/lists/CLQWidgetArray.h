#pragma once

#include <cstdint>
#include <memory>

#include "gui/layouts/lists/CWidgetSeatArray.h"
#include "gui/widgets/core/CLQWidgetRect.h"

class CSeatsArrangeSetting;

// The base of the layouts that keep their children in an array indexed by position (the
// flip, the image pile, the state bundle). It holds one reference to each seat; a seat
// holds its child, and knows its position, which equals its index at all times (every
// insertion and removal moves the places of the seats behind it; see note [array
// numbering] in CWidgetSeatArray.cpp). Seats are made only by NewSeat.
// Every change of the set of children ends with an arrangement request (seating a widget
// asks for it by itself).
//
// A seat named to the operations must stand at its own position in this array; any other
// seat (null, another layout's, a stale one) is refused. When the array cannot grow, an
// insertion answers -1 (null for the seat-answering forms), releases the seat it made and
// leaves every seat where it was. Counted as every widget; user-interface thread only.
class CLQWidgetArray : public CLQWidgetRect
{
public:
    explicit CLQWidgetArray(uint32_t initialCount);

    // IGPWidget2
    int32_t GetSeatCount() override { return m_seats.GetCount(); }
    // Over the child widgets; flag 0 walks backward, any other value forward.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // Every seat is detached, emptied and released, and the storage freed.
    void RemoveAllChildren(bool keep) override;
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl* seat) override;

    // IGPWidgetImpl
    bool IsSeatListEmpty() override { return m_seats.GetCount() == 0; }
    // Over the seats by index, whatever the flag.
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    bool IsContainer() override { return true; }
    // The new seat, null (nothing done) for a null widget, one that cannot leave its former
    // place (see LeaveFormerPlace), or when memory runs out.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool userPointer) override;
    IGPWidgetSeatImpl* InsertChildFront(IGPWidgetImpl* widget, bool userPointer) override;
    // At the seat's position + 1, at 0 for a null seat; refused for a seat not in the array;
    // the widget's own seat is answered as it stands.
    IGPWidgetSeatImpl* InsertAfterSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                       bool userPointer) override;
    // The seat takes the widget, which leaves its former place (null widgets, and widgets
    // that cannot leave, are ignored).
    void SetSeatWidget(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget) override;
    // The child is detached (its former parent remembered) and cleared, the seats behind
    // are renumbered, arrangement is asked, and the seat released last.
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    // Null at the ends.
    IGPWidgetSeatImpl* GetPrevSeat(IGPWidgetSeatImpl* seat) override;
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat) override;
    // A CWidgetSeatArrayNode, or with userPointer a CWidgetSeatArrayNodeUserPtr, owned by
    // this array.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // Null out of range.
    IGPWidgetSeatImpl* GetSeatAt(int32_t position) { return m_seats.GetAt(position); }
    IGPWidgetImpl* GetWidgetAt(int32_t position);
    // The seat after (before) the position, wrapping to the first (last) seat past the end;
    // null for an empty array.
    IGPWidgetSeatImpl* GetNextSeatWrapped(int32_t position);
    IGPWidgetSeatImpl* GetPrevSeatWrapped(int32_t position);
    // Inserts at the position (negative counts as 0) when it is below the count, else
    // appends; answers the position, or -1 for a null widget or when the array cannot grow.
    int32_t InsertChildAt(int32_t position, IGPWidgetImpl* widget, bool userPointer);
    void RemoveAt(int32_t position);
    // Seats the widget in the seat at the position, when there is one.
    void SetWidgetAt(int32_t position, IGPWidgetImpl* widget);
    // The seats' shared arrange setting, made when missing and create is set.
    CSeatsArrangeSetting* GetArrangeSetting(bool create);
    bool IsEmpty() const { return m_seats.GetCount() == 0; }
    // Appends a seat without a widget, a place filled later; answers it, borrowed from the
    // array, or null when the array cannot grow.
    IGPWidgetSeatImpl* AppendEmptySeat();

protected:
    // The clone step: the widget part, the arrange setting, and a clone of every seat (each
    // with a clone of its child) at its position.
    CLQWidgetArray(CLQWidgetArray& source, uint32_t initialCount);
    ~CLQWidgetArray() override;

    // The seat when it stands at its own position in this array; null otherwise.
    IGPWidgetSeatImpl* OwnSeat(IGPWidgetSeatImpl* seat);

private:
    // Makes a seat, stores it at the position, renumbers, seats the widget and asks for
    // arrangement; -1 and nothing stored when the array cannot grow.
    int32_t InsertAt(int32_t position, IGPWidgetImpl* widget, bool userPointer, IGPWidgetSeatImpl** made);
    // Detaches, empties and releases every seat and frees the storage.
    void DropAllSeats();

    CWidgetSeatArray m_seats;
    std::unique_ptr<CSeatsArrangeSetting> m_setting;
};
