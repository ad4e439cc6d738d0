#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQMouser.h"

// Events of buttons: a move while pressed, and the end of the press.
inline constexpr uint32_t kEventDragMove = 5;
inline constexpr uint32_t kEventDragEnd = 6;

// Bits of the mouser's state options a button uses.
inline constexpr uint8_t kButtonActOnDoubleClick = 0x20;
inline constexpr uint8_t kButtonSelectOnClick = 0x40;

// A mouser that acts: it accepts presses, raises its own move (5) and drag-end (6) events,
// runs OnAction on a click, a double click or the Enter key, and declines clicks while its
// parents report it as not enabled. See note [button] in CLQButton.cpp.
class CLQButton : public CLQMouser
{
public:
    // Enabled, presses accepted.
    CLQButton(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;

    // CLQMouser
    void OnDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                    CMouserTrackInfo* record) override;
    bool OnDragEnd(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
                   CMouserTrackInfo* record) override;
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;

    // The operation a button adds: the action, with the press and its point, or with two
    // nulls for a key. Nothing here.
    virtual void OnAction(CWidgetInputEvent*, const CGPPoint*) {}

    void SetActOnDoubleClick(bool on) { PutBit(StateOptions(), kButtonActOnDoubleClick, on); }
    bool GetActOnDoubleClick() { return (StateOptions() & kButtonActOnDoubleClick) != 0; }
    void SetSelectOnClick(bool on) { PutBit(StateOptions(), kButtonSelectOnClick, on); }
    bool GetSelectOnClick() { return (StateOptions() & kButtonSelectOnClick) != 0; }

protected:
    CLQButton(CLQButton& source, uint32_t initialCount) : CLQMouser(source, initialCount) {}
    ~CLQButton() override = default;

    // The enable state the parents report (state query 32); 1 when none answers.
    uint8_t QueryEnableState();
};
