#pragma once

#include <cstdint>

#include "GP/IGPWidgetVisiter.h"
#include "common/containers/CLQBinaryArrayT.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

class CLQFocuser;

// Key codes and flags the sash reads.
inline constexpr uint32_t kSashKeyTab = 0x7F000009;
inline constexpr uint32_t kSashShiftFlag = 0x20;

// A keyboard focus scope: the behaviour collects the focusers inside its inner widget in
// focus order (key value, then the order of collection), keeps which of them has the
// focus, moves the focus with Tab and Shift+Tab and gives keys first to the focused widget.
// One sash per window is the current one (the window context's current-sash field): input
// of kind 2 inside a sash makes it current, Shift+I activates an inactive sash and Shift+O
// leaves an active one. See note [sash] in CLQSash.cpp.
//
// The focused widget is not counted: the registry's weak slots clear it when it goes, and
// a detach below the sash that takes it out of the sash clears it too. The collected
// focusers are held with a reference each. Counted as the widget base; user-interface
// thread only.
class CLQSash : public CLQWidgetIncarnate, public IGPWidgetVisiter
{
public:
    // inner: referenced, may be null. Passes wheel input to the content, inactive, the
    // focusers to be collected.
    CLQSash(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // A code with bit 128 receives the sash's active byte in the record's enabled byte.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    // Request 6 is answered with the focused widget and ends here.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    void OnChildAttached(IGPWidgetImpl* newcomer) override;
    void OnChildDetached(IGPWidgetImpl* widget) override;
    // The newcomer becomes the focused widget unless the focused one holds a newer stamp;
    // the request ends here.
    void AddFocuser(IGPWidgetImpl* focuser) override;

    // IGPWidgetImpl
    // The focusers are collected again before the next move.
    void OnFocusChanged(bool) override { m_dirty = 1; }
    bool IsFocusable() override { return false; }
    // A sash is never focusable.
    void SetFocusable(bool) override {}
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;
    // Typed text goes to the focused widget of an active sash, as keys do; without one the
    // inner widget is offered it.
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // The state's enabled byte shows the sash's active byte while the inner widget draws.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // A sash collecting focusers does not reach into a nested sash: those focusers belong
    // to the nested scope. Other visitors pass through to the inner widget.
    void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b, uintptr_t c,
               uintptr_t d) override;

    // IGPWidgetVisiter: collects the focusers of the inner widget.
    bool IsStopped() override { return false; }
    bool Enter(IGPWidgetImpl* widget, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override;
    void AfterEnter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void BeforeLeave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}
    void Leave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override {}

    // A change asks a deferred redraw for the active look.
    virtual void SetActive(bool active);
    bool IsActive() const { return m_active != 0; }
    void SetPassToContent(uint8_t pass) { m_passToContent = pass; }
    uint8_t GetPassToContent() const { return m_passToContent; }
    // Focuses the collected focuser at the index: false out of range or when it already is
    // the focused widget.
    bool SetFocusIndex(int32_t index);
    // Releases every collected focuser.
    void ClearFocusers();
    int32_t GetFocuserCount() const { return m_focusers.GetCount(); }
    // No range check: index in 0..count-1.
    CLQFocuser* GetFocuserAt(int32_t index) const { return m_focusers.GetAt(index); }
    IGPWidgetImpl* GetFocused() const { return m_focused; }
    bool IsDirty() const { return m_dirty != 0; }

    // The window's current sash, null without one.
    static CLQSash* GetCurrentSash(WindowWidgetContext* context);
    // Request 6 from the widget: the focused widget of the nearest sash above it, or null.
    static IGPWidgetImpl* FindFocusedWidget(IGPWidgetImpl* widget);

protected:
    CLQSash(CLQSash& source, uint32_t initialCount);
    // Releases the focusers and stops watching the focused widget; the weak slots clear the
    // window's current-sash field when the widget base goes.
    ~CLQSash() override;

    uint8_t m_layerDraw = 0;
    uint8_t m_active = 0;

private:
    // The old current sash is deactivated, this one becomes current and active.
    void BecomeCurrent(WindowWidgetContext* context);
    // The focused widget is dropped when it no longer lies inside the sash.
    void DropStaleFocused();
    bool IsInside(IGPWidgetImpl* widget);
    bool OnPress(const CGPPoint* point, CWidgetInputEvent* event);
    bool OnWheelInput(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event);
    bool OnProbe(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event);
    // The inner widget's pass with the state's enabled byte showing the active byte.
    void ArrangeInner(ArrangeContext* context, ArrangeContext* parent, bool horizontal);
    bool RouteKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record);
    bool OfferToFocused(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record);
    bool OnActiveKeyDown(uint32_t code, uint32_t flags);
    // See note [tab order] in CLQSash.cpp.
    bool MoveFocus(bool forward);
    void CollectFocusers();
    int32_t IndexOfFocused() const;
    // Makes the widget the focused one: the old one loses its mark; with mark the new one
    // gains it. Both are redrawn, with redraw locked.
    void ChangeFocused(IGPWidgetImpl* widget, bool mark);

    uint8_t m_passToContent = 1;
    uint8_t m_dirty = 1;
    IGPWidgetImpl* m_focused = nullptr; // not counted; a weak slot of the registry
    // The capture slot the inner widget gets during a press, seeded with the focused widget;
    // a focuser pressed inside takes it. Not counted; cleared when its widget leaves.
    IGPWidgetImpl* m_captureSlot = nullptr;
    CLQBinaryArrayT<CLQFocuser*> m_focusers; // one reference each
};
