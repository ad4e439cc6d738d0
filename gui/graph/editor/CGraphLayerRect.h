#pragma once

#include "gui/graph/editor/CGraphObjRect.h"

class IGPGraphSelectionImpl;
class IGPGraphSublistImpl;

// A rectangle that holds children: a child list and a selection, both made on first request
// and destroyed with the layer.
class CGraphLayerRect : public CGraphObjRect
{
public:
    static constexpr uint32_t kFillColor = 0xffe9e9e9;

    CGraphLayerRect() = default;

    bool IsKindOf(const char* kind) override;
    IGPGraphSublist* GetChildren() override;
    IGPGraphSelection* GetSelection() override;
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    void GetExtent(CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;

    // GetChildren without the interface: made on first request, null only when memory ran out.
    IGPGraphSublistImpl* GetChildList();
    // Null until made.
    IGPGraphSublistImpl* PeekChildren() const { return m_children; }
    IGPGraphSelectionImpl* PeekSelection() const { return m_selection; }

protected:
    ~CGraphLayerRect() override;

    // The children, first to last, neither deleted nor hidden.
    void DrawChildren(IGPSurface* surface, const CGPPoint* origin);
    // Pushes the layer and tests the visible children from the top down; the first
    // non-zero code answers. out is cleared first.
    int32_t HitTestChildren(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                            IGPGraphObject** out);
    // Each child's extent, deleted ones skipped.
    void GetChildrenExtent(CGPRect* rect);

private:
    IGPGraphSublistImpl* m_children = nullptr;    // owned, freed with Destroy
    IGPGraphSelectionImpl* m_selection = nullptr; // owned, freed with Destroy
};
