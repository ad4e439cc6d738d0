/*
 * Draws and hit-tests a rectangle that contains other objects. The child list and the selection
 * are made when first asked for, while drawing, hit tests and extents check the members directly
 * and so create neither. Each walk over the children starts at the list's sentinel and ends on
 * reaching it again. Drawing goes forward and hit testing backward, so the child painted last is
 * the first to be hit.
 */
#include "gui/graph/editor/CGraphLayerRect.h"

#include <new>

#include "GP/IGPSurface.h"
#include "common/containers/CCallbackStack.h"
#include "common/graphics/CGPPen.h"
#include "common/text/LQText.h"
#include "gui/graph/editor/IGPGraphSelectionImpl.h"
#include "gui/graph/editor/IGPGraphSublistImpl.h"
#include "gui/painting/surface/CGPHandierFor.h"

CGraphLayerRect::~CGraphLayerRect()
{
    // The selection first: its entries point at the entries of the child list.
    if (m_selection != nullptr)
        m_selection->Destroy();
    m_selection = nullptr;
    if (m_children != nullptr)
        m_children->Destroy();
    m_children = nullptr;
}

bool CGraphLayerRect::IsKindOf(const char* kind)
{
    // The base first, as in the root.
    return CGraphObjRect::IsKindOf(kind) || StrEqualNoCase(kind, "CGraphLayerRect");
}

IGPGraphSublist* CGraphLayerRect::GetChildren()
{
    return GetChildList();
}

IGPGraphSublistImpl* CGraphLayerRect::GetChildList()
{
    // After a failed allocation the result is null and the next call tries again.
    if (m_children == nullptr)
        m_children = new (std::nothrow) IGPGraphSublistImpl(IGPGraphSublistImpl::Mode::Member, this);
    return m_children;
}

IGPGraphSelection* CGraphLayerRect::GetSelection()
{
    if (m_selection == nullptr)
        m_selection = new (std::nothrow) IGPGraphSelectionImpl(this);
    return m_selection;
}

int32_t CGraphLayerRect::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                                     IGPGraphObject** out)
{
    CGPRect bounds(GetStoredBounds());
    const int32_t hit = HitTestHandles(context, &bounds, point, 0, out);
    // Only a body hit goes on to the children; a miss or any other hit is returned at once, so a
    // child outside the layer's own hit area is not found. With a child list, the body hit itself
    // is not reported: the answer is a child's hit or nothing.
    if (hit != kGraphHitBody || m_children == nullptr)
        return hit;
    return HitTestChildren(context, point, stack, out);
}

void CGraphLayerRect::GetExtent(CGPRect* rect)
{
    GetChildrenExtent(rect);
    CGraphObjRect::GetExtent(rect);
}

void CGraphLayerRect::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr)
        return;
    // A copy, so shifting and normalizing it leave the stored bounds alone.
    CGPRect rect(GetStoredBounds());
    if (origin != nullptr)
        rect.Offset(origin->x, origin->y);
    rect.Normalize();
    CGPHandierFor handier(*surface);
    handier->FillRect(rect, kFillColor);
    CGPPen pen;
    pen.Set(1, 2, 0, 0);
    handier->DrawRect(rect, &pen);
    // Drawn last so that the children lie over the fill and the outline. They get the caller's
    // origin unchanged, so their coordinates are not relative to this layer.
    DrawChildren(surface, origin);
}

void CGraphLayerRect::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    // The layer's own tracker comes first, then those of the objects selected in it.
    CGraphObjRect::DrawTracker(tracker, surface, origin);
    if (m_selection != nullptr)
        m_selection->DrawTrackers(tracker, surface, origin);
}

void CGraphLayerRect::DrawChildren(IGPSurface* surface, const CGPPoint* origin)
{
    if (m_children == nullptr)
        return;
    CGraphListEntry* sentinel = m_children->GetSentinel();
    for (CGraphListEntry* entry = sentinel->next; entry != sentinel; entry = entry->next) {
        IGPGraphObject* child = entry->object.Get();
        // Deleted children stay in the list, so each walk has to skip them itself.
        if (child != nullptr && !child->IsDeleted() && !child->IsHidden())
            child->Draw(surface, origin);
    }
}

int32_t CGraphLayerRect::HitTestChildren(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                                         IGPGraphObject** out)
{
    // Reset before any early return, so a caller never reads an old object after a miss.
    if (out != nullptr)
        *out = nullptr;
    // Pushed before the children are tried, so an outer layer lies below the nested layers that
    // push themselves during the descent. A failed push ends the test as a miss.
    if (stack != nullptr && !stack->Push(static_cast<IGPGraphObject*>(this), 0))
        return kGraphHitNothing;
    if (m_children == nullptr)
        return kGraphHitNothing;
    CGraphListEntry* sentinel = m_children->GetSentinel();
    // With overlapping children A, B and C in list order, C is painted on top and is therefore
    // tried first.
    for (CGraphListEntry* entry = sentinel->previous; entry != sentinel; entry = entry->previous) {
        IGPGraphObject* child = entry->object.Get();
        if (child == nullptr || child->IsDeleted() || child->IsHidden())
            continue;
        const int32_t hit = child->HitTestDeep(context, point, stack, out);
        // The first hit ends the walk, so children further down are not asked.
        if (hit != kGraphHitNothing)
            return hit;
    }
    return kGraphHitNothing;
}

void CGraphLayerRect::GetChildrenExtent(CGPRect* rect)
{
    if (m_children == nullptr || rect == nullptr)
        return;
    CGraphListEntry* sentinel = m_children->GetSentinel();
    for (CGraphListEntry* entry = sentinel->next; entry != sentinel; entry = entry->next) {
        IGPGraphObject* child = entry->object.Get();
        // Hidden children still count towards the extent, unlike in drawing and hit testing.
        if (child != nullptr && !child->IsDeleted())
            child->GetExtent(rect);
    }
}
