#include "gui/layouts/scrolling/CLMMoveScrollDiagonal.h"

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// note [diagonal look]
// The pointer's place is taken from the pointer input (entering and moving over the seat),
// relative to the seat, so a draw can classify it against the seat's rectangle moved to
// the widget's origin. Only a draw in the hover state classifies: a held press keeps the
// half it started in. An inner layer widget shows the half as its state index (its bottom
// layer shows for the lower-right half); the classification leaves drawing as usual.

namespace {

constexpr uint8_t kDiagonalDirection = 7;

} // namespace

CLMMoveScrollDiagonal::CLMMoveScrollDiagonal() : CLMMoveScrollArrow(kArrowDiagonal, kDiagonalDirection) {}

void CLMMoveScrollDiagonal::OnRangeChanged(IGPScroller*, ArrangeContext*, int32_t axis, int32_t,
                                           int32_t newRange)
{
    if (!IsAutoDisable())
        return;
    if (axis != 1) {
        m_bothScrollable = newRange > 0 ? 1 : 0;
        return;
    }
    const bool scrollable = m_bothScrollable != 0 && newRange > 0;
    if (scrollable == IsScrollable())
        return;
    SetScrollable(scrollable);
    QueueRearrange();
}

bool CLMMoveScrollDiagonal::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context != nullptr) {
        CGPRect rect = context->seatRect;
        rect.Offset(context->origin.x, context->origin.y);
        (void)OnDrawChildren(surface, &rect, context);
    }
    return CLMMoveScrollArrow::Draw(surface, context);
}

// See note [diagonal look].
bool CLMMoveScrollDiagonal::OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*)
{
    if (rect == nullptr || GetMouseState() != kMouseHover)
        return false;
    const CGPRect own(0, 0, rect->Width(), rect->Height());
    if (Classify(own, m_hasPointer ? m_pointer : CGPPoint(-1, -1)) < 0)
        return false;
    if (auto* layer = dynamic_cast<CLKLayoutLayer*>(GetInnerWidget()))
        layer->SetStateIndex(m_quadrant);
    return false;
}

void CLMMoveScrollDiagonal::KeepPointer(const CGPPoint* point, const CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return;
    m_pointer = CGPPoint(point->x - event->rect.left, point->y - event->rect.top);
    m_hasPointer = true;
}

bool CLMMoveScrollDiagonal::OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event)
{
    KeepPointer(point, event);
    return CLMMoveScrollArrow::OnMouseEnter(point, event);
}

void CLMMoveScrollDiagonal::OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t which,
                                          uint8_t kind)
{
    KeepPointer(point, event);
    CLMMoveScrollArrow::OnPointerMove(point, event, which, kind);
}

int16_t CLMMoveScrollDiagonal::Classify(const CGPRect& rect, const CGPPoint& point)
{
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || !rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
        m_quadrant = -1;
        return m_quadrant;
    }
    const int64_t line = rect.bottom - (static_cast<int64_t>(point.x) - rect.left) * height / width;
    m_quadrant = point.y < line ? 0 : 1;
    return m_quadrant;
}

void CLMMoveScrollDiagonal::StepOnce()
{
    if (m_quadrant < 0)
        return;
    float across = m_step;
    float down = m_step;
    if (IsSplitStep()) {
        const int32_t wide = MaxRange(0, 0, nullptr);
        const int32_t tall = MaxRange(1, 0, nullptr);
        if (wide >= 1 && tall >= 1 && wide != tall) {
            if (tall < wide)
                down = static_cast<float>(static_cast<double>(m_step) * tall / wide);
            else
                across = static_cast<float>(static_cast<double>(m_step) * wide / tall);
        }
    }
    const float sign = m_quadrant == 0 ? -1.0f : 1.0f;
    BroadcastScrollBy(nullptr, 0, sign * across, false);
    BroadcastScrollBy(nullptr, 1, sign * down, true);
}
