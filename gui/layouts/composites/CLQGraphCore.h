#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CGPCursor;
class ICOByteStream;
class IGPGraphNotifier;
class IGPGraphPlotter;
struct CMouserTrackInfo;

// The editing core a plotter widget drives, seen from the widget: the graph editor's
// adapter implements it over its plotter, so the widget library does not depend on the
// graph editor. Records are the widget's drag records (window coordinates, the seat origin
// the graph's place); everything is borrowed for the call. Owned by its widget.
// User-interface thread only.
class CLQGraphCore
{
public:
    virtual ~CLQGraphCore() = default;

    // A gesture: its start, each move (feedback drawn on the surface given), its end.
    virtual bool OnDragStart(IGPSurface* context, CMouserTrackInfo* record) = 0;
    virtual bool OnDragMove(IGPSurface* surface, CMouserTrackInfo* record) = 0;
    virtual bool OnDragEnd(IGPSurface* context, CMouserTrackInfo* record) = 0;
    virtual bool OnDoublePress(IGPSurface* context, CMouserTrackInfo* record) = 0;
    // The window rectangle the next feedback may cover.
    virtual void GetDragArea(CMouserTrackInfo* record, CGPRect* area) = 0;
    // True when the core chose the cursor for the window point.
    virtual bool ChooseCursor(CWidgetInputEvent* event, const CGPPoint& origin, const CGPPoint& point,
                              CGPCursor* cursor) = 0;
    // kind 1 key down, 2 key up.
    virtual bool OnKey(uint32_t code, uint32_t kind, uint32_t flags) = 0;
    virtual bool OnText(const char* text) = 0;
    virtual void OnFocus(bool focused) = 0;
    // True, with the size, when the graph's extent changed since the last answer.
    virtual bool GetContentSize(int32_t* width, int32_t* height) = 0;
    // Whether GetContentSize would answer true now; asks nothing to change.
    virtual bool IsExtentChanged() = 0;
    virtual void Draw(IGPSurface* surface, const CGPPoint& origin) = 0;
    // Told when the graph needs drawing again; not counted.
    virtual void SetNotifier(IGPGraphNotifier* notifier) = 0;
    // The editing core's own interface, borrowed from the core.
    virtual IGPGraphPlotter* GetPlotter() = 0;
    virtual bool IsGraphEmpty() = 0;
    // False, the graph kept, for a stream that holds no graph.
    virtual bool LoadGraph(ICOByteStream* stream) = 0;
    virtual bool SaveGraph(ICOByteStream* stream) = 0;
};
