#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestSeats.h"

// A recorder of one axis that keeps spans in the seats' own rectangles: Place and PlaceNext
// write the span (PlaceNext with the seat's stored size), ShrinkAndPull cuts a longer seat
// and answers the difference. It counts the break points it is told.
class RectRecorder final : public IGPSeatRecorder
{
public:
    explicit RectRecorder(bool vertical) : m_vertical(vertical) {}

    void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) override;
    int32_t GetLength(IGPWidgetSeatImpl* seat) override;
    void Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length) override;
    int32_t PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value) override;
    void Shift(IGPWidgetSeatImpl*, int32_t, bool, bool) override {}
    void MoveBy(IGPWidgetSeatImpl*, int32_t, bool) override {}
    int32_t ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength) override;
    bool ShouldArrange(IGPWidgetSeatImpl*) override { return true; }
    void MarkArranged(IGPWidgetSeatImpl*, bool) override {}
    bool KeepsPositions() override { return false; }
    void SetBreakPoint(IGPArrangeBreakPoint* breakPoint) override { m_breakPoints.push_back(breakPoint); }
    void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override;
    void ShiftH(IGPWidgetSeatImpl*, int32_t, bool, bool) override {}
    void ShiftV(IGPWidgetSeatImpl*, int32_t, bool, bool) override {}

    std::vector<IGPArrangeBreakPoint*> m_breakPoints;

private:
    bool m_vertical;
};

// A context with a pair of RectRecorders.
struct TestArrangeFrame
{
    TestArrangeFrame()
    {
        context.recorders.horizontal = &horizontal;
        context.recorders.vertical = &vertical;
    }

    RectRecorder horizontal{false};
    RectRecorder vertical{true};
    ArrangeContext context;
};

// A leaf with a fixed preferred size that records the origin of the context during each
// pass and reports a set length back through the context.
class SizedLeaf : public RecordingWidget
{
public:
    SizedLeaf(int32_t width, int32_t height) : m_size{width, height} {}

    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        ++m_measures;
        *width = m_size[0];
        *height = m_size[1];
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override { Pass(context, 0); }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override { Pass(context, 1); }

    int32_t m_size[2];
    int32_t m_report[2] = {0, 0};
    int m_measures = 0;
    std::vector<CGPPoint> m_origins;
    std::vector<CGPRect> m_rects;

private:
    void Pass(ArrangeContext* context, int axis)
    {
        m_origins.push_back(context->origin);
        m_rects.push_back(context->rect);
        context->passResult[axis] = m_report[axis];
    }
};
