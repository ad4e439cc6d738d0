/*
 * Turns a drag record into what the graph tools work from: a graph point, the Ctrl and Shift state
 * and the rubber band. The graph point is relative to the seat origin, but the band stays in
 * window coordinates, so it must be shifted before it is compared with graph objects.
 */
#include "gui/graph/editor/tools/CGraphMouser.h"

#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

namespace {

constexpr uint32_t kGraphShiftKey = 0x20;
constexpr uint32_t kGraphCtrlKey = 0x40;

bool IsGraphKeyHeld(const CMouserTrackInfo* record, uint32_t key)
{
    return record != nullptr && record->event != nullptr && (record->event->keyState & key) != 0;
}

} // namespace

CGPPoint GraphPointOf(const CMouserTrackInfo* record)
{
    if (record == nullptr)
        return CGPPoint();
    // Subtracting in 64 bits keeps far-apart coordinates from overflowing before they are clamped.
    // Last point (130, 90) with origin (100, 50) gives (30, 40).
    return CGPPoint(SaturateToInt32(static_cast<int64_t>(record->lastPoint.x) - record->seatOrigin.x),
                    SaturateToInt32(static_cast<int64_t>(record->lastPoint.y) - record->seatOrigin.y));
}

bool IsGraphCtrlHeld(const CMouserTrackInfo* record)
{
    return IsGraphKeyHeld(record, kGraphCtrlKey);
}

bool IsGraphShiftHeld(const CMouserTrackInfo* record)
{
    return IsGraphKeyHeld(record, kGraphShiftKey);
}

CGPRect GraphRubberBandOf(const CMouserTrackInfo* record)
{
    CGPRect rect;
    // Normalizing lets the drag run in any direction: a press at (50, 40) dragged to (10, 70)
    // gives left 10, top 40, right 50, bottom 70.
    if (record != nullptr)
        rect.SetRect(record->pressPoint.x, record->pressPoint.y, record->lastPoint.x, record->lastPoint.y,
                     CGPRect::Order::Normalize);
    return rect;
}

void CGraphMouser::GetDragRect(IGPGraphObject*, CMouserTrackInfo* record, CGPRect* rect)
{
    if (rect != nullptr)
        *rect = GraphRubberBandOf(record);
}
