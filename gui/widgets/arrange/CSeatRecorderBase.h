#pragma once

#include <cstdint>

#include "GP/IGPSeatRecorder.h"

// What every seat recorder does the same way: the operations built on the span of a seat
// (length, placing, moving, shifting, shrinking), written once against the recorder's
// axis. The recorders that derive from it keep the spans where they like. A recorder's
// axis is fixed when it is made.
class CSeatRecorderBase : public IGPSeatRecorder
{
public:
    explicit CSeatRecorderBase(bool horizontal) : m_horizontal(horizontal) {}

    bool IsHorizontal() const { return m_horizontal; }

    int32_t GetLength(IGPWidgetSeatImpl* seat) override;
    // A negative length places an empty span at the start.
    void Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length) override;
    // The seat's extent, after its gap; the third argument is kept for the interface: the
    // gap is taken over the seat's own extent.
    int32_t PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t) override;
    void Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
    void MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark) override;
    // The following seats are those the seats answer as their next (GetNextSeat(false)); a
    // negative length counts as 0.
    int32_t ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength) override;
    // Only the break-point recorder keeps one.
    void SetBreakPoint(IGPArrangeBreakPoint*) override {}

protected:
    // SetSpanH or SetSpanV, by the recorder's axis.
    void SetSpan(IGPWidgetSeatImpl* seat, int32_t start, int32_t end);

private:
    bool m_horizontal;
};
