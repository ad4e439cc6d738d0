#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/positioner/CWidgetSeatPosition.h"

// The mouser that carries a second widget, its buddy, in a private position seat beside or
// over its inner widget. Placement mode 0 gives the buddy room at a side of the inner widget
// (by the seat's alignment on each axis); mode 1 moves it by its offset without room; the
// larger modes float it centred on its offset. A draggable buddy follows a press on it (or
// anywhere, when allowed): the moving buddy is shown in a window drawing piece and its offset
// kept at the release. A buddy that is not draggable leaves the positioner a plain mouser
// raising events 5 and 6 like a button. See note [positioner] in CLQPositioner.cpp.
//
// Owns the position seat (one reference). Counted as the widget base; user-interface
// thread only.
class CLQPositioner : public CLQMouser
{
public:
    // No inner widget and no buddy; presses are taken; placement 7, no offset, not draggable.
    explicit CLQPositioner(uint32_t initialCount);

    // IQXVObject
    // A copy over a clone of the inner widget, with the margins and a clone of the position
    // seat (and of its buddy).
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // The inner widget, then the buddy (either left out while missing); null for a kind
    // number.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // The placement mode.
    uint8_t GetDirection() override;
    // A redraw names the positioner, so the buddy and what it floats over redraw together.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // Deflates by the four margin bytes.
    void ApplyMargins(CGPRect* rect) override;
    // The inner widget's size, with the buddy's added in placement modes 0 and 1.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // The inner widget's children are hit where the inner widget stands, after the margins
    // and the buddy's room.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // The inner widget's subtree, then the buddy's.
    void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b, uintptr_t c,
               uintptr_t d) override;

    // CLQMouser
    bool PrepareTrack(CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record) override;
    void OnDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                    CMouserTrackInfo* record) override;
    void DrawDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override;
    bool OnDragEnd(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                   CMouserTrackInfo* record) override;
    void AfterDragEnd(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override;

    // Seats the buddy (null empties the seat) and asks for arrangement.
    void SetBuddyWidget(IGPWidgetImpl* widget);
    IGPWidgetImpl* GetBuddyWidget() const;
    CWidgetSeatPosition* GetPositionSeat() const { return m_seat.Get(); }
    void SetDraggable(bool draggable);
    bool IsDraggable() const;
    void SetDragAnywhere(bool anywhere);
    bool IsDragAnywhere() const;
    // Only the low four bits count.
    void SetPlacement(uint8_t mode);
    uint8_t GetPlacement() const;
    // Asks for nothing: the next arrangement places the buddy there.
    void SetOffset(int32_t x, int32_t y);
    // INT32_MAX for an offset never set.
    void GetOffset(int32_t* x, int32_t* y) const;
    // The margins between the positioner's rectangle and its content (left, top, right,
    // bottom).
    void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom);

protected:
    CLQPositioner(CLQPositioner& source, uint32_t initialCount);
    // The buddy leaves its seat, which is released.
    ~CLQPositioner() override;

    // The frame of the second variant: the rectangle is where the positioner draws (window
    // coordinates), the place the buddy's. Nothing here.
    virtual void DrawFrame(IGPSurface*, const CGPRect&, const CGPRect&, WidgetDrawContext*) {}
    // The feedback of a drag step into the prepared piece, before the buddy is drawn over it;
    // rect is the feedback rectangle. Nothing here.
    virtual void DrawDragFeedback(IGPSurface*, const CGPRect&, const CGPPoint&, const CGPPoint&,
                                  const CGPPoint&, CMouserTrackInfo*)
    {
    }
    // Whether the feedback keeps to the buddy's own size (the second variant); else it
    // is inflated by 2 pixels.
    virtual bool HasFrame() { return false; }
    bool OfferMouseToInner(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                           CWidgetInputEvent* event) override;
    // The draw agent of a drag: without parameters here.
    virtual RefPtr<IGPWidgetImpl> MakeDragAgent();
    // The buddy's measured size; (0, 0) without one.
    CGPPoint MeasureBuddy(ArrangeContext* context);

private:
    // Takes the buddy's room out of the rectangle on the axis (0 horizontal).
    void TakeRoom(uint8_t axis, const CGPPoint& buddySize, CGPRect* rect);
    // The rectangle the inner widget gets inside the positioner's rectangle.
    CGPRect InnerRect(const CGPRect& rect, ArrangeContext* context);
    // The inner widget's rectangle from the corner of the event's rectangle (the
    // positioner's place; an unset one counts as empty).
    CGPRect InnerPlace(const CWidgetInputEvent* event);
    void RunPass(ArrangeContext* context, ArrangeContext* parent, uint8_t axis);
    // The buddy arrangement step: places the position seat on the axis in the content
    // rectangle and runs its pass.
    void ArrangeBuddy(const CGPRect& content, ArrangeContext* context, ArrangeContext* parent, uint8_t axis);
    // The buddy's rectangle of the size centred on the point.
    static CGPRect CentredAt(const CGPPoint& size, const CGPPoint& point);
    // Draws the inner widget in the room it has, then the buddy; rect in window coordinates.
    bool DrawParts(IGPSurface* surface, const CGPRect& rect, WidgetDrawContext* context, bool viaRect,
                   const CGPRect* innerRect);

    int8_t m_margins[4] = {0, 0, 0, 0};
    RefPtr<CWidgetSeatPosition> m_seat; // owned; null only when memory ran out
};
