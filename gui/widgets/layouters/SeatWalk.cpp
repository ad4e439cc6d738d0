#include "gui/widgets/layouters/SeatWalk.h"

#include <algorithm>

#include "QXV/IQXVObjectIterator.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [flow settings]
// The flow engine's rarer per-seat settings sit in the axis record across the row, read
// through the advance part: the percent-set mark says the seat belongs to a gridding group,
// its 5-bit value is the group and its 16-bit value the seat's place between the group's
// smallest and largest size (per ten thousand); the free word is the fill weight; the first
// bounded flag asks for shrinking by remeasure and the second for a fresh percentage in
// each shrink round. A group's value is not the row axis' own mode value, because a "size"
// seat adds that value to its measured size.

SeatWalk::SeatWalk(IQXVObjectIterator* iterator, const ArrangeContext* context)
    : m_iterator(iterator), m_begin(ChildRangeBegin(context)), m_end(ChildRangeEnd(context))
{
}

IGPWidgetSeatImpl* SeatWalk::First()
{
    if (m_iterator == nullptr)
        return nullptr;
    m_iterator->First(0);
    IGPWidgetSeatImpl* seat = Current();
    while (m_begin != nullptr && seat != nullptr && seat != m_begin)
        seat = Next();
    return seat;
}

IGPWidgetSeatImpl* SeatWalk::Next()
{
    // Standing on a seat the last step found, the iterator is known not to be at its end.
    if (m_iterator == nullptr || (!m_onSeat && m_iterator->IsEnd(0)))
        return nullptr;
    m_iterator->Next();
    return Current();
}

IGPWidgetSeatImpl* SeatWalk::Current()
{
    m_onSeat = false;
    while (!m_iterator->IsEnd(0)) {
        auto* object = static_cast<IQXVObject*>(m_iterator->GetCurrent());
        if (object != nullptr && object->IsTypeOf(kSeatKind)) {
            auto* seat = static_cast<IGPWidgetSeatImpl*>(object);
            m_onSeat = seat != m_end;
            return m_onSeat ? seat : nullptr;
        }
        m_iterator->Next();
    }
    return nullptr;
}

std::vector<IGPWidgetSeatImpl*> CollectSeats(IQXVObjectIterator* iterator, const ArrangeContext* context)
{
    std::vector<IGPWidgetSeatImpl*> seats;
    SeatWalk walk(iterator, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next())
        seats.push_back(seat);
    return seats;
}

IGPSeatRecorder* RecorderOf(ArrangeContext* context, uint8_t direction)
{
    if (context == nullptr)
        return nullptr;
    return direction == 0 ? context->recorders.horizontal : context->recorders.vertical;
}

IGPWidgetSeatImpl* ChildRangeBegin(const ArrangeContext* context)
{
    return context != nullptr ? context->rangeFirst : nullptr;
}

IGPWidgetSeatImpl* ChildRangeEnd(const ArrangeContext* context)
{
    return context != nullptr ? context->rangeEnd : nullptr;
}

bool GetGriddingGroup(IGPWidgetSeatImpl* seat, uint8_t direction, uint8_t* group, int32_t* value)
{
    const bool across = direction != 0;
    if (!seat->GetPercentSet(across))
        return false;
    uint16_t place = 0;
    seat->GetPercent(across, group, &place);
    *value = place;
    return true;
}

uint16_t GetFillWeight(IGPWidgetSeatImpl* seat, uint8_t direction)
{
    return seat->GetWord(direction != 0);
}

bool ShrinksByRemeasure(IGPWidgetSeatImpl* seat, uint8_t direction)
{
    return seat->GetBounded(direction != 0, nullptr);
}

bool WantsFreshPercentage(IGPWidgetSeatImpl* seat, uint8_t direction)
{
    bool fresh = false;
    seat->GetBounded(direction != 0, &fresh);
    return fresh;
}

int32_t SizeInGroup(int32_t minimum, int32_t maximum, int32_t value)
{
    if (minimum > maximum)
        return 0;
    const double range = static_cast<double>(maximum) - minimum;
    return ClampToCoord(minimum + static_cast<double>(value) * range / 10000.0);
}

void IteratorDestroyer::operator()(IQXVObjectIterator* iterator) const
{
    iterator->Destroy();
}

OwnedIterator NewSeats(IGPWidgetImpl* widget, uint32_t flag)
{
    return OwnedIterator(widget != nullptr ? widget->NewSeatIterator(flag) : nullptr);
}

uint8_t RowDirection(IGPWidgetImpl* widget)
{
    return widget != nullptr && widget->GetDirection() == 1 ? 1 : 0;
}

int32_t ConsultedLength(IGPWidgetSeatImpl* seat, uint8_t direction, ArrangeContext* context)
{
    return seat->GetConsultSize(context, direction);
}

IGPWidgetSeatBase* ConsultedSeatOf(IGPWidgetSeatBase* seat, uint8_t direction)
{
    return seat->GetArrangeType(direction) == kModeConsult ? seat->GetConsultedSeat(direction) : nullptr;
}

// A seat is taken once none of those still waiting is the one it consults; in a ring none
// is free, and the first waiting one goes.
void OrderFollowers(std::vector<IGPWidgetSeatImpl*>& seats, uint8_t direction)
{
    std::vector<IGPWidgetSeatImpl*> waiting = std::move(seats);
    seats.clear();
    while (!waiting.empty()) {
        auto waits = [&](IGPWidgetSeatImpl* seat) {
            IGPWidgetSeatBase* consulted = ConsultedSeatOf(seat, direction);
            return consulted != seat && std::find(waiting.begin(), waiting.end(), consulted) != waiting.end();
        };
        auto free = std::find_if_not(waiting.begin(), waiting.end(), waits);
        if (free == waiting.end())
            free = waiting.begin();
        seats.push_back(*free);
        waiting.erase(free);
    }
}
