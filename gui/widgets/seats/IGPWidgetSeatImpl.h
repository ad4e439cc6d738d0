#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

class IGPSeatStackerImpl;

// The seat that holds a child widget: the seat base with the child (one reference), the
// owner layout and the seat's rectangle in the owner's coordinates. The child's owner is
// the seat itself, and its parent the seat's owner. Requests of the child climb through
// the seat to the owner (see note [seat requests] in IGPWidgetSeatImpl.cpp). Every seat
// node of the layouts derives from it. Counted; user-interface thread only.
class IGPWidgetSeatImpl : public IGPWidgetSeatBase
{
public:
    // owner: the layout (or the window root) that holds the seat, not counted: it outlives
    // its seats. count: the references the maker holds.
    IGPWidgetSeatImpl(IGPWidget2* owner, uint32_t count);

    // IQXVObject
    // CloneFor with the same owner.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetPlacer
    void GetRectByRequest(const CGPRect* rect, CGPRect* out) override;
    void GetRectInWindow(const CGPRect* rect, CGPRect* out) override;
    void GetRectInRoot(const CGPRect* rect, CGPRect* out) override;
    uint8_t ClassifyInOwner(bool horizontal) override;
    // Pushes every place the seat stands at in window coordinates on the stacker (borrowed):
    // one, or one for each place a reference widget on the way up stands at; when no place
    // is collected, the rectangle the climb carried back, as GetRectInWindow answers.
    void GetPlacesInWindow(IGPSeatStackerImpl* stacker);
    // Appends the places of GetPlacesInWindow that have an area, oldest first; none while
    // the seat, or a seat it stands in, is hidden on an axis (it is not drawn).
    void GetDrawablePlacesInWindow(std::vector<CGPRect>* places);
    void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) override;
    // See note [refitting] in IGPWidgetSeatImpl.cpp.
    int32_t Remeasure(uint8_t axis, int32_t value, int32_t mode, int32_t reset) override;

    // IGPWidgetSeatBase
    IGPWidgetImpl* GetWidget() override { return m_child.Get(); }
    IGPWidget2* GetOwner() override { return m_owner; }
    CSeatsArrangeSetting* GetSharedSetting() override;
    // The base's step, then the child's names leave the name tables above it, the child is
    // released and the owner forgotten.
    void ClearChild() override;
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    uint32_t GetWindowEnableUp() override;

    // Operations added by the seat implementation, in slot order.
    // A new seat copied from this one for the owner, with a deep copy of the child; one
    // reference for the caller; null when memory runs out.
    virtual IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner);
    virtual IGPWidget2* GetOwnerWidget() { return m_owner; }
    // The seat that stands here: the seat itself (a tie seat answers its tied seat).
    virtual IGPWidgetSeatImpl* GetSelf() { return this; }
    // Neighbours in the owner's list (list nodes); null here.
    virtual IGPWidgetSeatImpl* GetPrevSeat(bool) { return nullptr; }
    virtual IGPWidgetSeatImpl* GetNextSeat(bool) { return nullptr; }
    virtual IGPWidgetSeatImpl* GetSeatOrder(bool) { return nullptr; }
    virtual void GetOwnRect(CGPRect* out);
    // The recorders' spans of the seat when a pair is given (an axis without a recorder keeps
    // the stored values), else the stored rectangle.
    virtual void GetRectThrough(CGPRect* out, const SeatRecorderPair* recorders);
    // Called last by every request that climbed through the seat; nothing here.
    virtual void OnBubbled(uint8_t, CWidgetRequest*) {}
    // The three bound-value hooks of tables and anchorets, forwarded to the child.
    virtual void ChildHook1(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag);
    virtual void ChildHook2(IGPWidgetImpl* button, uint32_t argument, int32_t* value);
    virtual void ChildHook3(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden);
    virtual void OnAfterPlace() {}
    virtual int32_t GetExtra() { return 0; }

    // Seats the widget (see note [seating] in IGPWidgetSeatImpl.cpp) and asks for the
    // owner's arrangement.
    void SetWidget(IGPWidgetImpl* widget);
    // Seats the widget and only drops the size caches from the owner up: for a caller that
    // decides itself whether the change needs an arrangement.
    void SetWidgetQuietly(IGPWidgetImpl* widget);
    // Seats null and answers the former child with one reference for the caller.
    [[nodiscard]] IGPWidgetImpl* TakeWidget();
    // See note [moving and wrapping] in IGPWidgetSeatImpl.cpp.
    bool MoveWidgetInto(IGPWidgetImpl* container, IGPWidgetImpl* widget);
    bool WrapWidget(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner, IGPWidgetImpl* widget);
    // Exchanges the children and every setting with the other seat; each seat keeps its
    // count, owner, rectangle and attachments; each child then belongs to its new seat.
    void SwapWith(IGPWidgetSeatImpl* other);
    // The child leaves (its former parent, the owner, is remembered) but stays seated.
    void DetachChild();
    // A new iterator over the children of the child's content widget when that is a
    // container; owned by the caller; null otherwise.
    IQXVObjectIterator* NewContentIterator(uint32_t direction);
    // Bubbles request 4 with the callback and answers the callback the request carried back.
    IGPFindRectCallback* FindRect(IGPFindRectCallback* callback);
    IGPWidgetSeatImpl* GetOwnerSeat(bool searchUp);
    void SeatRectInContext(const CGPPoint* origin, ArrangeContext* context, CGPRect* out);
    // The stored rectangle, written by the recorders during arrangement.
    void SetOwnRect(const CGPRect& rect) { m_rect = rect; }
    // The stored rectangle itself, whatever GetOwnRect answers.
    const CGPRect& GetStoredRect() const { return m_rect; }

protected:
    // The clone step: see note [seating].
    IGPWidgetSeatImpl(IGPWidgetSeatImpl& source, IGPWidget2* owner);
    ~IGPWidgetSeatImpl() override;

private:
    // Seats the widget without asking for arrangement.
    void SeatWidget(IGPWidgetImpl* widget);
    void RequestOwnerArrange();
    // Bubbles a rectangle request from this seat; with a stacker it collects the places.
    void SendRectRequest(uint8_t code, const CGPRect* rect, CGPRect* out,
                         IGPSeatStackerImpl* stacker = nullptr);
    // The step of a request at this seat; false when the request stops here.
    bool StepRequest(uint8_t code, CWidgetRequest* request);
    void StepRedraw(CWidgetRequest* request);
    // The child's names leave the tables above, and the child no longer names this seat.
    void LetChildGo();

    RefPtr<IGPWidgetImpl> m_child;
    IGPWidget2* m_owner; // not counted: the owner outlives its seats
    CGPRect m_rect;      // in the owner's coordinates
};
