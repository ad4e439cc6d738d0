/*
 * Draws and hit-tests the shapes defined by a bounding rectangle. The plain rectangle paints
 * itself directly. For the others, CLimnerObjRectFigure works out the rectangle, pen and fill for
 * painting, creating or moving, and hands them to the subclass's DrawFigure; GetRegion does the
 * same with FigureRegion. The base checks the surface or context for null before these calls, and
 * the subclasses rely on that.
 */
#include "gui/graph/shapes/CLimnerObjRectShapes.h"

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"

namespace {

// Returns a moved copy, so the object's own bounds stay put. A null origin leaves the rectangle in
// the object's coordinates, which is what the region needs.
CGPRect NormalizedBoundsAt(CGraphObjRect& object, const CGPPoint* origin)
{
    CGPRect rect;
    object.GetBounds(&rect);
    if (origin != nullptr)
        rect.Offset(origin->x, origin->y);
    return rect;
}

} // namespace

void CLimnerObjRect::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier == nullptr)
        return;
    const CGPRect rect = NormalizedBoundsAt(*this, origin);
    // The brush goes first, as filling later would cover the inner part of the outline.
    if (HasShapeFill())
        handier->FillRect(rect, &GetShapeBrush());
    handier->DrawRect(rect, &GetShapePen());
}

void CLimnerObjRectFigure::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    // A null fill tells DrawFigure to draw the outline alone; the feedback methods use the same
    // signal.
    if (surface != nullptr)
        DrawFigure(surface, NormalizedBoundsAt(*this, origin), GetShapePen(),
                   HasShapeFill() ? &GetShapeBrush() : nullptr);
}

void CLimnerObjRectFigure::DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                              CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr)
        return;
    // The bounds are still in window coordinates while the rectangle is dragged out.
    CGPRect rect;
    // The stored left and top act as the anchor and the mouse as the opposite corner. Dragging up
    // or left swaps the edges, hence the ordering: anchor (50, 50) and mouse (20, 80) give left
    // 20, top 50, right 50, bottom 80.
    rect.SetRect(GetStoredBounds().left, GetStoredBounds().top, record->lastPoint.x, record->lastPoint.y,
                 CGPRect::Order::Normalize);
    CGPPen pen;
    tracker->GetCreatePen(&pen);
    DrawFigure(surface, rect, pen, nullptr);
}

void CLimnerObjRectFigure::DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                            CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr)
        return;
    CGPRect rect(GetStoredBounds());
    // Two shifts add up: seatOrigin brings the stored bounds to where the object is drawn, then
    // the mouse's travel since the press is added. A press at (10, 10) and a last point of (25, 4)
    // move the figure by 15 and -6. The subtraction is done in 64 bits and saturated, so distant
    // points cannot overflow it.
    rect.Offset(record->seatOrigin.x, record->seatOrigin.y);
    rect.Offset(SaturateToInt32(static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
                SaturateToInt32(static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    rect.Normalize();
    CGPPen pen;
    tracker->GetMovePen(&pen);
    DrawFigure(surface, rect, pen, nullptr);
}

bool CLimnerObjRectFigure::GetRegion(IGPSurface* context, CGPPoint*, CGPRectList* region)
{
    if (context == nullptr || region == nullptr)
        return false;
    // The mouse point is ignored: the region covers the whole figure and does not depend on the
    // fill.
    return FigureRegion(context, NormalizedBoundsAt(*this, nullptr), region);
}

void CLimnerObjRoundRect::DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                                     const CGPBrush* fill)
{
    // The surface is used without a null test, so a new caller must check it first, as the base's
    // draw and feedback methods do.
    IGPSurfaceHandier* handier = surface->GetHandier();
    if (handier == nullptr)
        return;
    if (fill != nullptr)
        handier->FillRoundRect(rect, m_cornerWidth, m_cornerHeight, fill);
    handier->DrawRoundRect(rect, m_cornerWidth, m_cornerHeight, &pen);
}

bool CLimnerObjRoundRect::FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region)
{
    // The same corner sizes serve the drawing and the region, which keeps the hit area in step
    // with the visible corners.
    const CGPShapeRoundRect shape(rect, m_cornerWidth, m_cornerHeight);
    context->ShapeToRegion(&shape, region);
    return true;
}

void CLimnerObjEllipse::DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                                   const CGPBrush* fill)
{
    IGPSurfaceHandier* handier = surface->GetHandier();
    if (handier == nullptr)
        return;
    if (fill != nullptr)
        handier->FillEllipse(rect, fill);
    handier->DrawEllipse(rect, &pen);
}

bool CLimnerObjEllipse::FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region)
{
    // The shape takes the same rectangle that DrawFigure is given, less any drawing offset.
    const CGPShapeEllipse shape(rect);
    context->ShapeToRegion(&shape, region);
    return true;
}

void CLimnerObjCloud::DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                                 const CGPBrush* fill)
{
    CGPPath path;
    // Fill and outline share one path. If it cannot be built, neither is drawn, in feedback as
    // well as in normal painting.
    if (!path.AddCloud(rect))
        return;
    if (fill != nullptr)
        surface->FillPath(&path, fill);
    surface->DrawPath(&path, &pen);
}

// A cloud too small for its arcs has no figure: it is hit as its bounds.
bool CLimnerObjCloud::FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region)
{
    CGPPath path;
    // On failure the region is left untouched, and GetRegion passes the false on to its caller.
    if (!path.AddCloud(rect))
        return false;
    context->PathToRegion(&path, region);
    return true;
}
