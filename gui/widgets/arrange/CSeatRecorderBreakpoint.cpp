/*
 * Serves the spans of one axis from two stores. Span and length reads, span writes and edge shifts
 * ask the bound break-point proxy first, and the fallback recorder takes the call when nothing is
 * bound or the proxy answers false. Placing, moving, shrinking and the must-run marks go straight
 * to the fallback. A bound proxy must stay alive until another one or null is bound.
 */
#include "gui/widgets/arrange/CSeatRecorderBreakpoint.h"

#include "common/runtime/LQAssert.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"

CSeatRecorderBreakpoint::CSeatRecorderBreakpoint(bool horizontal, IGPSeatRecorder* fallback)
    : CSeatRecorderBase(horizontal), m_fallback(fallback)
{
    // The methods below follow m_fallback without testing it, so it has to be there from the
    // start.
    QXV_ASSERT(fallback != nullptr, "a break-point recorder needs its fallback recorder");
}

void CSeatRecorderBreakpoint::SetBreakPoint(IGPArrangeBreakPoint* breakPoint)
{
    // CArrangeBreakPointProxy is the only break-point cursor there is.
    m_breakPoints = static_cast<CArrangeBreakPointProxy*>(breakPoint);
}

void CSeatRecorderBreakpoint::GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end)
{
    if (m_breakPoints == nullptr || !m_breakPoints->GetSpan(IsHorizontal(), seat, start, end))
        m_fallback->GetSpan(seat, start, end);
}

int32_t CSeatRecorderBreakpoint::GetLength(IGPWidgetSeatImpl* seat)
{
    int32_t length = 0;
    // The bool decides, not the number: a length of 0 that the proxy answers is a valid length and
    // does not lead to the fallback.
    if (m_breakPoints != nullptr && m_breakPoints->GetLength(IsHorizontal(), seat, &length))
        return length;
    return m_fallback->GetLength(seat);
}

void CSeatRecorderBreakpoint::Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length)
{
    // The proxy is not asked here, even for a seat it has a record of.
    m_fallback->Place(seat, start, length);
}

int32_t CSeatRecorderBreakpoint::PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value)
{
    return m_fallback->PlaceNext(seat, start, value);
}

void CSeatRecorderBreakpoint::Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    m_fallback->Shift(seat, amount, mark, atStart);
}

void CSeatRecorderBreakpoint::MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark)
{
    m_fallback->MoveBy(seat, delta, mark);
}

int32_t CSeatRecorderBreakpoint::ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength)
{
    return m_fallback->ShrinkAndPull(seat, newLength);
}

bool CSeatRecorderBreakpoint::ShouldArrange(IGPWidgetSeatImpl* seat)
{
    return m_fallback->ShouldArrange(seat);
}

void CSeatRecorderBreakpoint::MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun)
{
    m_fallback->MarkArranged(seat, mustRun);
}

void CSeatRecorderBreakpoint::SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    // The axis comes from the method called, not from IsHorizontal() as in GetSpan.
    if (m_breakPoints == nullptr || !m_breakPoints->SetSpan(true, seat, start, end))
        m_fallback->SetSpanH(seat, start, end);
}

void CSeatRecorderBreakpoint::SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    if (m_breakPoints == nullptr || !m_breakPoints->SetSpan(false, seat, start, end))
        m_fallback->SetSpanV(seat, start, end);
}

void CSeatRecorderBreakpoint::ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    // FindAndAdd gets no mark, so a shift the proxy takes leaves the fallback's must-run mark as
    // it was.
    if (m_breakPoints == nullptr || !m_breakPoints->FindAndAdd(true, seat, amount, atStart))
        m_fallback->ShiftH(seat, amount, mark, atStart);
}

void CSeatRecorderBreakpoint::ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    if (m_breakPoints == nullptr || !m_breakPoints->FindAndAdd(false, seat, amount, atStart))
        m_fallback->ShiftV(seat, amount, mark, atStart);
}
