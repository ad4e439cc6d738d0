#pragma once

#include <cstdint>

#include "GP/IGPWindowDragger.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

class IGPWidget2Chooser;

// The kind number mouse behaviours answer to IsTypeOf.
inline constexpr int kKindMouser = 4;

// Widget events of the mouse behaviours.
inline constexpr uint32_t kEventPress = 1;
inline constexpr uint32_t kEventClick = 2;
inline constexpr uint32_t kEventRelease = 3;
inline constexpr uint32_t kEventHover = 8;

// Mouse states: also the variant index of mouse-dependent styles.
inline constexpr uint8_t kMouseNormal = 0;
inline constexpr uint8_t kMouseHover = 1;
inline constexpr uint8_t kMousePressedIn = 2;
inline constexpr uint8_t kMousePressedOut = 3;

// Bits of the mouse options; bits 1-3 hold the mouse state.
inline constexpr uint8_t kMouserEnabled = 0x01;
inline constexpr uint8_t kMouserIgnorePresses = 0x10;
inline constexpr uint8_t kMouserFollowOuter = 0x20;
inline constexpr uint8_t kMouserPassOn = 0x40;
inline constexpr uint8_t kMouserNoHoverCursor = 0x80;
// Bits of the state options; bits 5-7 belong to the subclasses.
inline constexpr uint8_t kMouserTimer1 = 0x01;
inline constexpr uint8_t kMouserTimer2 = 0x02;
inline constexpr uint8_t kMouserHoverDescendants = 0x04;

// Cursor kinds a mouser shows: the hover cursor and the cursors of the three buttons.
inline constexpr uint8_t kCursorHover = 0;
inline constexpr uint8_t kCursorLeftPress = 1;
inline constexpr uint8_t kCursorRightPress = 2;
inline constexpr uint8_t kCursorMiddlePress = 3;

// The behaviour that gives its inner widget a pointer life: it follows the pointer, keeps
// a mouse state that the inner widget's painters and styles see, tracks a left press
// through the platform window's drag loop (it is the IGPWindowDragger it hands the
// window), raises the press, click, release and hover events, shows the cursors of the
// window's cursor supplier and hands the wheel to its inner widget. See note [mouser] in
// CLQMouser.cpp for the state machine.
//
// Counted as the widget base; the window's mouser slot names it without a reference and
// its destructor clears that slot. User-interface thread only.
class CLQMouser : public CLQWidgetIncarnate, public IGPWindowDragger
{
public:
    // inner: the embodied widget (referenced, may be null). Presses are ignored until
    // SetIgnorePresses(false).
    CLQMouser(IGPWidgetImpl* inner, uint32_t initialCount, uint8_t mouseOptions);
    // A mouser that stands alone with a kind number.
    CLQMouser(uint8_t kind, uint32_t initialCount, uint8_t mouseOptions);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;
    bool IsTypeOf(int type) override { return type == kKindMouser; }

    // IGPWidget2
    // A code with bit 0x40 asks the mouse state into the record's state byte.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    bool OnMouseBubble(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // Role 0 asks whether a mouser encloses the widget: a mouser does; any other role is the
    // parent's answer.
    bool HasRole(uint32_t role) override;

    // IGPWidgetImpl
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnMouseMove(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;
    uint16_t GetMinTimerInterval() override { return 60; }
    bool IsTimerRunning(uint16_t timerId) override;
    void SetTimerRunning(uint16_t timerId, bool running) override;
    void OnTimer(uint16_t timerId, uint64_t tick) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;

    // IGPWindowDragger: the tracker steps of a left press (value1 is the track record).
    bool Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2) override;
    bool Move(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
              uintptr_t value1, uintptr_t value2) override;
    void End(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
             uintptr_t value1, uintptr_t value2) override;

    // Operations the mouser adds, in slot order.
    virtual int8_t GetHoverDelay() { return m_hoverDelay; }
    virtual bool NeedsInnerWidget() { return true; }
    // rect: the seat in window coordinates; true starts tracking.
    virtual bool PrepareTrack(CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record);
    virtual void OnMouseStateChanged(uint8_t, uint8_t) {}
    // The object whose chooser a click selects through; null asks the parent.
    virtual IGPWidget2Chooser* GetSelectionSource() { return nullptr; }
    // The widget that raises press, click and release: the inner widget.
    virtual IGPWidgetImpl* GetEventTarget() { return GetInnerWidget(); }
    virtual bool OnClickAction(IGPWindow*, CWidgetInputEvent*, const CGPPoint*) { return false; }
    virtual bool OnWheel(const CGPPoint* point, CWidgetInputEvent* event);
    virtual void OnDragMove(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&, CMouserTrackInfo*)
    {
    }
    virtual void DrawDragMove(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&,
                              CMouserTrackInfo*)
    {
    }
    virtual bool OnDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&, CMouserTrackInfo*)
    {
        return false;
    }
    virtual void AfterDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&,
                              CMouserTrackInfo*)
    {
    }
    // Raises event 8 from the inner widget.
    virtual void OnHover();
    virtual void OnHoverReset() {}
    // which 0: the mouse options' no-hover-cursor bit for kind 0, else the kind options'
    // no-pressed-cursor bit.
    virtual bool IsCursorSuppressed(uint8_t which, uint8_t kind);
    virtual void ShowCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind);
    virtual void OnPointerMove(const CGPPoint*, CWidgetInputEvent*, uint8_t, uint8_t) {}
    virtual void RestoreCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind);

    // Settings: each writes one bit or byte and asks for nothing.
    void SetEnabled(bool enabled) { PutBit(m_mouseOptions, kMouserEnabled, enabled); }
    bool IsEnabled() const { return (m_mouseOptions & kMouserEnabled) != 0; }
    void SetIgnorePresses(bool ignore) { PutBit(m_mouseOptions, kMouserIgnorePresses, ignore); }
    void SetFollowOuter(bool follow) { PutBit(m_mouseOptions, kMouserFollowOuter, follow); }
    void SetPassOn(bool passOn) { PutBit(m_mouseOptions, kMouserPassOn, passOn); }
    // which true: the kind options' bit 7 (pressed cursors), else the mouse options'.
    void SetCursorSuppressed(bool which, bool suppressed);
    bool GetCursorSuppressed(bool which) const;
    void SetHoverDelay(int8_t delay) { m_hoverDelay = delay; }
    void SetHoverFollowsDescendants(bool follow) { PutBit(m_stateOptions, kMouserHoverDescendants, follow); }
    bool GetHoverFollowsDescendants() const { return (m_stateOptions & kMouserHoverDescendants) != 0; }
    uint8_t GetMouseState() const { return static_cast<uint8_t>((m_mouseOptions >> 1) & 7); }
    uint8_t GetMouseOptions() const { return m_mouseOptions; }
    // The behaviour kind: 1 scrolls the inner widget by the wheel; draggers keep their
    // default style here.
    uint8_t GetMouseBehaviour() const { return m_kindOptions & 0x7F; }
    void SetMouseBehaviour(uint8_t kind)
    {
        m_kindOptions = static_cast<uint8_t>((m_kindOptions & 0x80) | (kind & 0x7F));
    }
    // Raises the code from the mouser itself with the mouse bag of the record's seat.
    void FireMouseEvent(uint32_t code, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                        CMouserTrackInfo* record);
    // The chooser a click selects through: GetSelectionSource, else the parent's for this
    // child; *clicked may name another widget as the clicked one (it starts as null).
    IGPWidget2Chooser* GetChooser(IGPWidgetImpl** clicked);

protected:
    CLQMouser(CLQMouser& source, uint32_t initialCount);
    // Leaves the registry's mousers, which clears the window slot still naming it.
    ~CLQMouser() override;

    static void PutBit(uint8_t& byte, uint8_t bit, bool on) { byte = on ? (byte | bit) : (byte & ~bit); }
    uint8_t& StateOptions() { return m_stateOptions; }
    // The state-change step (see note [mouser]); redraw asks a deferred redraw even when
    // the state stays.
    void ChangeState(uint8_t state, bool redraw);
    void RedrawForState();
    // The inner widget's turn at pointer input, before the mouser's own. A mouser that
    // places its inner widget elsewhere in its rectangle moves the event's place there.
    virtual bool OfferMouseToInner(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                   CWidgetInputEvent* event)
    {
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    }
    // Whether the point lies in the rectangle, right and bottom edges outside.
    static bool InsideSeat(const CGPPoint& point, const CGPRect& seatRect);
    // The mouse bag of a press: "seat_origin", "seat_rect", "old_point", "point", "origin",
    // "in_me"; null when memory runs out.
    static RefPtr<IBDPropBag> MakeMouseBag(const CMouserTrackInfo* record, const CGPPoint& previous,
                                           const CGPPoint& point, const CGPPoint& start, bool inMe);
    static CMouserTrackInfo* TrackRecord(uintptr_t value)
    {
        return reinterpret_cast<CMouserTrackInfo*>(value);
    }

private:
    bool Dispatch(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event);
    bool TakeMouserSlot(IGPWidgetImpl** slot, const CGPPoint* point, CWidgetInputEvent* event);
    void TrackPress(const CGPPoint* point, CWidgetInputEvent* event);
    // The state shown while drawing: 1 while a mouser inside this one holds the slot and
    // the hover follows descendants.
    uint8_t ShownState(IGPWidgetImpl* currentMouser);
    // The click's chooser step: selects the target's seat; answers the widget that raises
    // the click (the chooser may name another).
    IGPWidgetImpl* SelectOnClick(IGPWidgetImpl* target);
    void EndTracking(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                     CMouserTrackInfo* record);

    uint8_t m_mouseOptions;
    uint8_t m_kindOptions = 0;
    uint8_t m_stateOptions = 0;
    int8_t m_hoverDelay = 0; // steps of 60 ms; 0 or less: no hover event
};
