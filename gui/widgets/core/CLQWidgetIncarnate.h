#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// Kind numbers a behaviour may hold instead of an inner widget.
inline constexpr uint8_t kBehaviourKindFirst = 1;
inline constexpr uint8_t kBehaviourKindLast = 32;

// The base of every behaviour: it embodies exactly one inner widget, stands in the tree in
// its place and forwards almost every operation to it. Instead of a widget it may hold a
// kind number (1 to 32), which marks a behaviour that stands alone and answers every
// forwarded operation with the widget base's default.
//
// The inner widget is held with one reference and owned by the behaviour (its owner field
// is the behaviour). Counted as the widget base; user-interface thread only.
class CLQWidgetIncarnate : public IGPWidgetImpl
{
public:
    // IQXVObject
    IQXVObjectIterator* CreateChildIterator() override { return NewChildIterator(1); }

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t* overScroller) override;
    // A one-item iterator over the inner widget (empty for an empty slot); null for a
    // kind number.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    IGPWidgetSupplier* GetSupplier() override;
    IGPScroller* GetSuppliedScroller() override;
    IBDStringArray* GetStringArray() override;
    void RequestFocus(bool focus) override;
    bool HasRole(uint32_t role) override;
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;
    bool AdjustChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
    bool GetChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e) override;

    // IGPWidgetImpl
    bool IsDisplayable() override;
    // Records this behaviour as the event's current widget, then the inner widget's answer;
    // false without one.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // A focus change reaches the widget under the behaviour layers: the edit inside a
    // mouser inside a focuser shows its caret only when it hears of it.
    void OnFocusChanged(bool focused) override;
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;
    void OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter) override;
    bool ScrollBy(float horizontal, float vertical, bool flag) override;
    bool SelectInRect(const CGPRect* rect, CWidgetInputEvent* event, bool flag) override;
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // With the flag only: the inner widget's, with true.
    void DropSizeCache(bool flag) override;
    // Writes 0, 0; with the flag the inner widget's (width, height, false).
    void GetCachedSize(int32_t* width, int32_t* height, bool flag) override;
    // With the flag only: the inner widget's (width, height, false).
    void SetCachedSize(int32_t width, int32_t height, bool flag) override;
    bool IsSizeCached() override;
    void SetSizeCached(bool cached) override;
    void ResetSeatSizes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
    void OnSeatClamp(int32_t* value, uint8_t axis, bool flag) override;
    bool LocateAt(uintptr_t a, uintptr_t b) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // True without an inner widget.
    bool IsSeatListEmpty() override;
    CGPFont* GetFont() override;
    // The three insertions put the widget in the inner slot (SetInnerWidget) and answer null.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool userPointer) override;
    IGPWidgetSeatImpl* InsertAfterSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                       bool userPointer) override;
    void SetWrappedWidget(IGPWidgetImpl* widget) override;
    void ForwardKey(uintptr_t value, uint8_t* stop) override;
    void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b, uintptr_t c,
               uintptr_t d) override;
    // Only a widget: null when the slot holds a kind number or nothing (see
    // GetBehaviourKind).
    IGPWidgetImpl* GetInnerWidget() override { return m_inner.Get(); }
    // The widget under every behaviour layer; null without an inner widget.
    IGPWidgetImpl* GetContentWidget() override;
    void* GetItemData() override;
    // Writes 0, 0, then the inner widget's measure.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void ApplyMarginsForChildren(CGPRect* rect) override;

    // Nothing while the slot holds a kind number; otherwise the widget (null empties the
    // slot) replaces the inner widget, which is detached first, and the behaviour asks to be
    // arranged again.
    virtual void SetInnerWidget(IGPWidgetImpl* widget);
    // The kind number held instead of a widget; 0 when the slot holds a widget or nothing.
    uint8_t GetBehaviourKind() const { return m_kind; }
    // Whether the behaviour holds the kind number 1; false for null.
    static bool HoldsKind1(const CLQWidgetIncarnate* behaviour);
    // Forgets the kind number: the slot is empty and takes a widget again.
    void ClearBehaviourKind() { m_kind = 0; }

protected:
    // inner: the embodied widget (referenced; null leaves the slot empty).
    CLQWidgetIncarnate(IGPWidgetImpl* inner, uint32_t initialCount);
    // A behaviour that stands alone: kind 1 to 32; any other value leaves the slot empty.
    CLQWidgetIncarnate(uint8_t kind, uint32_t initialCount);
    // A kind number is copied; an inner widget is cloned and the copy holds the clone's
    // one reference.
    CLQWidgetIncarnate(CLQWidgetIncarnate& source, uint32_t initialCount);
    // The inner widget is told it has no parent and released.
    ~CLQWidgetIncarnate() override;

    // The slot itself, for behaviours that hand their inner widget over.
    RefPtr<IGPWidgetImpl>& InnerSlot() { return m_inner; }

private:
    // Draws are skipped while the draw context's children mode is 2.
    static bool SkipsInner(const WidgetDrawContext* context);

    RefPtr<IGPWidgetImpl> m_inner; // one reference; null for a kind number or nothing
    uint8_t m_kind = 0;            // 1-32 when the behaviour stands alone, else 0
};
