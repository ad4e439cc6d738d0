#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "GP/IGPWidget.h"

// The role HasRole is asked with to learn whether a mouse behaviour encloses the widget.
inline constexpr uint32_t kRoleInMouser = 0;

// The widget interface that every widget and the window root layout answer: identity,
// parent walk, request bubbling, events, attach and detach notices and the window context.
// IGPWidgetImpl gives every operation a neutral base answer that the widget families
// override; an operation marked "hook" means something only to the families named. The
// order of the operations is fixed.
//
// Every argument is borrowed for the call and every answer borrowed from the widget unless
// said; texts are UTF-8. Everything runs on the user-interface thread.
class IGPWidget2 : public IGPWidget
{
public:
    // Bits 0-26 of the flag word; 0 = no id.
    virtual uint32_t GetId() = 0;
    // Only bits 0-26 count; registers the id in the id table above the widget.
    virtual void SetId(uint32_t id) = 0;
    // The name, or null; points into the widget until the name changes.
    virtual const char* GetName() = 0;
    // Copies the text; names compare without regard to case.
    virtual void SetName(const char* name) = 0;
    // The platform window of the widget's window context, null without one.
    virtual IGPWindow* GetGPWindow() = 0;
    // The gridding part of buddy widgets; scrolling layouts also write *overScroller.
    virtual IGPGridding* GetGridding(uint8_t* overScroller) = 0;
    // GetSeat with search.
    virtual IGPWidgetSeatImpl* GetEnclosingSeat() = 0;
    // Hook: an object of the enclosing seat's own.
    virtual IQXVObject* GetSeatObject() = 0;
    // 0 horizontal, 1 vertical, 6 none: the own direction, or the parent's when that is 2.
    virtual uint8_t GetDirection() = 0;
    // NotifyParent with no record pointer.
    virtual void NotifyParentShort(uint32_t code, void* record, uintptr_t value) = 0;
    // Hook: the seat count of the layout that owns the enclosing seat.
    virtual int32_t GetOwnerSeatCount() = 0;
    // Hook (list, array and flip layouts): the number of seats.
    virtual int32_t GetSeatCount() = 0;
    // A new iterator over the child widgets, owned by the caller (Destroy); its GetCurrent
    // answers IGPWidgetImpl pointers. Null without children.
    virtual IQXVObjectIterator* NewChildIterator(uint32_t flag) = 0;
    // A new iterator over the seats, owned by the caller.
    virtual IQXVObjectIterator* NewSeatIteratorFor(uint32_t flag) = 0;
    // Hook (list, array, table and flip layouts): every child seat goes; with keep the
    // empty seat list stays.
    virtual void RemoveAllChildren(bool keep) = 0;
    // The per-window runtime, null outside a window.
    virtual WindowWidgetContext* GetWindowContext() = 0;
    // The owner when it is a seat, else with searchUp the owner's own seat.
    virtual IGPWidgetSeatImpl* GetSeat(bool searchUp) = 0;
    // The seat that stands for the enclosing seat; *isOther (may be null) tells whether
    // that is another seat.
    virtual IGPWidgetSeatImpl* GetEffectiveSeat(bool* isOther) = 0;
    // Hook (composition widgets; behaviours ask their parent): the supplier behind a demander.
    virtual IGPWidgetSupplier* GetSupplier() = 0;
    // Hook (list layouts): the arrange setting of a seat.
    virtual CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl* seat) = 0;
    // Hook (the flip's scroller supplier; behaviours ask their parent).
    virtual IGPScroller* GetSuppliedScroller() = 0;
    // The popup service of the window; the parent's answer.
    virtual IGPPopupper* GetPopupper() = 0;
    // Hook (text widgets): the text as a string array.
    virtual IBDStringArray* GetStringArray() = 0;
    // Passes a notice to the owner; code 0 does nothing. record: the code's record.
    virtual void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) = 0;
    // Hook (focus behaviour; behaviours ask their parent): asks for or gives up the focus.
    virtual void RequestFocus(bool focus) = 0;
    // Hook (behaviours): whether the widget plays the role. Role 0 asks whether a mouse
    // behaviour encloses the widget: behaviours ask their content widget, a mouser answers
    // true.
    virtual bool HasRole(uint32_t role) = 0;
    // Climbs towards the window root; see IGPWidgetImpl.
    virtual void BubbleRequest(uint8_t code, CWidgetRequest* request) = 0;
    // Input that a child did not take; the parent's answer.
    virtual bool OnMouseBubble(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                               CWidgetInputEvent* event) = 0;
    virtual bool HitTestPoint(const CGPPoint* point, SeatStackRecord* seatRecord) = 0;
    // The widget under the point; *seat (may be null) receives its seat.
    virtual IGPWidgetImpl* FindWidgetAt(const CGPPoint* point, IGPWidgetImpl* start, uint32_t flag,
                                        IGPWidgetSeatImpl** seat) = 0;
    virtual bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) = 0;
    // A widget answering true takes over requests 8 and 11.
    virtual bool IsRequestTarget() = 0;
    // A widget answering true is recorded in the window context as the adjusting ancestor.
    virtual bool AdjustContextOffset(CGPPoint* offset) = 0;
    virtual IGPWidget2* GetParent() = 0;
    virtual void RemoveChild(IGPWidgetImpl* child) = 0;
    // Hook (scrolling layouts): minus the scroll positions.
    virtual void GetScrollOffset(int32_t* x, int32_t* y) = 0;
    // 1 without a parent.
    virtual int32_t GetDepth() = 0;
    // Hook (the pages layout; the parent's answer): the pages layouter part.
    virtual IQXVObject* GetPager() = 0;
    // Hook (layouts, selectors, behaviours; the parent's answer): the chooser of the children.
    virtual IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) = 0;
    // Hook (image widgets): whether the widget covers its whole rectangle.
    virtual bool IsOpaque() = 0;
    // Drops the cached size of the widget and of every ancestor.
    virtual void DropSizeCacheUp() = 0;
    virtual IQXVObject* GetInheritedAdjuster() = 0;
    // Hook (behaviours).
    virtual void SetRole(uint32_t role) = 0;
    // The name table above the widget: mode 0 ids, 1 names; null without one.
    virtual CWidgetNameTable* GetNameSpace(uint8_t mode) = 0;
    // The public control that fronts the widget, or null.
    virtual IQXVObject* GetControl() = 0;
    // Hook (flip layouts): the current index.
    virtual int32_t GetIndex() = 0;
    // Hook (chained seats): the widget of a following node may accept the removal of the
    // leaving seat's widget.
    virtual bool OnNeighbourLeaving(IGPWidgetSeatImpl* leavingSeat) = 0;
    // Offers the event to the subscribers, then to the parent; see IGPWidgetImpl.
    virtual bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                            IQXVObject** result) = 0;
    // Hooks (box, splitter, table and behaviours) that sash widgets call on the layout that
    // holds the two children beside them.
    virtual bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                               bool relative, bool final) = 0;
    virtual bool AdjustChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) = 0;
    virtual bool GetChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e) = 0;
    virtual void OnChildAttached(IGPWidgetImpl* newcomer) = 0;
    virtual void OnChildDetached(IGPWidgetImpl* widget) = 0;
    // Climbs to the window; parked in the registry at the top of a tree without one.
    virtual void AddFocuser(IGPWidgetImpl* focuser) = 0;
    // Hook (composition widgets): passes a question up with the asking child.
    virtual void AskParent(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
    // With rearrange a request for arrangement, else a deferred redraw.
    virtual void Refresh(bool rearrange) = 0;

protected:
    ~IGPWidget2() = default;
};
