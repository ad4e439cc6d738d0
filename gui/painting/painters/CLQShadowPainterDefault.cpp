/*
 * Darkens a decoration's border through one drop shadow, created on first need and kept, so ring
 * factors set before the first Draw go to the object that draws.
 */
#include "gui/painting/painters/CLQShadowPainterDefault.h"

#include <algorithm>
#include <new>

#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQPainterArgs.h"

CLQDropShadow* CLQShadowPainterDefault::GetDropShadow()
{
    // After a failed allocation the pointer is still null, so the next call tries again.
    if (m_dropShadow == nullptr)
        m_dropShadow.reset(new (std::nothrow) CLQDropShadow(kDepth));
    return m_dropShadow.get();
}

void CLQShadowPainterDefault::SetRingFactors(int32_t ring, uint32_t rgb)
{
    if (CLQDropShadow* shadow = GetDropShadow())
        shadow->SetRingFactors(ring, rgb);
}

void CLQShadowPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    CLQDropShadow* shadow = GetDropShadow();
    if (surface == nullptr || rect == nullptr || shadow == nullptr)
        return;
    const CGPEdge edge = CLQPainterArgs(context).GetEdge("edge");
    // The shadow lies inside the room the decoration reserved on its right and bottom.
    CGPRect area(rect);
    // With depth 3, an edge of 5 pulls the side in by 2; a negative edge counts as 0 and pushes it
    // out by 3.
    area.right += shadow->GetDepth() - std::max(edge.right, 0);
    area.bottom += shadow->GetDepth() - std::max(edge.bottom, 0);
    shadow->Darken(*surface, area);
}
