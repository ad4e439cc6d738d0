#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/object/CLQObjectIterator.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestSeats.h"

// Doubles for the row routines: seats with the list-node hooks set by hand, a leaf that
// refits to a percentage of its base size, an iterator over a vector of seats and a
// recorder that logs the calls the routines make before handing them to the normal one.

// A leaf of a fixed preferred size whose seat-sizes hook (scale mode 3) sets the length of
// the axis to base x percentage / 100 and logs "remeasure(axis,percentage,round,reset)".
class RefitLeaf final : public SizedLeaf
{
public:
    RefitLeaf(int32_t width, int32_t height) : SizedLeaf(width, height), m_base{width, height} {}

    void ResetSeatSizes(uintptr_t axis, uintptr_t value, uintptr_t round, uintptr_t reset) override;

    int32_t m_base[2];
    std::vector<std::string> m_refits;
};

// Counts the visits of the routines to the seats of a row: a size call on another seat
// than the one called last starts a visit. A routine that walks the row twice visits each
// seat twice, however many calls it makes on a seat at once.
struct SeatVisits
{
    const IGPWidgetSeatImpl* last = nullptr; // borrowed
    int visits = 0;

    void Note(const IGPWidgetSeatImpl* seat)
    {
        if (seat != last)
            ++visits;
        last = seat;
    }
};

// A seat whose list-node hooks answer what the test sets, and that logs the ellipsis calls.
class FlowSeat final : public IGPWidgetSeatImpl
{
public:
    FlowSeat(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count) {}

    bool IsCounted() override { return m_counted; }
    bool IsStretch() override { return m_stretch; }
    IGPWidgetSeatImpl* GetCompanion() override { return m_companion; }
    bool GetSideReserves(uint8_t reserves[4]) override;
    void PlaceEllipsisAt(IGPWidgetSeatImpl* anchor, bool horizontal, int32_t extent, bool after) override;
    void SetCutPart(uint8_t axis, int32_t offset, int32_t length, int32_t total,
                    IGPWidgetSeatImpl* other) override;
    void ResetEllipsis() override { ++m_resets; }
    bool IsEllipsisSeat() override { return m_ellipsis; }
    void SetEllipsisSeat(IGPWidgetSeatImpl* seat) override { m_told = seat; }
    IGPWidgetSeatImpl* GetNextSeat(bool) override { return m_next; }
    bool GetAnchor(int32_t index, uint8_t* kind, uint16_t* value) override;
    bool IsLineBreak() override { return m_lineBreak; }
    // Counts the questions; answers true for m_foldMarker, else as a seat does.
    bool IsFoldMarker(uint32_t kind) override
    {
        ++m_foldAsks;
        return (m_foldMarker != 0 && kind == m_foldMarker) || IGPWidgetSeatImpl::IsFoldMarker(kind);
    }
    bool IsObstacle() override { return m_obstacle; }
    // The size calls note a visit in m_visits when it is set.
    uint8_t GetArrangeType(uint8_t axis) override;
    int32_t GetStoredSize(uint8_t axis) override;
    int32_t SetSize(uint8_t axis, int32_t value) override;
    int32_t GrowSize(uint8_t axis, int32_t amount) override;
    int32_t GetMinSize(uint8_t axis) override;
    int32_t GetMaxSize(uint8_t axis) override;
    uint16_t GetWord(bool horizontal) override;
    bool SplitToFit(SeatFitRecord*, int32_t* width, int32_t* height) override
    {
        ++m_splitAsks;
        m_splitSize = {width != nullptr ? *width : -1, height != nullptr ? *height : -1};
        return m_canSplit;
    }

    bool m_lineBreak = false;
    uint32_t m_foldMarker = 0; // 0: none
    int m_foldAsks = 0;
    SeatVisits* m_visits = nullptr; // borrowed
    bool m_obstacle = false;
    bool m_canSplit = false;
    int m_splitAsks = 0;
    std::pair<int32_t, int32_t> m_splitSize{-1, -1}; // the size handed to the last ask
    bool m_counted = true;
    bool m_stretch = false;
    bool m_ellipsis = false;
    IGPWidgetSeatImpl* m_companion = nullptr; // borrowed
    IGPWidgetSeatImpl* m_told = nullptr;      // borrowed
    IGPWidgetSeatImpl* m_next = nullptr;      // borrowed
    std::vector<std::pair<uint8_t, uint16_t>> m_anchors;
    uint8_t m_reserves[4] = {0, 0, 0, 0};
    bool m_reservesInside = false;
    int m_resets = 0;
    // The seat's number in its row's making order, from 1.
    int m_number = 0;
    std::vector<std::string> m_calls;
};

// Walks a vector of seats, answering each seat.
class SeatVectorIterator final : public CLQObjectIterator
{
public:
    explicit SeatVectorIterator(std::vector<IGPWidgetSeatImpl*> seats) : m_seats(std::move(seats)) {}

    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_seats.size(); }
    void* GetCurrent() override { return IsEnd(0) ? nullptr : static_cast<IQXVObject*>(m_seats[m_index]); }

private:
    std::vector<IGPWidgetSeatImpl*> m_seats;
    size_t m_index = 0;
};

// A normal recorder of one axis that logs PlaceNext, MoveBy, Shift and ShrinkAndPull as
// "call(seat number,arguments)"; every seat is a FlowSeat, numbered in making order from 1.
class LoggingRecorder final : public IGPSeatRecorder
{
public:
    explicit LoggingRecorder(bool horizontal) : m_normal(horizontal) {}

    void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) override
    {
        m_normal.GetSpan(seat, start, end);
    }
    int32_t GetLength(IGPWidgetSeatImpl* seat) override { return m_normal.GetLength(seat); }
    void Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length) override
    {
        m_normal.Place(seat, start, length);
    }
    int32_t PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value) override;
    void Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
    void MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark) override;
    int32_t ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength) override;
    bool ShouldArrange(IGPWidgetSeatImpl* seat) override { return m_normal.ShouldArrange(seat); }
    void MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun) override
    {
        m_normal.MarkArranged(seat, mustRun);
    }
    bool KeepsPositions() override { return false; }
    void SetBreakPoint(IGPArrangeBreakPoint*) override {}
    void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override
    {
        m_normal.SetSpanH(seat, start, end);
    }
    void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override
    {
        m_normal.SetSpanV(seat, start, end);
    }
    void ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override
    {
        m_normal.ShiftH(seat, amount, mark, atStart);
    }
    void ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override
    {
        m_normal.ShiftV(seat, amount, mark, atStart);
    }

    std::vector<std::string> m_log;

private:
    static int Number(IGPWidgetSeatImpl* seat);

    CSeatRecorderNormal m_normal;
};

// A test layout that answers new iterators over its row (seat iterator 0) and its columns
// (seat iterator 1), with a settable direction (0 horizontal, 1 vertical). Without rows
// it gives no iterator.
class FlowLayout final : public TestLayout
{
public:
    FlowLayout() = default;

    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    // As a table answers its layouter: kind 2 the columns, any other the rows.
    IQXVObjectIterator* NewSeatIteratorFor(uint32_t kind) override
    {
        return NewSeatIterator(kind == 2 ? 1 : 0);
    }

    std::vector<IGPWidgetSeatImpl*>* m_rows = nullptr; // borrowed
    std::vector<IGPWidgetSeatImpl*> m_columns;         // seats borrowed
    bool m_gives = true;

private:
    ~FlowLayout() override = default;
};

// A row of FlowSeats in one test layout, each seating a RefitLeaf, with logging recorders
// in a context.
class FlowRow
{
public:
    FlowRow();
    ~FlowRow();
    FlowRow(const FlowRow&) = delete;
    FlowRow& operator=(const FlowRow&) = delete;

    // A new seat at the end of the row whose leaf prefers width x height.
    FlowSeat* Add(int32_t width, int32_t height);
    // A seat of the layout that is not in the row (an ellipsis or companion seat).
    FlowSeat* Extra(int32_t width, int32_t height);
    // A new iterator over the row, destroyed with the row.
    IQXVObjectIterator* Iterator();
    // The row's seat and leaf at the index.
    FlowSeat* Seat(size_t index) { return static_cast<FlowSeat*>(seats[index]); }
    RefitLeaf* Leaf(size_t index) { return static_cast<RefitLeaf*>(Seat(index)->GetWidget()); }
    // The seat's span on the axis (0 horizontal).
    std::pair<int32_t, int32_t> SpanOf(IGPWidgetSeatImpl* seat, uint8_t axis);
    std::pair<int32_t, int32_t> Span(size_t index, uint8_t axis) { return SpanOf(Seat(index), axis); }
    int32_t Stored(size_t index, uint8_t axis) { return Seat(index)->GetStoredSize(axis); }

    RefPtr<FlowLayout> layout;
    std::vector<IGPWidgetSeatImpl*> seats;
    LoggingRecorder horizontal{true};
    LoggingRecorder vertical{false};
    ArrangeContext context;

private:
    FlowSeat* Make(int32_t width, int32_t height);

    int m_made = 0;
    std::vector<IQXVObjectIterator*> m_iterators;
};
