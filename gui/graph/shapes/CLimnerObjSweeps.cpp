#include "gui/graph/shapes/CLimnerObjSweeps.h"

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

namespace {

constexpr uint32_t kPieFillColor = 0xFF000080;
constexpr uint32_t kChordFillColor = 0xFF008000;

} // namespace

CLimnerObjArc::CLimnerObjArc() : CLimnerObjSweepShape(CGPShape::kArc) {}

CLimnerObjPie::CLimnerObjPie() : CLimnerObjSweepShape(CGPShape::kPie) {}

CLimnerObjChord::CLimnerObjChord() : CLimnerObjSweepShape(CGPShape::kChord) {}

void CLimnerObjSweepShape::DrawSweep(IGPSurface* surface, const CGPRect& rect, const CGPPoint*)
{
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier == nullptr)
        return;
    switch (m_kind) {
    case CGPShape::kArc: {
        const CGPPen pen = LimnerShapePen();
        handier->DrawArc(rect, GetStartAngle(), GetEndAngle(), &pen);
        break;
    }
    case CGPShape::kPie:
        handier->FillPie(rect, GetStartAngle(), GetEndAngle(), kPieFillColor);
        break;
    default:
        handier->FillChord(rect, GetStartAngle(), GetEndAngle(), kChordFillColor);
        break;
    }
}

void CLimnerObjSweepShape::DrawOutline(IGPSurface* surface, const CGPRect& rect, float start, float end,
                                       const CGPPen& pen)
{
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier == nullptr)
        return;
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
    const CGPPoint shift(
        SaturatingAdd(record->seatOrigin.x, static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
        SaturatingAdd(record->seatOrigin.y,
                      static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    DrawOutline(surface, MovedRect(&shift), GetStartAngle(), GetEndAngle(), pen);
}

bool CLimnerObjSweepShape::GetRegion(IGPSurface* context, CGPPoint*, CGPRectList* region)
{
    if (context == nullptr || region == nullptr)
        return false;
    const CGPShapeSweep sweep(MovedRect(nullptr), GetStartAngle(), GetEndAngle(), m_kind);
    context->ShapeToRegion(&sweep, region);
    return true;
}
