#pragma once

#include <cstdint>

#include "GP/IGPWidget2.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

class CLQObjectList;
class IGPFindRectCallback;
class CLQPainterManager;

// Bits of the widget flag word.
inline constexpr uint32_t kWidgetIdMask = 0x07FFFFFF;      // bits 0-26: the id, 0 = none
inline constexpr uint32_t kWidgetFocuserBelow = 1u << 27;  // a focus behaviour lies below
inline constexpr uint32_t kWidgetNamesRemoved = 1u << 28;  // id and name withdrawn from a table
inline constexpr uint32_t kWidgetPassEvents = 1u << 29;    // unhandled events go to the parent
inline constexpr uint32_t kWidgetTransientMark = 1u << 30; // CommonAncestorWidget's mark
inline constexpr uint32_t kWidgetControlFlag = 1u << 31;   // the public control's own bit

// Kind numbers the widget core tests with IsTypeOf.
inline constexpr int kKindFocusBehaviour = 5;
inline constexpr int kKindExternalSeat = 6;
inline constexpr int kKindNameSpace = 7;
inline constexpr int kKindTotes = 8;
inline constexpr int kKindInsertedAsIs = 9;
inline constexpr int kKindSeat = 13;

// Request codes the widget base and the seats send or step on (the root's table gives
// them all).
inline constexpr uint8_t kRequestRectByPath = 1;
inline constexpr uint8_t kRequestRectInWindow = 2;
inline constexpr uint8_t kRequestRectInRoot = 3;
inline constexpr uint8_t kRequestFindRect = 4;
inline constexpr uint8_t kRequestCurrentMouser = 5;
inline constexpr uint8_t kRequestFocusedWidget = 6;
inline constexpr uint8_t kRequestBeginArrangeBatch = 7;
inline constexpr uint8_t kRequestArrange = 8;
inline constexpr uint8_t kRequestEndArrangeBatch = 9;
inline constexpr uint8_t kRequestLockRedraw = 10;
inline constexpr uint8_t kRequestRedraw = 11;
inline constexpr uint8_t kRequestUnlockRedraw = 12;
inline constexpr uint8_t kRequestDescribeLocation = 13;
inline constexpr uint8_t kRequestLayer = 14;
inline constexpr uint8_t kRequestDropSizeCache = 15;
inline constexpr uint8_t kRequestHold = 16;
inline constexpr uint8_t kRequestRelease = 17;

// Notices a widget passes up its chain (NotifyParent).
inline constexpr uint32_t kNoticeMark = 32;
// Every part of the state record: the seats above fill all of it.
inline constexpr uint32_t kNoticeArrangeSettings = 255;

// Name-table modes.
inline constexpr uint8_t kNamesIds = 0;
inline constexpr uint8_t kNamesNames = 1;
inline constexpr uint8_t kNamesBoth = 2;

// The base implementation every widget class derives from: the five-field record
// (count word, name, flag word, public control, owner) and a neutral answer for every
// slot of IGPWidget2 and of its own, which the widget families override. State that
// outlives a widget's place in a window (subscribers, totes, former owners, parked
// focusers and names) lives in the widget-layer registry keyed by the widget's address,
// so that a widget stays five fields.
//
// Ownership: a widget is owned by a seat or directly by another widget (the owner field,
// not counted); a widget never frees its parent. The count is not atomic: a widget belongs
// to the user-interface thread.
class IGPWidgetImpl : public CLQRefCountImpl<IGPWidgetImpl, CLQObjectImpl<IGPWidget2>>
{
public:
    IGPWidgetImpl(const IGPWidgetImpl&) = delete;
    IGPWidgetImpl& operator=(const IGPWidgetImpl&) = delete;

    // IQXVObject
    // True for "check_widget" only, without regard to case.
    bool IsKindOf(const char* kind) override;
    // "id" through SetUInt and "name" through SetString.
    void SaveProperties(IBDPropBag* properties) override;
    // NewSeatIterator(1), so the object-tree writer stores a widget's seats as its children.
    IQXVObjectIterator* CreateChildIterator() override;
    // Deletes the widget at once, whatever its count.
    void Destroy() override;
    // "timer" (without regard to case) from the window's timer list: OnTimer(id, tick).
    void Notify(const char* name, uint32_t id, int64_t time) override;

    // IGPWidget2
    uint32_t GetId() override { return m_flags & kWidgetIdMask; }
    void SetId(uint32_t id) override;
    const char* GetName() override { return m_name; }
    void SetName(const char* name) override;
    IGPWindow* GetGPWindow() override;
    IGPGridding* GetGridding(uint8_t*) override { return nullptr; }
    IGPWidgetSeatImpl* GetEnclosingSeat() override { return GetSeat(true); }
    IQXVObject* GetSeatObject() override;
    uint8_t GetDirection() override;
    void NotifyParentShort(uint32_t code, void* record, uintptr_t value) override;
    int32_t GetOwnerSeatCount() override;
    int32_t GetSeatCount() override { return 0; }
    IQXVObjectIterator* NewChildIterator(uint32_t) override { return nullptr; }
    IQXVObjectIterator* NewSeatIteratorFor(uint32_t flag) override { return NewSeatIterator(flag); }
    void RemoveAllChildren(bool) override {}
    WindowWidgetContext* GetWindowContext() override;
    IGPWidgetSeatImpl* GetSeat(bool searchUp) override;
    IGPWidgetSeatImpl* GetEffectiveSeat(bool* isOther) override;
    IGPWidgetSupplier* GetSupplier() override { return nullptr; }
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl*) override { return nullptr; }
    IGPScroller* GetSuppliedScroller() override { return nullptr; }
    IGPPopupper* GetPopupper() override;
    IBDStringArray* GetStringArray() override { return nullptr; }
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    void RequestFocus(bool) override {}
    bool HasRole(uint32_t) override { return false; }
    // See note [request bubbling] in IGPWidgetImpl.cpp.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    bool OnMouseBubble(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool HitTestPoint(const CGPPoint* point, SeatStackRecord* seatRecord) override;
    IGPWidgetImpl* FindWidgetAt(const CGPPoint* point, IGPWidgetImpl* start, uint32_t flag,
                                IGPWidgetSeatImpl** seat) override;
    bool DrawInRect(IGPSurface*, const CGPRect*, WidgetDrawContext*) override { return false; }
    bool IsRequestTarget() override { return false; }
    bool AdjustContextOffset(CGPPoint*) override { return false; }
    IGPWidget2* GetParent() override;
    void RemoveChild(IGPWidgetImpl* child) override;
    void GetScrollOffset(int32_t* x, int32_t* y) override;
    int32_t GetDepth() override;
    IQXVObject* GetPager() override;
    IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) override;
    bool IsOpaque() override { return false; }
    void DropSizeCacheUp() override;
    IQXVObject* GetInheritedAdjuster() override;
    void SetRole(uint32_t) override {}
    CWidgetNameTable* GetNameSpace(uint8_t mode) override;
    IQXVObject* GetControl() override { return m_control; }
    int32_t GetIndex() override { return 0; }
    bool OnNeighbourLeaving(IGPWidgetSeatImpl*) override { return false; }
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;
    bool MoveChildSeat(SeatStackRecord*, const CGPRect*, IGPWidgetImpl*, bool, bool) override
    {
        return false;
    }
    bool AdjustChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    bool GetChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void OnChildAttached(IGPWidgetImpl* newcomer) override;
    void OnChildDetached(IGPWidgetImpl* widget) override;
    void AddFocuser(IGPWidgetImpl* focuser) override;
    void AskParent(uintptr_t a, uintptr_t b, uintptr_t c) override;
    void Refresh(bool rearrange) override;

    // Operations of the widget base, in slot order.
    virtual bool IsDisplayable() { return true; }
    virtual void AdjustDisplay(uint8_t*) {}
    virtual void AddHoverLevel(ArrangeContext*) {}
    virtual bool HasFocuserBelow() { return (m_flags & kWidgetFocuserBelow) != 0; }
    virtual void SetFocuserBelow(bool below);
    virtual bool OfferKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record);
    virtual bool OfferChar(const char* text, CWidgetKeyEvent* record);
    virtual bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) { return false; }
    virtual bool AcceptsInput(CWidgetInputEvent* event);
    // Hook run before a probe a seat forwarded to this widget reaches it (the event's
    // origin and rectangle are the seat part's): the widget may move them to where it lies.
    virtual void OnForwardedHit(const CGPPoint*, CWidgetInputEvent*) {}
    // Hook (tree layouts): the widget leaves its seat.
    virtual void OnSeatLeaving(IGPWidgetSeatImpl*) {}
    // Hooks (edit widgets, graph plotter): focusable when a child is; the setter passes the
    // value to every child. OnFocusChanged: behaviours and edit widgets.
    virtual bool IsFocusable();
    virtual void SetFocusable(bool focusable);
    virtual void OnFocusChanged(bool) {}
    virtual bool OnKey(uint32_t, uint32_t, uint32_t, CWidgetKeyEvent*) { return false; }
    virtual bool OnChar(const char*, CWidgetKeyEvent*) { return false; }
    virtual bool OnMouseButton(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) { return false; }
    virtual bool OnPressTaken(const CGPPoint*, CWidgetInputEvent*) { return false; }
    virtual bool OnMouseEnter(const CGPPoint*, CWidgetInputEvent*) { return false; }
    virtual bool OnMouseMove(const CGPPoint*, CWidgetInputEvent*) { return false; }
    virtual bool OnMouseLeave(const CGPPoint*, CWidgetInputEvent*) { return false; }
    // Hook (dropper): the pointer of a drag left the widget.
    virtual bool OnDragLeave(const CGPPoint*, CWidgetInputEvent*) { return false; }
    virtual void OnStateChanged(uint32_t, uint32_t, uint32_t) {}
    // A hover value changed from old to new; the widget counts what it did into *counter
    // (may be null).
    virtual void OnStateChangedQuiet(uint32_t, uint32_t, int32_t*) {}
    virtual bool ScrollBy(float, float, bool) { return false; }
    // Hook (tables, lists, behaviours): selects what the rectangle covers.
    virtual bool SelectInRect(const CGPRect*, CWidgetInputEvent*, bool) { return false; }
    virtual IGPWidgetImpl* ChildAt(const CGPPoint*, bool, CWidgetInputEvent*) { return nullptr; }
    // Hooks (list layouts, section widget). A list node whose chain-flagged seat is cleared
    // offers it (own seat, cleared seat) to the widgets before it until one answers true.
    virtual void OnSeatCleared(IGPWidgetSeatImpl*) {}
    virtual bool OnMarkedSeatCleared(IGPWidgetSeatImpl*, IGPWidgetSeatImpl*) { return false; }
    // Timer hooks: the families that use timers keep running marks per id; the base keeps
    // none (see note [widget timers] in IGPWidgetImplTimers.cpp).
    virtual uint16_t GetMinTimerInterval() { return 90; }
    virtual bool IsTimerRunning(uint16_t) { return false; }
    virtual void SetTimerRunning(uint16_t, bool) {}
    virtual void OnTimer(uint16_t, uint64_t) {}
    // Axis 1 horizontal, 0 vertical; 255 takes the parent's.
    virtual uint8_t GetVisiblePercent(uint8_t) { return 0; }
    virtual void SetVisiblePercent(uint8_t, int32_t) {}
    virtual int8_t GetInheritedVisiblePercent(uint8_t) { return 0; }
    virtual bool IsHoverTracked() { return false; }
    virtual void SetHoverTracked(bool) {}
    virtual uint8_t GetVisibility() { return 3; }
    virtual void SetVisibility(uint8_t) {}
    virtual bool GetOption2() { return false; }
    virtual void SetOption2(bool) {}
    virtual bool GetOption13() { return false; }
    virtual void SetOption13(bool) {}
    // The painter of the index from the manager given, else from the widget's own; null
    // without one.
    virtual IGPPainter* GetPainter(int index, IGPPainterManager* manager);
    // The painter-manager part of a painting widget, null here. It is the selector class
    // rather than its interface because drawing also draws its further providers' painters,
    // which the interface does not reach.
    virtual CLQPainterManager* GetPainterManager() { return nullptr; }
    virtual bool Draw(IGPSurface*, WidgetDrawContext*) { return false; }
    // The draw hook, where each family paints itself through its painter and draws its
    // children; nothing here.
    virtual bool OnDrawChildren(IGPSurface*, const CGPRect*, WidgetDrawContext*) { return false; }
    // Hook (scrolling behaviours): the scroller part.
    virtual IGPScroller* GetScroller() { return nullptr; }
    virtual bool GetOption11() { return false; }
    virtual void SetOption11(bool) {}
    virtual bool GetOption12() { return false; }
    virtual void SetOption12(bool) {}
    virtual void DropSizeCache(bool) {}
    virtual void GetCachedSize(int32_t*, int32_t*, bool) {}
    virtual void SetCachedSize(int32_t, int32_t, bool) {}
    virtual bool IsSizeCached() { return false; }
    virtual void SetSizeCached(bool) {}
    // Hook (layouts): resets the cached size when d is 0 and passes the four values to
    // every seat.
    virtual void ResetSeatSizes(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {}
    virtual void OnSeatClamp(int32_t*, uint8_t, bool) {}
    // Hook (layouts, behaviours): locates an offset inside the widget.
    virtual bool LocateAt(uintptr_t, uintptr_t) { return false; }
    virtual bool GetContentSize(ArrangeContext*, int32_t*, int32_t*) { return true; }
    virtual void DoHorzArrange(ArrangeContext*, ArrangeContext*) {}
    virtual void DoVertArrange(ArrangeContext*, ArrangeContext*) {}
    // Hooks (tables, anchorets): the bound value an action button pushes or asks.
    // SetBoundValue passes (value, flag) to SetValue here.
    virtual void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag);
    virtual void GetBoundValue(IGPWidgetImpl*, uint32_t, int32_t*) {}
    virtual void IsBoundHidden(IGPWidgetImpl*, uint32_t, int32_t, bool*) {}
    // Hooks (flip layouts): the four-bit play value.
    virtual bool IsPlayValue(uint8_t) { return false; }
    virtual void SetPlayValue(uint8_t) {}
    // Writes the id and name into the record and sends request 13 with no sender.
    virtual void DescribeLocation(WidgetLocation* location);
    // RegisterNames on every child.
    virtual void RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove);
    // The first child (depth first) whose id matches, that answers the kind in flags, or
    // whose name matches; null without one.
    virtual IGPWidgetImpl* FindChild(uint32_t id, const char* name, const char* path, uint32_t flags);
    // Takes bit 31 from the other widget's flag word; bits 0-30 stay.
    virtual void CopyFlags(IGPWidgetImpl* other);

protected:
    // A widget goes with its last Release (or Destroy); see note [destruction] in the .cpp.
    virtual ~IGPWidgetImpl();

public:
    // Hook (behaviours): whether no child is there.
    virtual bool IsSeatListEmpty() { return false; }
    // Hook (anchorets): whether the value's low byte is the kind byte.
    virtual bool TestWidget(uint32_t) { return false; }
    // Hook (wrapping layouts): breaks the widget within a limit; null when it does not break.
    virtual IQXVObject* BreakAt(uintptr_t, uintptr_t, uintptr_t) { return nullptr; }
    virtual IQXVObjectIterator* NewSeatIterator(uint32_t) { return nullptr; }
    // Hook (list layouts, toolbar): an iterator over a range of seats.
    virtual IQXVObjectIterator* NewSeatRangeIterator(IGPWidgetSeatImpl*, IGPWidgetSeatImpl*, uint32_t)
    {
        return nullptr;
    }
    // Hook (behaviours, text widgets): the font of the widget's text.
    virtual CGPFont* GetFont() { return nullptr; }
    // Hook: whether the widget holds children.
    virtual bool IsContainer() { return false; }
    // Puts a widget into the layout and answers its new seat; null here.
    virtual IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl*, bool) { return nullptr; }
    // Hooks (list, flip and panel layouts; layouts and behaviours): inserts in front, or
    // after a seat (in front for null).
    virtual IGPWidgetSeatImpl* InsertChildFront(IGPWidgetImpl*, bool) { return nullptr; }
    virtual IGPWidgetSeatImpl* InsertAfterSeat(IGPWidgetSeatImpl*, IGPWidgetImpl*, bool) { return nullptr; }
    // Hook (list layouts): links a new seat, emptied of any widget, after the seat.
    virtual void InsertSeatAfter(IGPWidgetSeatImpl*, IGPWidgetSeatImpl*) {}
    // See note [child copies] in IGPWidgetImpl.cpp; the first argument is not used.
    virtual void AddChildCopy(uintptr_t ignored, IGPWidgetImpl* source);
    // Hook (list widgets): appends a selectable item.
    virtual void AppendSelectable(IGPWidgetImpl*, bool, uint32_t) {}
    // Hook (list and flip layouts): seats the widget in the seat.
    virtual void SetSeatWidget(IGPWidgetSeatImpl*, IGPWidgetImpl*) {}
    virtual void SetWrappedWidget(IGPWidgetImpl*) {}
    // Hook (flip and layer layouts, radio widgets): selects the value.
    virtual void SetValue(int32_t, bool) {}
    // Hook (list layouts): exchanges the contents of two seats.
    virtual void SwapSeats(IGPWidgetSeatImpl*, IGPWidgetSeatImpl*) {}
    virtual void RemoveSeat(IGPWidgetSeatImpl*) {}
    // Hook (layouts): passes a key value to the children until *stop is set.
    virtual void ForwardKey(uintptr_t, uint8_t*) {}
    // Hooks (list and flip layouts): the neighbours of a seat, null at the ends.
    virtual IGPWidgetSeatImpl* GetPrevSeat(IGPWidgetSeatImpl*) { return nullptr; }
    virtual IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl*) { return nullptr; }
    // See note [visiting] in IGPWidgetImpl.cpp.
    virtual void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d);
    virtual void VisitChildren(WidgetVisitRecord*, IGPWidgetVisiter*, uintptr_t, uintptr_t, uintptr_t,
                               uintptr_t)
    {
    }
    // Hook (composition widgets): the widget that really stands here.
    virtual IGPWidgetImpl* GetRealWidget() { return this; }
    // owner: a seat, a widget or null. Answers the parent after the call.
    virtual IGPWidget2* SetParent(IQXVObject* owner);
    // Records the owner as the former owner, then SetParent(null).
    virtual void DetachFromParent();
    // The owner (a seat or widget) no longer holds the widget: it let it go, took another
    // child or is going away. Nothing here, where SetParent already moved the one owner; a
    // widget listing several owners drops this one.
    virtual void ForgetOwner(IQXVObject*) {}
    // Behaviour widgets answer their inner widget (null when they hold a kind number).
    virtual IGPWidgetImpl* GetInnerWidget() { return nullptr; }
    virtual IGPWidgetImpl* GetContentWidget() { return this; }
    // Hook (popup sashes): the popup-state byte the window root clears when it lets the
    // window's popup-sash widget go.
    virtual void SetPopupState(uint8_t) {}
    // 6 = no direction; layouts answer their own, 2 meaning inherit.
    virtual uint8_t GetOwnDirection() { return 6; }
    // Hook (layouts, selectors): with true, resets the selection of every child.
    virtual void ResetSelection(bool reset);
    // Hooks (behaviours, selectors, radio widgets, lists): the chooser pointer.
    virtual void* GetItemData() { return nullptr; }
    virtual void SetItemData(void*) {}
    // Hooks (text, radio widgets, anchorets): the widget's state given to a value (flag,
    // value), and the widget's state taken from one.
    virtual void ReportState(uint32_t, IBDValue*) {}
    virtual void AcceptState(uint32_t, IBDValue*) {}
    virtual void MeasureSize(ArrangeContext*, int32_t*, int32_t*) {}
    // Hooks: the command, notice and state-change offers that composition widgets forward.
    virtual void OnCommand(uintptr_t) {}
    virtual void OnNotice(uintptr_t) {}
    virtual void OnStateChange(uintptr_t) {}
    // Hooks (scroll parts): the interaction state, and the part of a role.
    virtual uintptr_t GetInteractionState(bool) { return 0; }
    virtual IGPWidgetImpl* FindByRole(uint32_t) { return nullptr; }
    // Shrinks the rectangle to the part the widget is hit in. A class whose insets can grow
    // the rectangle (a negative margin) counts itself in CountInsetsReachingOut while it
    // holds such insets: hit walks then stop passing seats over on their rectangles alone.
    virtual void ApplyMargins(CGPRect*) {}
    virtual void ApplyMarginsForChildren(CGPRect*) {}
    virtual void SetMargins(int8_t, int8_t, int8_t, int8_t) {}
    // Request 11 with argument 1: a deferred redraw.
    virtual void RedrawLater();
    virtual void OnSeatModeChanged(bool, uint8_t, int32_t, uint8_t, int32_t) {}
    virtual void OnSeatMinChanged(uint8_t, int32_t, int32_t) {}
    virtual void OnSeatMaxChanged(uint8_t, int32_t, int32_t) {}
    // Hook (layouts): passes a value to every seat.
    virtual void BroadcastToSeats(uintptr_t) {}
    // Hook (list layouts): a hover value changed from old to new; every child seat hands it
    // to its widget's OnStateChangedQuiet, which counts into *counter (may be null).
    virtual void PassStateToChildren(uint32_t, uint32_t, int32_t*) {}
    // Hook (layouts that hold seats): the only maker of the layout's seats, so that a
    // subclass can supply its own seat class; with userPointer a seat that carries a user
    // word. One reference for the caller; null here and when memory runs out.
    virtual IGPWidgetSeatImpl* NewSeat(bool) { return nullptr; }
    // Fills the state an arrangement of the widget by itself starts from (display,
    // selected, enabled and mark): the notice of those parts climbs the widget's own chain.
    virtual void FillArrangedState(WidgetStateRecord* state);

    // Requests towards the window root (see note [request senders] in IGPWidgetImpl.cpp).
    uint8_t RequestArrange();
    void Redraw(bool deferred);
    void BeginArrangeBatch();
    void EndArrangeBatch(bool flush);
    void LockRedraw();
    void UnlockRedraw();
    void UnlockRedrawQuick();
    // With hold each widget up the chain is added to the list (or referenced without one);
    // without hold the list's objects are released, or each widget up the chain releases
    // one reference.
    void HoldAncestors(bool hold, CLQObjectList* list);
    IGPWidgetImpl* GetCurrentMouser();
    // The popup services' release of the window's mouser: with a current mouser in the
    // widget's window context, it is told OnMouseLeave (the point, may be null, and an
    // empty input record), dropped from the registry's mousers and the slot cleared.
    void ReleaseWindowMouser(const CGPPoint* point);

    // Widget timers, nodes (id, this widget) of the window's timer list; the context is
    // the widget's own when null (see note [widget timers] in IGPWidgetImplTimers.cpp). StartTimer
    // answers the running mark.
    bool StartTimer(WindowWidgetContext* context, uint32_t interval, uint16_t timerId);
    void StopTimer(WindowWidgetContext* context, uint16_t timerId);
    void SetOrRestartTimer(WindowWidgetContext* context, uint32_t interval, uint16_t timerId);

    // Events (see note [events] in IGPWidgetImpl.cpp). Answers whether it was handled.
    bool FireEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, bool throughRaiseEvent);
    // The eventer is not counted; see CWidgetEventers::Add.
    void AddEventer(IGPWidgetEventer* eventer, int8_t priority, bool always);
    void RemoveEventer(IGPWidgetEventer* eventer);
    void RemoveEventerById(uint64_t id);
    bool HasEventer(uint64_t id);
    IGPWidgetEventer* GetFirstEventer();

    // Removes the widget from its parent; answers what the final release answered, 0
    // without a parent.
    int Detach();
    // With addReference the control takes a reference and the previous one is released;
    // without it the pointer is stored as it stands (the widget takes over the reference
    // the control was made with). The destructor releases the stored control.
    void SetControl(IQXVObject* control, bool addReference);
    // The widget's property bag from the registry, made when asked; null without one.
    IBDPropBag* GetTote(bool create);
    bool IsNamed(const char* name);
    bool HasId(uint32_t id) { return (id & kWidgetIdMask) == GetId(); }
    bool HasName() { return m_name != nullptr && m_name[0] != '\0'; }
    bool IsSeated();
    // The surface of the widget's platform window, null without one; for measuring text
    // outside a draw pass.
    IGPSurface* GetSurface();

    // Lookups within the widget's scope (see note [lookup] in WidgetNameScope.cpp).
    IGPWidgetImpl* FindById(uint32_t id, const char* path);
    IGPWidgetImpl* FindByName(const char* name, const char* path);
    IGPWidgetImpl* FindByPath(const char* text, bool numeric);
    IGPWidget2* FindAncestorById(uint32_t id);
    IGPWidget2* FindAncestorByName(const char* name);
    // Walks up from the descendant until this widget; true and this widget's child on the
    // way, or with a null this (called on null) the topmost ancestor; false otherwise.
    static bool GetChildOnPath(IGPWidgetImpl* self, IGPWidgetImpl* descendant, IGPWidget2** child);

    // The flag word's fields without touching any name table (the name tables use them).
    void SetIdRaw(uint32_t id) { m_flags = (m_flags & ~kWidgetIdMask) | (id & kWidgetIdMask); }
    // Replaces the name copy; false, with the name unchanged, when memory runs out.
    bool SetNameRaw(const char* name);
    uint32_t GetFlags() const { return m_flags; }
    bool GetPassEvents() const { return (m_flags & kWidgetPassEvents) != 0; }
    void SetPassEvents(bool pass);
    bool GetTransientMark() const { return (m_flags & kWidgetTransientMark) != 0; }
    void SetTransientMark(bool mark) { SetFlag(kWidgetTransientMark, mark); }
    bool GetControlFlag() const { return (m_flags & kWidgetControlFlag) != 0; }
    void SetControlFlag(bool flag) { SetFlag(kWidgetControlFlag, flag); }
    bool AreNamesRemoved() const { return (m_flags & kWidgetNamesRemoved) != 0; }
    // Adds the widget and its subtree to the table (mode 0 ids, 1 names, 2 both) or
    // removes them; bit 28 takes the remove flag.
    void RegisterNames(CWidgetNameTable* table, uint8_t mode, bool remove);
    // Takes the source's bit 31, then merges the source's children into this widget's.
    void MergeChildren(IGPWidgetImpl* source, bool byId);

    // When the owner is a seat, it is replaced by the new owner without any notice.
    void ReplaceSeatOwner(IQXVObject* owner);

    // The nearest enclosing seat (searching up) of the kind, or null.
    IGPWidgetSeatImpl* FindSeatOfKind(int kind);
    // With askChain the mark notice 32 climbs and the mark a seat filled in is answered;
    // without it the enclosing seat's mark, 3 without a seat.
    uint8_t GetSeatMark(bool askChain);
    void SetSeatMark(uint8_t mark);
    // The enclosing seat's rectangle (or the given one in its owner's coordinates) in window
    // coordinates; empty without a seat.
    void GetRectInWindow(const CGPRect* rect, CGPRect* out);
    // The enclosing seat's FindRect; null without a seat.
    IGPFindRectCallback* FindRectViaSeat(IGPFindRectCallback* callback);
    // The widget and its subtree leave the name tables above it (run when its seat is
    // emptied or destroyed).
    void UnregisterName();
    // The event's pressed-widget slot takes this widget; another widget in it is told
    // OnPressTaken first. Nothing without a slot.
    void SetCaptureWidget(const CGPPoint* point, CWidgetInputEvent* event);
    // The widget's painter of index 0 draws with a painter record {0, owner, state, item,
    // params}.
    void DrawWithPainter(IGPSurface* surface, IGPWidget* owner, const CGPRect* rect, WidgetStateRecord* state,
                         void* item, IBDPropBag* params);

    // The owner field: a seat, a widget or null; not counted.
    IQXVObject* GetOwner() const { return m_owner; }

    // Widgets alive in the process, read by tests that check a window's release. Any
    // thread: loaders make widgets off the user-interface thread.
    static int32_t GetLiveCount();
    // How many widgets (or effect lists) of the process hold insets that reach outside
    // their seat (see ApplyMargins); each class that can hold such insets counts itself in
    // while it does, from its setters, copies and destructor. Any thread: loaders set
    // insets off the user-interface thread.
    static void CountInsetsReachingOut(bool before, bool after);
    static bool InsetsMayReachOut();
    // Whether the insets grow the rectangle on some side (a negative one).
    template <typename T> static bool InsetsReachOut(const T (&insets)[4])
    {
        return insets[0] < 0 || insets[1] < 0 || insets[2] < 0 || insets[3] < 0;
    }

protected:
    // The count word starts at the given count; only bit 29 of the flag word is set.
    explicit IGPWidgetImpl(uint32_t initialCount);
    // The clone step: the whole flag word, a copy of the name, the source's subscribers;
    // no control, no owner, and no name table until the copy is placed.
    IGPWidgetImpl(IGPWidgetImpl& source, uint32_t initialCount);
    // The low byte of the count word, which the count leaves to the widget class.
    uint8_t GetCountByte() const { return m_count.GetFlags(); }
    // The whole count word: the count in bits 8-31, the class's byte below it.
    uint32_t GetCountWord() const { return (m_count.GetCount() << 8) | m_count.GetFlags(); }
    void SetCountByte(uint8_t value) { m_count.SetFlags(value); }

private:
    friend CLQRefCountImpl<IGPWidgetImpl, CLQObjectImpl<IGPWidget2>>;

    void SetFlag(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    // The owner as a widget, null when it is a seat or absent.
    IGPWidget2* OwnerWidget() const;
    bool OwnerIsSeat() const;
    // The owner as a seat, null when it is a widget or absent.
    IGPWidgetSeatImpl* OwnerSeat() const;
    // Sends a request built here up from this widget and finishes it.
    void SendRequest(uint8_t code, CWidgetRequest& request);

    CLQRefCount m_count;
    char* m_name = nullptr; // owned copy, null when unnamed
    uint32_t m_flags = kWidgetPassEvents;
    IQXVObject* m_control = nullptr; // holds one reference, released by the destructor
    IQXVObject* m_owner = nullptr;   // not counted
};

// From the widget up to the one below the root, each widget drops its cached size and its
// seat, when it has one, is marked dirty on both axes: the widget is measured anew, as
// when a toolbar's overflow menu empties. Null does nothing.
void DropSizeCachesUpward(IGPWidgetImpl* widget);
