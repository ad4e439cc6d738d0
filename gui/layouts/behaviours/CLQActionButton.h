#pragma once

#include <cstdint>
#include <memory>

#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/behaviours/CWidgetChangeBindings.h"

// The kind number action buttons answer besides the mousers'.
inline constexpr int kKindActionButton = 12;

// A button whose action changes up to four bound values by one, depending on the half of
// the button the press hit, and pushes them into bound widgets, seats and listeners
// (CWidgetChangeBindings). See note [action halves] in CLQActionButton.cpp.
class CLQActionButton : public CLQButton
{
public:
    CLQActionButton(IGPWidgetImpl* inner, uint32_t initialCount) : CLQButton(inner, initialCount) {}

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;
    bool IsTypeOf(int type) override { return type == kKindMouser || type == kKindActionButton; }

    // IGPWidgetImpl
    // Nothing is drawn while a flagged target asks to hide the button (unless the draw
    // check is off).
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The bindings read their targets' values back first.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // CLQButton
    void OnAction(CWidgetInputEvent* event, const CGPPoint* point) override;

    // Each answers false, changing nothing, when the target is bound already (in any list)
    // or cannot be bound. flag: the target is a widget or a seat (its value is pushed);
    // otherwise an IGPActionButtonBinding (it is told the value).
    bool BindIncrement(IQXVObject* target, uint32_t argument, bool flag);
    bool BindDecrement(IQXVObject* target, uint32_t argument, bool flag);
    // halves: 0 vertical (list 2), 1 horizontal (list 3).
    bool BindHalves(uint8_t halves, IQXVObject* target, uint32_t argument, bool flag);
    void Unbind(IQXVObject* target);
    // List 0 takes the value and pushes it.
    void SetValue(int32_t value, bool notify) override;
    void SetNoDrawCheck(bool off) { PutBit(StateOptions(), kNoDrawCheck, off); }
    bool GetNoDrawCheck() { return (StateOptions() & kNoDrawCheck) != 0; }
    // The bindings, made when missing; null when memory runs out.
    CWidgetChangeBindings* GetBindings();
    // The quadrant of a point in the button's rectangle (see note [action halves]).
    static uint8_t QuadrantOf(const CGPRect& rect, const CGPPoint& point);

protected:
    CLQActionButton(CLQActionButton& source, uint32_t initialCount);
    ~CLQActionButton() override = default;

private:
    static constexpr uint8_t kNoDrawCheck = 0x80;

    bool Bind(uint8_t list, IQXVObject* target, uint32_t argument, bool flag);

    std::unique_ptr<CWidgetChangeBindings> m_bindings; // made on first use
};
