#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"

class CGPCursor;
class CWidgetInputEvent;
class IGPGraphObject;
class IGPGraphTracker;
class IPATCommandHistory;
class IPATFactory;
struct CMouserTrackInfo;

// A graph tool: what one mouse gesture (press, drags, release) does to a graph. The record
// is the hosting widget's drag record: its seat origin is the graph's place in the window,
// its last point the current point and its press point the gesture's start, all in window
// coordinates. Everything is borrowed for the call. The base answers as a tool that does
// nothing. User-interface thread only.
class CGraphMouser
{
public:
    CGraphMouser() = default;
    CGraphMouser(const CGraphMouser&) = delete;
    CGraphMouser& operator=(const CGraphMouser&) = delete;
    virtual ~CGraphMouser() = default;

    // The window rectangle the drag's feedback may cover: from the start to the current
    // point, normalized.
    virtual void GetDragRect(IGPGraphObject* root, CMouserTrackInfo* record, CGPRect* rect);
    // True when the cursor was chosen for the graph point.
    virtual bool SetCursor(CWidgetInputEvent*, IGPGraphObject*, IGPGraphTracker*, const CGPPoint*, CGPCursor*)
    {
        return false;
    }
    virtual IGPGraphObject* GetHitObject(IGPSurface*, CMouserTrackInfo*) { return nullptr; }
    virtual bool OnPress(IPATFactory*, IGPGraphObject*, IGPSurface*, CMouserTrackInfo*) { return false; }
    // Draws the drag's feedback on the surface.
    virtual bool OnDrag(IGPGraphTracker*, IGPSurface*, CMouserTrackInfo*) { return false; }
    virtual bool OnRelease(IGPSurface*, CMouserTrackInfo*, IPATCommandHistory*) { return false; }
    virtual bool OnDoubleClick(IGPSurface*, CMouserTrackInfo*) { return false; }
};

// The record's current point minus its origin; (0, 0) for null.
CGPPoint GraphPointOf(const CMouserTrackInfo* record);
// Whether the record's input event holds Ctrl (0x40) or Shift (0x20).
bool IsGraphCtrlHeld(const CMouserTrackInfo* record);
bool IsGraphShiftHeld(const CMouserTrackInfo* record);
// The rectangle from the record's start to its current point, normalized.
CGPRect GraphRubberBandOf(const CMouserTrackInfo* record);
