/*
 * Builds rows of numbered seats and turns what the row routines do to them into short texts that
 * tests can compare. FlowRow makes each seat with its leaf and wires its recorders into the
 * context; the recorders pass calls on to the normal one and log seat numbers with selected
 * arguments. Seats note size calls in an optional SeatVisits, which the seats of a row must share
 * for its count to cover the whole walk.
 */
#include "gui/widgets/support/TestFlow.h"

#include <algorithm>

#include "common/object/MakeRef.h"

namespace {

// Booleans are widened too and appear as 1 or 0; an empty list gives an empty text.
std::string Join(std::initializer_list<long long> values)
{
    std::string text;
    for (long long value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

} // namespace

void RefitLeaf::ResetSeatSizes(uintptr_t axis, uintptr_t value, uintptr_t round, uintptr_t reset)
{
    const auto percentage = static_cast<int32_t>(value);
    const int index = axis != 0 ? 1 : 0;
    // Scales from the base, not the current size, so refits don't compound: 200 at 50 percent
    // stays 100 however often it is asked. The product is taken in 64 bits before dividing, and
    // the division drops the fraction, so 33 at 50 percent gives 16.
    m_size[index] = static_cast<int32_t>(static_cast<int64_t>(m_base[index]) * percentage / 100);
    m_refits.push_back("remeasure(" +
                       Join({static_cast<long long>(axis), percentage, static_cast<long long>(round),
                             static_cast<long long>(reset)}) +
                       ")");
}

uint8_t FlowSeat::GetArrangeType(uint8_t axis)
{
    // Noted before forwarding; consecutive calls on the same seat count as one visit.
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GetArrangeType(axis);
}

int32_t FlowSeat::GetStoredSize(uint8_t axis)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GetStoredSize(axis);
}

int32_t FlowSeat::SetSize(uint8_t axis, int32_t value)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::SetSize(axis, value);
}

int32_t FlowSeat::GrowSize(uint8_t axis, int32_t amount)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GrowSize(axis, amount);
}

int32_t FlowSeat::GetMinSize(uint8_t axis)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GetMinSize(axis);
}

int32_t FlowSeat::GetMaxSize(uint8_t axis)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GetMaxSize(axis);
}

uint16_t FlowSeat::GetWord(bool horizontal)
{
    if (m_visits != nullptr)
        m_visits->Note(this);
    return IGPWidgetSeatImpl::GetWord(horizontal);
}

bool FlowSeat::GetSideReserves(uint8_t reserves[4])
{
    std::copy_n(m_reserves, 4, reserves);
    return m_reservesInside;
}

bool FlowSeat::GetAnchor(int32_t index, uint8_t* kind, uint16_t* value)
{
    // An index outside the list answers false and leaves both outputs unwritten.
    if (index < 0 || static_cast<size_t>(index) >= m_anchors.size())
        return false;
    *kind = m_anchors[index].first;
    *value = m_anchors[index].second;
    return true;
}

void FlowSeat::PlaceEllipsisAt(IGPWidgetSeatImpl* anchor, bool horizontal, int32_t extent, bool after)
{
    // Zero stands for no anchor, which can't clash with seats made by FlowRow, as those count from
    // 1. A non-null anchor must be a FlowSeat because the cast is unchecked.
    const long long number = anchor == nullptr ? 0 : static_cast<FlowSeat*>(anchor)->m_number;
    m_calls.push_back("place(" + Join({number, horizontal, extent, after}) + ")");
}

void FlowSeat::SetCutPart(uint8_t axis, int32_t offset, int32_t length, int32_t total, IGPWidgetSeatImpl*)
{
    m_calls.push_back("cut(" + Join({axis, offset, length, total}) + ")");
}

int LoggingRecorder::Number(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? static_cast<FlowSeat*>(seat)->m_number : 0;
}

int32_t LoggingRecorder::PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value)
{
    const int32_t end = m_normal.PlaceNext(seat, start, value);
    m_log.push_back("next(" + Join({Number(seat), start}) + ")");
    return end;
}

void LoggingRecorder::Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    m_normal.Shift(seat, amount, mark, atStart);
    // The mark flag is forwarded but left out of the text, so seat 2 shifted by 5 at its start
    // logs "shift(2,5,1)".
    m_log.push_back("shift(" + Join({Number(seat), amount, atStart}) + ")");
}

void LoggingRecorder::MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark)
{
    m_normal.MoveBy(seat, delta, mark);
    m_log.push_back("move(" + Join({Number(seat), delta}) + ")");
}

int32_t LoggingRecorder::ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength)
{
    const int32_t pulled = m_normal.ShrinkAndPull(seat, newLength);
    m_log.push_back("shrink(" + Join({Number(seat), newLength}) + ")");
    return pulled;
}

IQXVObjectIterator* FlowLayout::NewSeatIterator(uint32_t flag)
{
    // Missing rows suppress the column iterator as well.
    if (!m_gives || m_rows == nullptr)
        return nullptr;
    // The iterator takes its own copy of the vector, so seats added afterwards don't appear in it.
    return new SeatVectorIterator(flag == 1 ? m_columns : *m_rows);
}

FlowRow::FlowRow() : layout(MakeRef<FlowLayout>())
{
    // The layout borrows this vector rather than copying it, so each later NewSeatIterator call
    // sees the seats added so far.
    layout->m_rows = &seats;
    context.recorders.horizontal = &horizontal;
    context.recorders.vertical = &vertical;
}

FlowRow::~FlowRow()
{
    // Covers the iterators handed out by Iterator, so callers must not destroy those themselves;
    // ones obtained from the layout directly are not in this list.
    for (IQXVObjectIterator* iterator : m_iterators)
        iterator->Destroy();
}

FlowSeat* FlowRow::Make(int32_t width, int32_t height)
{
    RefPtr<FlowSeat> seat = MakeRef<FlowSeat>(layout.Get(), 1u);
    // The local reference ends on return, so the plain pointer handed out depends on the layout
    // keeping the seat.
    layout->Keep(seat.Get());
    RefPtr<RefitLeaf> leaf = MakeRef<RefitLeaf>(width, height);
    seat->SetWidget(leaf.Get());
    // The leaf refits itself when told (scale mode 3 hands the request to it).
    seat->SetScaleMode(true, 3, 0);
    seat->SetScaleMode(false, 3, 0);
    // Add and Extra share this counter, so numbers need not follow row indexes: Add, Extra, Add
    // gives the row's seats numbers 1 and 3 at indexes 0 and 1.
    seat->m_number = ++m_made;
    return seat.Get();
}

FlowSeat* FlowRow::Add(int32_t width, int32_t height)
{
    FlowSeat* seat = Make(width, height);
    seats.push_back(seat);
    return seat;
}

FlowSeat* FlowRow::Extra(int32_t width, int32_t height)
{
    return Make(width, height);
}

IQXVObjectIterator* FlowRow::Iterator()
{
    m_iterators.push_back(new SeatVectorIterator(seats));
    return m_iterators.back();
}

std::pair<int32_t, int32_t> FlowRow::SpanOf(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return axis == 0 ? std::make_pair(rect.left, rect.right) : std::make_pair(rect.top, rect.bottom);
}
