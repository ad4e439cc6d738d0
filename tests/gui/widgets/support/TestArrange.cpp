/*
 * Keeps one axis of a seat's position in the seat's own rectangle: GetSpan reads the edges, and
 * Place writes them through SetSpanH or SetSpanV as the recorder's axis demands. Nothing is cached
 * here, so each read reflects what earlier calls wrote.
 */
#include "gui/widgets/support/TestArrange.h"

void RectRecorder::GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end)
{
    CGPRect rect;
    if (seat != nullptr)
        seat->GetOwnRect(&rect);
    *start = m_vertical ? rect.top : rect.left;
    *end = m_vertical ? rect.bottom : rect.right;
}

int32_t RectRecorder::GetLength(IGPWidgetSeatImpl* seat)
{
    int32_t start = 0;
    int32_t end = 0;
    GetSpan(seat, &start, &end);
    return end - start;
}

void RectRecorder::Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length)
{
    if (m_vertical)
        SetSpanV(seat, start, start + length);
    else
        SetSpanH(seat, start, start + length);
}

int32_t RectRecorder::PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t)
{
    const int32_t length = seat->GetStoredSize(m_vertical ? 1 : 0);
    Place(seat, start, length);
    return start + length;
}

int32_t RectRecorder::ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength)
{
    int32_t start = 0;
    int32_t end = 0;
    GetSpan(seat, &start, &end);
    // A span of 10 to 50 cut to 30 becomes 10 to 40 and answers 10; with 40 or more the seat stays
    // untouched.
    if (end - start <= newLength)
        return 0;
    Place(seat, start, newLength);
    return end - start - newLength;
}

void RectRecorder::SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    // Read first, so the top and bottom edges survive the write.
    CGPRect rect;
    seat->GetOwnRect(&rect);
    rect.left = start;
    rect.right = end;
    seat->SetOwnRect(rect);
}

void RectRecorder::SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    rect.top = start;
    rect.bottom = end;
    seat->SetOwnRect(rect);
}
