#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CGPCursor;

// Draws what the graph tools show over a graph: handles, the handle band, the centre mark
// and the feedback frames of a drag. Colours are ARGB. Counted; surfaces, rectangles and
// regions are borrowed for the call. User-interface thread only.
class IGPGraphTracker : public IQXVObject
{
public:
    virtual uint32_t GetFrameColor() = 0;
    virtual void SetFrameColor(uint32_t color) = 0;
    virtual uint32_t GetBandLineColor() = 0;
    virtual void SetBandLineColor(uint32_t color) = 0;
    virtual uint32_t GetBandFillColor() = 0;
    virtual void SetBandFillColor(uint32_t color) = 0;
    virtual uint32_t GetMarkLineColor() = 0;
    virtual void SetMarkLineColor(uint32_t color) = 0;
    virtual uint32_t GetMarkFillColor() = 0;
    virtual void SetMarkFillColor(uint32_t color) = 0;
    virtual uint32_t GetHandleLineColor() = 0;
    virtual void SetHandleLineColor(uint32_t color) = 0;
    // Index 0: handles of selected objects, 1: handles of the current object.
    virtual uint32_t GetHandleFill(int32_t index) = 0;
    virtual void SetHandleFill(int32_t index, uint32_t color) = 0;
    // Chooses the cursor shown over the hit code; always true.
    virtual bool SetCursorForHit(int32_t hit, CGPCursor* cursor) = 0;
    virtual void GetCreatePen(CGPPen* pen) = 0;
    virtual void GetMovePen(CGPPen* pen) = 0;
    virtual void DrawRubberBand(IGPSurface* surface, const CGPRect* rect) = 0;
    virtual void DrawSizeFrame(IGPSurface* surface, const CGPRect* rect) = 0;
    virtual void DrawConnector(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to) = 0;
    virtual void DrawMoveFrame(IGPSurface* surface, const CGPRect* rect) = 0;
    // The centre mark at (x, y) beside the centre handle box.
    virtual void DrawCenterMark(IGPSurface* surface, int32_t x, int32_t y, const CGPRect* box) = 0;
    virtual void DrawConnector2(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to) = 0;
    virtual void DrawCreateFrame(IGPSurface* surface, const CGPRect* rect) = 0;
    // The band region filled, then lineCount nested frames inside its bounds.
    virtual void DrawHandleBand(IGPSurface* surface, const CGPRectList* region, int32_t lineCount) = 0;
    virtual void DrawHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex) = 0;
    virtual void DrawPointHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex) = 0;

protected:
    virtual ~IGPGraphTracker() = default;
};
