/*
 * Draws the graph tools' feedback in the tracker's stored colours and turns hit codes into
 * standard cursors. Frames go through Outline and straight strokes through Line, and both build a
 * fresh pen on each call, so no pen state carries over between drawings. Outline tests its surface
 * for null but Line does not, so a method that calls Line must test it first. Filled shapes are
 * painted before their outlines, which would otherwise be covered.
 */
#include "gui/graph/editor/tools/IGPGraphTrackerImpl.h"

#include "GP/IGPGraphObject.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/text/LQText.h"

namespace {

// Pen styles of the feedback: 1 solid, 2 creation, 3 rubber band and band lines, 4 move,
// 5 resize.
constexpr uint8_t kTrackerPenSolid = 1;
constexpr uint8_t kTrackerPenCreate = 2;
constexpr uint8_t kTrackerPenBand = 3;
constexpr uint8_t kTrackerPenMove = 4;
constexpr uint8_t kTrackerPenSize = 5;

// Standard cursors: 0 arrow, 4 NW-SE, 5 NE-SW, 6 W-E, 7 N-S, 8 all, 10 hand.
constexpr int32_t kTrackerNoCursor = -1;
// Indexed by handle number minus one. Opposite handles are four numbers apart and resize along the
// same axis, so the second half repeats the first.
constexpr int32_t kTrackerHandleCursors[8] = {4, 7, 5, 6, 4, 7, 5, 6};

} // namespace

bool IGPGraphTrackerImpl::IsKindOf(const char* kind)
{
    // The tracker answers to the interface's name as well as its own.
    return StrEqualNoCase(kind, "IGPGraphTracker") || StrEqualNoCase(kind, "IGPGraphTrackerImpl");
}

uint32_t IGPGraphTrackerImpl::GetHandleFill(int32_t index)
{
    // DrawHandle and DrawPointHandle pass their caller's index on untested, so this check is what
    // keeps the read inside the two-element array: index 2 gives colour 0.
    return index == 0 || index == 1 ? m_handleFill[index] : 0;
}

void IGPGraphTrackerImpl::SetHandleFill(int32_t index, uint32_t color)
{
    if (index == 0 || index == 1)
        m_handleFill[index] = color;
}

// Hit kinds 2 to 7 choose a cursor; a size handle by its number (1 and 5 the NW-SE
// diagonal, 2 and 6 vertical, 3 and 7 the NE-SW diagonal, 4 and 8 horizontal).
int32_t IGPGraphTrackerImpl::CursorNumberForHit(int32_t hit)
{
    switch (GraphHitKind(hit)) {
    case GraphHitKind(kGraphHitHandle): {
        const int32_t handle = GraphHitSubCode(hit);
        // The range test guards the table: handle 3 reads entry 2 and gives cursor 5, while handle
        // 0 or 9 gives no cursor.
        return handle >= 1 && handle <= 8 ? kTrackerHandleCursors[handle - 1] : kTrackerNoCursor;
    }
    case GraphHitKind(kGraphHitPoint):
        return 5;
    case GraphHitKind(kGraphHitBody):
        return 10;
    case GraphHitKind(kGraphHitBand):
        return 8;
    case GraphHitKind(kGraphHitCenter):
    case GraphHitKind(kGraphHitClick):
        return 0;
    // A hit on nothing ends here too, so over empty space the cursor stays as the caller had it.
    default:
        return kTrackerNoCursor;
    }
}

bool IGPGraphTrackerImpl::SetCursorForHit(int32_t hit, CGPCursor* cursor)
{
    const int32_t number = CursorNumberForHit(hit);
    if (cursor != nullptr && number != kTrackerNoCursor)
        cursor->SetStandard(static_cast<uint32_t>(number));
    // True is the answer even when the cursor is null or the hit has no cursor number, so it does
    // not tell whether the cursor changed. CGraphPointer::SetCursor returns it as its own result.
    return true;
}

void IGPGraphTrackerImpl::GetCreatePen(CGPPen* pen)
{
    // Style, width 2 and colour are those of DrawCreateFrame. Change the two together, or shapes
    // drawn with this pen will no longer match the frame.
    if (pen != nullptr)
        pen->Set(kTrackerPenCreate, 2, m_frame, 0);
}

void IGPGraphTrackerImpl::GetMovePen(CGPPen* pen)
{
    // Matches the pen of DrawMoveFrame in style, width 1 and colour.
    if (pen != nullptr)
        pen->Set(kTrackerPenMove, 1, m_frame, 0);
}

void IGPGraphTrackerImpl::Outline(IGPSurface* surface, const CGPRect* rect, uint8_t style, uint16_t width,
                                  uint32_t color)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CGPPen pen;
    pen.Set(style, width, color, 0);
    // The edges go to the surface as they are. A caller that wants the right and bottom lines one
    // pixel further in must shrink the rectangle itself, as DrawHandleBand does for its lines.
    surface->DrawRect(rect->left, rect->top, rect->right, rect->bottom, &pen);
}

void IGPGraphTrackerImpl::Line(IGPSurface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               uint8_t style, uint32_t color)
{
    CGPPen pen;
    pen.Set(style, 1, color, 0);
    surface->DrawLine(x1, y1, x2, y2, &pen);
}

void IGPGraphTrackerImpl::DrawRubberBand(IGPSurface* surface, const CGPRect* rect)
{
    Outline(surface, rect, kTrackerPenBand, 1, m_frame);
}

void IGPGraphTrackerImpl::DrawSizeFrame(IGPSurface* surface, const CGPRect* rect)
{
    Outline(surface, rect, kTrackerPenSize, 1, m_frame);
}

void IGPGraphTrackerImpl::DrawConnector(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to)
{
    if (surface != nullptr && from != nullptr && to != nullptr)
        Line(surface, from->x, from->y, to->x, to->y, kTrackerPenSolid, m_frame);
}

void IGPGraphTrackerImpl::DrawMoveFrame(IGPSurface* surface, const CGPRect* rect)
{
    Outline(surface, rect, kTrackerPenMove, 1, m_frame);
}

// The mark is a small arrow pointing left from (x, y) to the box: a shaft to the box and a
// head of three short strokes, then the box itself.
void IGPGraphTrackerImpl::DrawCenterMark(IGPSurface* surface, int32_t x, int32_t y, const CGPRect* box)
{
    if (surface == nullptr || box == nullptr)
        return;
    // With x = 20, y = 10 and a box whose left is 4, the shaft runs from 18 to 5 at height 10. The
    // head strokes then stand at 19 (9 to 11), 20 (8 to 12) and 21 (9 to 11).
    Line(surface, x - 2, y, box->left + 1, y, kTrackerPenSolid, m_markLine);
    Line(surface, x - 1, y - 1, x - 1, y + 1, kTrackerPenSolid, m_markLine);
    Line(surface, x, y - 2, x, y + 2, kTrackerPenSolid, m_markLine);
    Line(surface, x + 1, y - 1, x + 1, y + 1, kTrackerPenSolid, m_markLine);
    // The shaft ends one pixel inside the box's left edge, so the box is filled after it to cover
    // that end, and outlined last.
    const CGPBrush fill(m_markFill);
    surface->FillRect(box->left, box->top, box->right, box->bottom, &fill);
    Outline(surface, box, kTrackerPenSolid, 1, m_markLine);
}

void IGPGraphTrackerImpl::DrawConnector2(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to)
{
    // Shares the first connector's drawing, so a change there alters both.
    DrawConnector(surface, from, to);
}

void IGPGraphTrackerImpl::DrawCreateFrame(IGPSurface* surface, const CGPRect* rect)
{
    Outline(surface, rect, kTrackerPenCreate, 2, m_frame);
}

// Frame i sits 2i pixels inside the region's bounds (their right and bottom pulled in by
// one, so the frame lies on pixels of the band); each side is one line.
void IGPGraphTrackerImpl::DrawHandleBand(IGPSurface* surface, const CGPRectList* region, int32_t lineCount)
{
    if (surface == nullptr || region == nullptr)
        return;
    const CGPBrush fill(m_bandFill);
    // The fill follows the region's own shape, while the lines below follow only its bounding
    // rectangle. Filling first keeps the lines visible.
    surface->FillRegion(region, &fill);
    CGPRect bounds;
    region->GetBounds(bounds);
    bounds.DeflateSides(0, 0, 1, 1);
    for (int32_t i = 0; i < lineCount; ++i) {
        CGPRect frame(bounds);
        // Bounds of (10, 10, 50, 40) become (10, 10, 49, 39), so frame 0 lies there and frame 1 at
        // (12, 12, 47, 37). The step of two leaves a one-pixel gap between the one-pixel lines. A
        // count of zero or less leaves just the fill.
        frame.DeflateXY(2 * i, 2 * i);
        Line(surface, frame.left, frame.top, frame.right, frame.top, kTrackerPenBand, m_bandLine);
        Line(surface, frame.left, frame.bottom, frame.right, frame.bottom, kTrackerPenBand, m_bandLine);
        Line(surface, frame.left, frame.top, frame.left, frame.bottom, kTrackerPenBand, m_bandLine);
        Line(surface, frame.right, frame.top, frame.right, frame.bottom, kTrackerPenBand, m_bandLine);
    }
}

void IGPGraphTrackerImpl::DrawHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex)
{
    if (surface == nullptr || rect == nullptr)
        return;
    // Index 0 takes the fill that starts as kHandleFillSelected, index 1 the one that starts as
    // kHandleFillCurrent.
    const CGPBrush fill(GetHandleFill(fillIndex));
    surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &fill);
    Outline(surface, rect, kTrackerPenSolid, 1, m_handleLine);
}

void IGPGraphTrackerImpl::DrawPointHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CGPBrush fill(GetHandleFill(fillIndex));
    surface->FillEllipse(rect->left, rect->top, rect->right, rect->bottom, &fill);
    // The pen is built here because Outline draws only rectangles. It has the same style, width
    // and colour as the outline in DrawHandle, so the two kinds of handle differ only in shape.
    CGPPen pen;
    pen.Set(kTrackerPenSolid, 1, m_handleLine, 0);
    surface->DrawEllipse(rect->left, rect->top, rect->right, rect->bottom, &pen);
}
