#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPGraphObject;
class IGPGraphObjectIterator;
class IGPGraphTracker;
struct CMouserTrackInfo;

// The selected children of one layer, with a current object. Each selected object and the
// current object hold a reference owned by the selection. Owned by its layer, which frees
// it with Destroy; not counted. Objects, surfaces and trackers are borrowed for the call.
// User-interface thread only.
class IGPGraphSelection
{
public:
    // Only a selectable, visible child of this layer that is not yet selected; the first
    // one becomes current when there is none.
    virtual void Add(IGPGraphObject* object) = 0;
    // Deselects a selected child; selects any other child of this layer, selectable and
    // visible or not.
    virtual void Toggle(IGPGraphObject* object) = 0;
    // Deselects; a current object passes the mark to the next selected one, else the
    // previous one.
    virtual void Remove(IGPGraphObject* object) = 0;
    virtual void Clear() = 0;
    // Borrowed; null when none.
    virtual IGPGraphObject* GetCurrent() = 0;
    // Add, then the object becomes current even when Add refused it (null: none).
    virtual void SetCurrent(IGPGraphObject* object) = 0;
    // A new iterator owned by the caller.
    virtual IGPGraphObjectIterator* CreateIterator(bool forward) = 0;
    virtual void GetTrackRects(int32_t hit, const CGPPoint* point, CGPRect* rect) = 0;
    virtual void DrawTrackers(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) = 0;
    virtual void DrawMoveTracking(IGPGraphTracker* tracker, IGPSurface* surface,
                                  CMouserTrackInfo* record) = 0;
    virtual void Destroy() = 0;

protected:
    virtual ~IGPGraphSelection() = default;
};
