#pragma once

#include <cstdint>

#include "gui/widgets/arrange/CSeatRecorderBase.h"

class CArrangeBreakPointProxy;

// The recorder of a wrapping layout's trial: the spans of the seats at passed break
// points are read and written in the break-point records; everything else, and every
// seat while no break points are bound, goes to the fallback recorder (the layout's
// polymorphic recorder, or the recorders a continuation seat's pass runs over).
class CSeatRecorderBreakpoint final : public CSeatRecorderBase
{
public:
    // fallback: borrowed, outlives this recorder.
    CSeatRecorderBreakpoint(bool horizontal, IGPSeatRecorder* fallback);

    void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) override;
    int32_t GetLength(IGPWidgetSeatImpl* seat) override;
    void Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length) override;
    int32_t PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value) override;
    void Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
    void MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark) override;
    int32_t ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength) override;
    bool ShouldArrange(IGPWidgetSeatImpl* seat) override;
    void MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun) override;
    bool KeepsPositions() override { return true; }
    // Binds the break points (borrowed; the proxies of this library); null unbinds.
    void SetBreakPoint(IGPArrangeBreakPoint* breakPoint) override;
    void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    void ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;
    void ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override;

private:
    IGPSeatRecorder* m_fallback;                      // borrowed
    CArrangeBreakPointProxy* m_breakPoints = nullptr; // borrowed; null while unbound
};
