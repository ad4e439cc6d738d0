#pragma once

#include <cstdint>

#include "gui/widgets/arrange/CSeatRecorderBase.h"

// The recorder of an ordinary pass: spans live in the seats' own rectangles and the
// seats' pass marks say what must run. A changed span marks the seat and raises event 19
// on its widget with the old and new positions ("horz", "old_pos1", "old_pos2", "pos1",
// "pos2"), so that a widget learns it moved.
class CSeatRecorderNormal final : public CSeatRecorderBase
{
public:
    explicit CSeatRecorderNormal(bool horizontal) : CSeatRecorderBase(horizontal) {}

    void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) override;
    // The seat's pass mark of the recorder's axis; false for no seat.
    bool ShouldArrange(IGPWidgetSeatImpl* seat) override;
    void MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun) override;
    bool KeepsPositions() override { return false; }
    // A start of 2147483647 is stored as 2147483646: that value marks the sentinels of seat
    // lists. A change sets both pass marks.
    void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    // A change sets the vertical pass mark only.
    void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    // Move the start or the end without an event; with mark and a non-zero amount the
    // axis' pass mark is set.
    void ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
    void ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
};
