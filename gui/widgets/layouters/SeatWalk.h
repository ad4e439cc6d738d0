#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// The walk of the row routines over the seats of an iterator, within the range the context
// restricts the pass to, and the per-seat settings the routines read. Everything borrowed.

// Walks from the range's first seat (the iterator's first without one) to before its end
// seat (the iterator's end without one); entries that are not seats are passed over.
class SeatWalk
{
public:
    SeatWalk(IQXVObjectIterator* iterator, const ArrangeContext* context);

    // Null at the end, and for a null iterator.
    IGPWidgetSeatImpl* First();
    IGPWidgetSeatImpl* Next();

private:
    IGPWidgetSeatImpl* Current();

    IQXVObjectIterator* m_iterator;
    IGPWidgetSeatImpl* m_begin;
    IGPWidgetSeatImpl* m_end;
    bool m_onSeat = false; // the iterator stands on the seat Current answered
};

// The seats of the walk in order.
std::vector<IGPWidgetSeatImpl*> CollectSeats(IQXVObjectIterator* iterator, const ArrangeContext* context);

// The context's recorder of the direction; null without a context.
IGPSeatRecorder* RecorderOf(ArrangeContext* context, uint8_t direction);

// Settings of the flow read from the seat's advance part, on the axis across the direction
// (see note [flow settings] in SeatWalk.cpp).
// The gridding group 0-31 and the seat's value within it; false for a seat in no group.
bool GetGriddingGroup(IGPWidgetSeatImpl* seat, uint8_t direction, uint8_t* group, int32_t* value);
uint16_t GetFillWeight(IGPWidgetSeatImpl* seat, uint8_t direction);
bool ShrinksByRemeasure(IGPWidgetSeatImpl* seat, uint8_t direction);
// Whether each shrink round computes the seat's percentage afresh.
bool WantsFreshPercentage(IGPWidgetSeatImpl* seat, uint8_t direction);

// The size of a seat within a group whose sizes run from minimum to maximum: minimum +
// value x (maximum - minimum) / 10000, truncated and saturated; 0 for a group that saw no
// size (minimum above maximum).
int32_t SizeInGroup(int32_t minimum, int32_t maximum, int32_t value);

// An iterator that is destroyed with its holder.
struct IteratorDestroyer
{
    void operator()(IQXVObjectIterator* iterator) const;
};
using OwnedIterator = std::unique_ptr<IQXVObjectIterator, IteratorDestroyer>;
// The widget's new seat iterator of the flag; empty for a null widget or when it gives none.
OwnedIterator NewSeats(IGPWidgetImpl* widget, uint32_t flag);
// The direction of a widget's row: 1 for a vertical widget, else 0.
uint8_t RowDirection(IGPWidgetImpl* widget);
// The length of type 15 ("consult"): the consulted seat's length compared as the seat
// says; 0 without arrange settings or while the seat shares its mode.
int32_t ConsultedLength(IGPWidgetSeatImpl* seat, uint8_t direction, ArrangeContext* context);
// The seat a seat of type 15 consults on the direction; null for any other seat.
IGPWidgetSeatBase* ConsultedSeatOf(IGPWidgetSeatBase* seat, uint8_t direction);
// Puts the seats in an order where each comes after every seat of the list it consults,
// directly or through others, keeping their order otherwise; seats that consult each other
// in a ring keep theirs.
void OrderFollowers(std::vector<IGPWidgetSeatImpl*>& seats, uint8_t direction);
