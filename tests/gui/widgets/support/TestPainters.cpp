/*
 * Drives painted widgets through drawing, hit-testing and input while logging what reaches them. A
 * box records its draw hook, paints itself through its painter and then draws its seats in order;
 * that painter may log the draw and fills its rectangle on the surface. Seat and child walks both
 * start from the same seat vector. Logs reached through pointers are optional and can be shared
 * between objects, which shows the order of calls across them.
 */
#include "gui/widgets/support/TestPainters.h"

#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

std::string Text(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// Walks a snapshot of seats.
class SeatSnapshotIterator final : public CLQObjectIterator
{
public:
    // Copies the vector with its references, so adding or removing seats during a walk neither
    // invalidates the index nor frees a seat still to be visited.
    explicit SeatSnapshotIterator(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats) : m_seats(seats) {}

    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_seats.size(); }
    void* GetCurrent() override { return m_index < m_seats.size() ? m_seats[m_index].Get() : nullptr; }

private:
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    size_t m_index = 0;
};

} // namespace

void TestAdjuster::AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t width, int32_t height, CGPRect* item,
                                   int32_t* added)
{
    // Only logs the item rectangle, leaving it unchanged, and reports zero added space.
    m_log.push_back("sizes " + std::to_string(width) + "x" + std::to_string(height) + " " + Text(*item));
    *added = 0;
}

void TestAdjuster::AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t* width, int32_t* height)
{
    // The incoming size is logged before the fixed one overwrites it.
    m_log.push_back("preferred " + std::to_string(*width) + "x" + std::to_string(*height));
    *width = m_size[0];
    *height = m_size[1];
}

void TestAdjuster::AdjustItemRect(IGPWidget*, uint8_t horizontal, CGPRect* rect)
{
    m_log.push_back("rect " + std::to_string(horizontal) + " " + Text(*rect));
}

void TestPainter::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    // Copies the whole record, so later changes to the caller's context do not alter it. This and
    // the order entry are kept even when m_logs is off.
    m_last = *context;
    if (m_logs)
        m_log.push_back("draw " + Text(*rect) + " flags " + std::to_string(context->flags));
    if (m_order != nullptr)
        m_order->push_back(m_name);
    const CGPBrush brush;
    surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &brush);
}

bool TestPainter::HitTest(IGPWidget*, const CGPRect* rect, int x, int y)
{
    // With the rectangle's corner at (10,10) and a cut of 4, point (13,13) misses, while (14,13)
    // goes on to the ordinary rectangle test.
    if (x < rect->left + m_cornerCut && y < rect->top + m_cornerCut)
        return false;
    return rect->PtInRect(x, y, CGPRect::Edges::Exclusive);
}

IQXVObjectIterator* PaintedBox::NewSeatIterator(uint32_t)
{
    return new SeatSnapshotIterator(m_seats);
}

IQXVObjectIterator* PaintedBox::NewChildIterator(uint32_t)
{
    return NewSeatedWidgetIterator(m_seats);
}

bool PaintedBox::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    // Recorded before the painter runs, so callsBefore excludes this box's own fill.
    if (m_hooks != nullptr)
        m_hooks->push_back(HookSeen{m_name,
                                    *rect,
                                    context->origin,
                                    {context->scale[0], context->scale[1]},
                                    context->state.hover,
                                    m_surfaceCalls != nullptr ? m_surfaceCalls->size() : 0});
    DrawWithPainter(surface, this, rect, &context->state, nullptr, nullptr);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        seat->Draw(surface, &context->clip, context, false);
        // Both flags must be set to stop; being beyond in one direction does not end the walk.
        // They are read after the draw, so the first seat is drawn even if both were set on entry.
        if (context->beyondRight != 0 && context->beyondBottom != 0)
            break;
    }
    return true;
}

bool PaintedBox::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    if (m_input != nullptr)
        m_input->push_back(m_name + ".key " + std::to_string(code));
    // Runs ahead of the base handler, so a test can change the box before the key is processed.
    if (m_onKey != nullptr)
        m_onKey(this);
    // The base stands on the left so that it runs whatever m_takesKeys says; the flag can only
    // turn a false answer into true.
    return CLQWidgetRect::OnKey(code, flags, extra, record) || m_takesKeys;
}

bool PaintedBox::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    m_currentSeen.push_back(event->currentWidget);
    if (m_input != nullptr)
        m_input->push_back(m_name + ".mouse " + std::to_string(event->firstPass));
    return CLQWidgetRect::OnMouse(point, captureSlot, event) || m_takesMouse;
}

IGPWidgetSeatImpl* PaintedBox::Add(IGPWidgetImpl* widget, const CGPRect& rect)
{
    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(this, 1u);
    seat->SetOwnRect(rect);
    // Stored before the widget is seated, so the seat is already counted if seating asks for the
    // seat count. The vector's reference keeps the returned pointer valid.
    m_seats.push_back(seat);
    if (widget != nullptr)
        seat->SetWidget(widget);
    return seat.Get();
}
