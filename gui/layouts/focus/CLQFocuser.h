#pragma once

#include <cstdint>

#include "GP/IGPFocusHolder.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// Focus events, raised from the inner widget (the focuser itself without one).
inline constexpr uint32_t kEventFocusGained = 26;
inline constexpr uint32_t kEventFocusLost = 27;

// Bits of the focus word; bits 0-23 hold the focus stamp.
inline constexpr uint32_t kFocuserStampMask = 0x00FFFFFF;
inline constexpr uint32_t kFocuserFocused = 1u << 24;
inline constexpr uint32_t kFocuserSuppressed = 1u << 25;
inline constexpr uint32_t kFocuserDrawMark = 1u << 26;
inline constexpr uint32_t kFocuserFocusOnPress = 1u << 27;

// The behaviour that gives keyboard focus to its inner widget: it takes the focus on a
// press or when the window's key handlers ask it, keeps a stamp from a process-wide counter
// so that the most recent focus wins (IsFocusStampNewer), raises events 26 and 27, shows
// the focus to styles and painters through the focus byte of the state record and draws
// a mark with its "focuser" painter. Its key value (bits 0-7 of the group word) and group
// value (bits 8-31) order it within a sash. Answers kind 5. Counted as the widget base;
// user-interface thread only.
class CLQFocuser : public CLQWidgetIncarnate, public CGPPainterManager, public IGPFocusHolder
{
public:
    // inner: referenced, may be null. Focus on press; key 255, group 0.
    CLQFocuser(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;
    bool IsTypeOf(int type) override { return type == kKindFocusBehaviour; }

    // IGPWidget2
    // A code with bit 2 asks whether the focus is visible (the record's focus byte); the
    // rest of the code goes on.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    // A change of the focus bit goes through SetFocused; a gain while not suppressed then
    // hands the focuser up (AddFocuser).
    void RequestFocus(bool focus) override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // See note [focuser press] in CLQFocuser.cpp.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // A key-down offered by the window's key handlers takes the focus and is handled;
    // every other key, and typed text, reach the inner widget only while the focuser holds
    // the focus, so that what is typed lands in the focused widget alone.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // See note [focus mark] in CLQFocuser.cpp.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The focuser itself is visited, then its inner widget as its child, so that a visitor
    // collecting focusers finds it.
    void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b, uintptr_t c,
               uintptr_t d) override;
    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "focuser"; }

    // IGPFocusHolder
    bool HoldsFocus() override { return IsFocusVisible(); }
    uint32_t GetFocusStamp() override { return m_focus & kFocuserStampMask; }
    void LoseFocus() override { SetFocused(false); }

    // Writes the focus bit (a gain takes a new stamp), tells the inner widget
    // OnFocusChanged and raises 26 or 27.
    void SetFocused(bool focused);
    bool IsFocused() const { return (m_focus & kFocuserFocused) != 0; }
    // A release of the suppression while focused takes a new stamp and hands the focuser up.
    void SetSuppressed(bool suppressed);
    bool IsSuppressed() const { return (m_focus & kFocuserSuppressed) != 0; }
    bool IsFocusVisible() const { return IsFocused() && !IsSuppressed(); }
    void SetFocusOnPress(bool onPress) { PutFocusBit(kFocuserFocusOnPress, onPress); }
    bool GetFocusOnPress() const { return (m_focus & kFocuserFocusOnPress) != 0; }
    void SetDrawMark(bool draw) { PutFocusBit(kFocuserDrawMark, draw); }
    bool GetDrawMark() const { return (m_focus & kFocuserDrawMark) != 0; }
    uint32_t GetFocusWord() const { return m_focus; }

    // The order within a sash: the key value first, then the group value (the sash writes
    // the group with the order in which it collected the focuser).
    uint8_t GetKey() const { return static_cast<uint8_t>(m_group & 0xFF); }
    // A changed key is told to OnKeyValueChanged.
    void SetKey(uint8_t key);
    uint32_t GetGroup() const { return m_group >> 8; }
    // Keeps the low 24 bits.
    void SetGroup(uint32_t group) { m_group = (m_group & 0xFF) | (group << 8); }

    // The next stamp of the process-wide counter: 1 up to kFocusStampMax, then 1 again.
    static uint32_t TakeFocusStamp();
    // Sets the counter, so that tests reach the wrap without 16 million focus changes.
    static void SetFocusCounter(uint32_t value);

protected:
    CLQFocuser(CLQFocuser& source, uint32_t initialCount);
    ~CLQFocuser() override = default;

    // The key value changed: the enclosing sash collects its focusers again before the next
    // move, since their order changed.
    virtual void OnKeyValueChanged(uint8_t oldKey, uint8_t newKey);

private:
    void PutFocusBit(uint32_t bit, bool on) { m_focus = on ? (m_focus | bit) : (m_focus & ~bit); }
    void Stamp() { m_focus = (m_focus & ~kFocuserStampMask) | TakeFocusStamp(); }
    // Raises 26 or 27 from the inner widget, or from the focuser without one.
    void RaiseFocusEvent(bool gained);
    bool PressFocus(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event);
    void DrawMark(IGPSurface* surface, WidgetDrawContext* context);

    uint32_t m_focus = kFocuserFocusOnPress;
    uint32_t m_group = 0xFF;
};
