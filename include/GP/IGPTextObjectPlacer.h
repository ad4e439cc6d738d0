#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CGPRect;
class CGPPoint;

// The host's placer of objects anchored in a text (widget seats, external seats,
// paragraph placers, fill objects of shadings and covers), handed in with a layout request
// and borrowed by the measure pass; a layout may have none. Objects are named by
// identifiers that the host defines. The layout calls these operations only, in this slot
// order; every pointer is borrowed for the call. User-interface thread only.
class IGPTextObjectPlacer
{
public:
    // Called right after the rectangle of the identifier was set and right after a widget
    // seat was measured.
    virtual void Notify(uintptr_t identifier) = 0;
    // Called by the texter before a layout begins.
    virtual void OnLayoutStart() = 0;
    // Walks the placed objects: the cursor starts at 0 and the host moves it; answers the
    // next identifier, 0 at the end.
    virtual uintptr_t NextPlaced(uintptr_t* cursor) = 0;
    // The identifier that stands for the given one.
    virtual uintptr_t Resolve(uintptr_t identifier) = 0;
    // True when the seat object may be placed at the current row end.
    virtual bool AcceptsNow(IQXVObject* seat) = 0;
    virtual void GetRect(uintptr_t identifier, CGPRect* rect) = 0;
    virtual void SetRect(uintptr_t identifier, const CGPRect* rect) = 0;
    // Moves every placed object (the layout passes 0 horizontally).
    virtual void MoveAll(int32_t horizontal, int32_t vertical) = 0;
    // Measures a seat for the scale object and the available size; the out pointers are
    // written by the host.
    virtual void Measure(IQXVObject* seat, IQXVObject* scale, const CGPPoint* available, int32_t* width,
                         int32_t* height, uint8_t* descent) = 0;
    // Places the seat at y in a text of the total height (the layout passes x = 0).
    virtual void Place(IQXVObject* seat, int32_t x, int32_t y, int32_t totalHeight) = 0;

protected:
    ~IGPTextObjectPlacer() = default;
};
