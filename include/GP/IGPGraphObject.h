#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CCallbackStack;
class CGraphTexter;
class CLQString;
class IGPGraphEditor;
class IGPGraphPlotter;
class IGPGraphRoot;
class IGPGraphSelection;
class IGPGraphSublist;
class IGPGraphTracker;
struct CMouserTrackInfo;

// Hit codes: the high byte is the kind, the low 24 bits the sub-code.
constexpr int32_t kGraphHitNothing = 0;
constexpr int32_t kGraphHitCreate = 0x01000000;
// Plus the handle number: 1 top-left, then clockwise to 8 left centre.
constexpr int32_t kGraphHitHandle = 0x02000000;
// Plus the point index.
constexpr int32_t kGraphHitPoint = 0x03000000;
constexpr int32_t kGraphHitBody = 0x04000000;
constexpr int32_t kGraphHitBand = 0x05000000;
constexpr int32_t kGraphHitCenter = 0x06000000;
constexpr int32_t kGraphHitClick = 0x07000000;

constexpr int32_t GraphHitKind(int32_t hit)
{
    return static_cast<int32_t>(static_cast<uint32_t>(hit) >> 24);
}
constexpr int32_t GraphHitSubCode(int32_t hit)
{
    return hit & 0x00FFFFFF;
}

// An object of an editable graph: bounds, selection handles and hit codes, an optional text
// and a property bag; layers hold children. The slot order is part of the contract between
// separately built libraries, reserved slots included. The context is what the caller
// passes through (the drawing surface or null); the mouse record is the hosting widget's
// drag record, its origin the graph's place in the widget. Objects, surfaces, trackers
// and records are borrowed for the call; answers are borrowed from the object.
// User-interface thread only.
class IGPGraphObject : public IQXVObject
{
public:
    // first sets the top-left corner at the record's current point, a later call the other
    // corner; both outputs are !first.
    virtual void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add,
                             bool* finished, IGPSurface* context) = 0;
    // Drag feedback by the hit code's kind.
    virtual void DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                              CMouserTrackInfo* record) = 0;
    // Creation is over: the bounds move by minus the origin.
    virtual void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) = 0;
    // Right and bottom edges are outside.
    virtual bool HitTest(IGPSurface* context, const CGPPoint* point) = 0;
    // Touching counts.
    virtual bool IntersectsRect(IGPSurface* context, const CGPRect* rect) = 0;
    // The hit code at the point; layers push themselves on the stack of visited layers and
    // test their children; the object hit is written to out.
    virtual int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                                IGPGraphObject** out) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void Offset(int32_t dx, int32_t dy) = 0;
    // Adds to right and bottom.
    virtual void Grow(int32_t dw, int32_t dh) = 0;
    virtual void ResizeByHandle(int32_t hit, const CGPPoint* point) = 0;
    // Normalized.
    virtual void GetBounds(CGPRect* rect) = 0;
    virtual void GetBoundsFor(IGPSurface* context, CGPRect* rect) = 0;
    // Size handles: the resized bounds; body and band: rect grows to include the bounds.
    virtual void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) = 0;
    virtual void GetStartAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal) = 0;
    virtual void GetEndAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal) = 0;
    // Reserved: false.
    virtual bool ReservedQuery1() = 0;
    // A text holder keeps its text even when empty.
    virtual bool IsTextHolder() = 0;
    virtual void SetTextHolder(bool holder) = 0;
    // Makes an own text when the object has none.
    virtual void EnsureText() = 0;
    // Drops a shared text, then appends the text (copied) to the own text.
    virtual void SetText(const char* text) = 0;
    // Holds the texter with a reference of its own; an own text is released.
    virtual void SetSharedText(CGraphTexter* texter) = 0;
    // Attaches the editor (borrowed until editing ends) to the own text; ending the edit
    // drops an empty own text unless the object is a text holder.
    virtual void SetEditing(bool editing, IGPGraphEditor* editor) = 0;
    // Whether the object takes a place in the root's per-layer lists.
    virtual bool UsesLayerLists(uint32_t flag) = 0;
    // Reserved: null, null, nothing.
    virtual IQXVObject* ReservedObject1() = 0;
    virtual IQXVObject* ReservedObject2() = 0;
    virtual void ReservedCall1(uintptr_t first, uintptr_t second) = 0;
    // The plotter that draws the graph; null outside a graph.
    virtual IGPGraphPlotter* GetPlotter() = 0;
    // The graph's root; null outside a graph.
    virtual IGPGraphRoot* GetGraphRoot() = 0;
    // The layer that holds the object; null for the root and for an object in no layer.
    virtual IGPGraphObject* GetParent() = 0;
    // Reserved: null.
    virtual IQXVObject* ReservedObject3() = 0;
    // Layers make their child list on first request; other objects answer null.
    virtual IGPGraphSublist* GetChildren() = 0;
    // Reserved: null.
    virtual IQXVObject* ReservedObject4() = 0;
    virtual IQXVObject* ReservedObject5() = 0;
    // Layers make their selection on first request; other objects answer null.
    virtual IGPGraphSelection* GetSelection() = 0;
    // The plain text into the string (emptied first); answers its text, "" without a text.
    // A null string answers "".
    virtual const char* GetText(CLQString* text) = 0;
    // The 22-character identifier.
    virtual const char* GetId() = 0;
    // Made on first request; null only when memory runs out.
    virtual IBDPropBag* GetPropertyBag() = 0;
    virtual bool IsSelectable() = 0;
    virtual void SetSelectable(bool selectable) = 0;
    virtual bool HasCenterHandle() = 0;
    virtual void SetCenterHandle(bool has) = 0;
    virtual int8_t GetLayerNumber() = 0;
    virtual void SetLayerNumber(int8_t layer) = 0;
    // 0: no place in the root's slot table.
    virtual uint8_t GetSlotNumber() = 0;
    virtual void SetSlotNumber(uint8_t slot) = 0;
    virtual bool IsHidden() = 0;
    // True when the value changed.
    virtual bool SetHidden(bool hidden) = 0;
    // The state the click command toggles; objects without one answer true.
    virtual bool GetState() = 0;
    virtual void SetState(bool state) = 0;
    // A deleted object stays in its list for undo and is skipped by walks and hit tests.
    virtual bool IsDeleted() = 0;
    virtual void SetDeleted(bool deleted) = 0;
    // rect grows to include the object (and a layer's children).
    virtual void GetExtent(CGPRect* rect) = 0;
    virtual void Draw(IGPSurface* surface, const CGPPoint* origin) = 0;
    // The handle band and handles of a selected object.
    virtual void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) = 0;

protected:
    ~IGPGraphObject() = default;
};
