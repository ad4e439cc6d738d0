/*
 * Draws and hit-tests arcs, pies and chords with one class, told apart by the kind each
 * constructor passes in. Painting and move feedback meet in DrawOutline, which picks the outline
 * call for the kind; they differ in the pen and in the rectangle. The start and end angles are
 * read from the object each time, so a move shifts the rectangle alone.
 */
#include "gui/graph/shapes/CLimnerObjSweeps.h"

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

CLimnerObjArc::CLimnerObjArc() : CLimnerObjSweepShape(CGPShape::kArc) {}

CLimnerObjPie::CLimnerObjPie() : CLimnerObjSweepShape(CGPShape::kPie) {}

CLimnerObjChord::CLimnerObjChord() : CLimnerObjSweepShape(CGPShape::kChord) {}

void CLimnerObjSweepShape::DrawSweep(IGPSurface* surface, const CGPRect& rect, const CGPPoint*)
{
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier == nullptr)
        return;
    // An arc falls through both branches: it gets no fill even when the style has one.
    if (HasShapeFill() && m_kind == CGPShape::kPie)
        handier->FillPie(rect, GetStartAngle(), GetEndAngle(), &GetShapeBrush());
    else if (HasShapeFill() && m_kind == CGPShape::kChord)
        handier->FillChord(rect, GetStartAngle(), GetEndAngle(), &GetShapeBrush());
    DrawOutline(surface, rect, GetStartAngle(), GetEndAngle(), GetShapePen());
}

void CLimnerObjSweepShape::DrawOutline(IGPSurface* surface, const CGPRect& rect, float start, float end,
                                       const CGPPen& pen)
{
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier == nullptr)
        return;
    // The default branch serves the chord, so a further kind would be outlined as a chord until it
    // had its own case.
    switch (m_kind) {
    case CGPShape::kArc:
        handier->DrawArc(rect, start, end, &pen);
        break;
    case CGPShape::kPie:
        handier->DrawPie(rect, start, end, &pen);
        break;
    default:
        handier->DrawChord(rect, start, end, &pen);
        break;
    }
}

void CLimnerObjSweepShape::DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                            CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return;
    CGPPen pen;
    tracker->GetMovePen(&pen);
    // Origin and mouse travel are joined into one shift: seatOrigin.x 100, a press at 30 and a
    // last point at 45 give 115. The difference is taken in 64 bits and the sum saturates, so
    // neither step wraps around.
    const CGPPoint shift(
        SaturatingAdd(record->seatOrigin.x, static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
        SaturatingAdd(record->seatOrigin.y,
                      static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    // A null surface is not tested above because DrawOutline returns on it.
    DrawOutline(surface, MovedRect(&shift), GetStartAngle(), GetEndAngle(), pen);
}

bool CLimnerObjSweepShape::GetRegion(IGPSurface* context, CGPPoint*, CGPRectList* region)
{
    if (context == nullptr || region == nullptr)
        return false;
    // The kind goes into the shape along with the angles, so the region follows the same figure as
    // the outline; the fill plays no part.
    const CGPShapeSweep sweep(MovedRect(nullptr), GetStartAngle(), GetEndAngle(), m_kind);
    context->ShapeToRegion(&sweep, region);
    return true;
}
