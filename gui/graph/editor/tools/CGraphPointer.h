#pragma once

#include "common/containers/CCallbackStack.h"
#include "gui/graph/editor/tools/CGraphMouser.h"

// The pointer tool: selects by click and rubber band, moves the selection and resizes an
// object by its handles. A press remembers what it hit; the release acts on it and forgets
// it. See note [pointer gestures] in the .cpp.
class CGraphPointer final : public CGraphMouser
{
public:
    CGraphPointer() = default;

    void GetDragRect(IGPGraphObject* root, CMouserTrackInfo* record, CGPRect* rect) override;
    bool SetCursor(CWidgetInputEvent* event, IGPGraphObject* root, IGPGraphTracker* tracker,
                   const CGPPoint* point, CGPCursor* cursor) override;
    IGPGraphObject* GetHitObject(IGPSurface*, CMouserTrackInfo*) override { return m_hitObject; }
    bool OnPress(IPATFactory* factory, IGPGraphObject* root, IGPSurface* context,
                 CMouserTrackInfo* record) override;
    bool OnDrag(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    bool OnRelease(IGPSurface* context, CMouserTrackInfo* record, IPATCommandHistory* history) override;

    int32_t GetHitCode() const { return m_hit; }

private:
    // The innermost layer the last press visited; null when none.
    IGPGraphObject* TopLayer() const;
    void Forget();
    void ReleaseSelect(IGPSurface* context, CMouserTrackInfo* record);
    void ReleaseClick(IPATCommandHistory* history);
    void ReleaseRubberBand(IGPSurface* context, CMouserTrackInfo* record);

    int32_t m_hit = 0;
    IGPGraphObject* m_hitObject = nullptr; // not counted: lives in the graph during the gesture
    CCallbackStack m_layers{nullptr};      // the layers the press visited, innermost on top; not counted
};

// The hit code of the pointer at the graph point: the root's deep hit test, a body hit on a
// selected object turned into a move unless Ctrl or Shift is held.
int32_t GraphPointerHitAt(IGPGraphObject* root, IGPSurface* context, const CGPPoint& point, bool keyHeld,
                          CCallbackStack* layers, IGPGraphObject** object);
