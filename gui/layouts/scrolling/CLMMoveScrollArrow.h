#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

// Arrow kinds.
inline constexpr uint8_t kArrowStartCap = 0;
inline constexpr uint8_t kArrowForward = 1;
inline constexpr uint8_t kArrowBack = 2;
inline constexpr uint8_t kArrowInertForward = 3;
inline constexpr uint8_t kArrowInertBack = 4;
inline constexpr uint8_t kArrowEndCap = 5;
inline constexpr uint8_t kArrowDiagonal = 6;
// The seat states an arrow keeps for its look: 1 normal, 3 at the end it points to.
inline constexpr uint8_t kArrowSeatNormal = 1;
inline constexpr uint8_t kArrowSeatDisabled = 3;
// The arrow's repeat timer; the mouser keeps timer 1 for its hover delay.
inline constexpr uint16_t kArrowRepeatTimer = 3;

// A pressable arrow of a scroll bar that scrolls its scrollers by a fixed step at the press
// and then once per repeat interval while held (see note [arrow] in CLMMoveScrollArrow.cpp),
// or a cap that only shows whether the start or end is reached. Its controller part keeps
// one list of scrollers for both axes. User-interface thread only.
class CLMMoveScrollArrow : public CLQMouser, public IGPScrollControllerImpl
{
public:
    // direction: 0 horizontal, 1 vertical (the diagonal passes 7).
    CLMMoveScrollArrow(uint8_t kind, uint8_t direction);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidgetImpl
    uint8_t GetOwnDirection() override { return GetArrowDirection(); }
    bool IsTimerRunning(uint16_t timerId) override;
    void SetTimerRunning(uint16_t timerId, bool running) override;
    void OnTimer(uint16_t timerId, uint64_t tick) override;

    // CLQMouser: the press steps once and starts the repeat; leaving the pressed state
    // stops it.
    void OnMouseStateChanged(uint8_t oldState, uint8_t newState) override;
    // IGPWindowDragger: each move of a held press is the mouser's move step, then one step
    // of the arrow's kind, as a repeat tick does.
    bool Move(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point, const CGPPoint& start,
              uintptr_t value1, uintptr_t value2) override;

    // IGPScrollController
    void OnRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis, int32_t oldRange,
                        int32_t newRange) override;
    void OnPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition, float newPosition,
                           bool isSender) override;
    void CountForAxis(int32_t axis, int32_t* count) override;

    // The state the arrow is drawn in: with auto-disable 0 while its scrollers can scroll
    // and 2 (disabled) otherwise; without it the state given.
    uint8_t OverrideState(uint8_t state);
    // One step of the arrow's kind.
    virtual void StepOnce();

    uint8_t GetKind() const { return static_cast<uint8_t>(m_arrowFlags & 0x7F); }
    uint8_t GetArrowDirection() const { return static_cast<uint8_t>((m_arrowFlags >> 7) & 0x3F); }
    // Six bits; the kind and the other flags stay.
    void SetArrowDirection(uint8_t direction)
    {
        m_arrowFlags = static_cast<uint16_t>((m_arrowFlags & ~kDirectionBits) | ((direction & 0x3F) << 7));
    }
    void SetAutoDisable(bool on) { PutArrowFlag(kAutoDisable, on); }
    bool IsAutoDisable() const { return (m_arrowFlags & kAutoDisable) != 0; }
    void SetStep(int16_t step) { m_step = step; }
    int16_t GetStep() const { return m_step; }
    // Clamped to 100..15000 milliseconds.
    void SetRepeatInterval(int32_t interval);
    uint16_t GetRepeatInterval() const { return m_repeatInterval; }
    // Answers the other fifteen bits of the flags as they were.
    uint16_t SetSplitStep(bool split);
    bool IsSplitStep() const { return (m_arrowFlags & kSplitStep) != 0; }
    uint8_t GetSeatState() const { return m_seatState; }
    void SetSeatState(uint8_t state) { m_seatState = state; }
    int16_t GetQuadrant() const { return m_quadrant; }

protected:
    // The step arrows show whether their end is reached.
    void Follow() override;
    ~CLMMoveScrollArrow() override = default;

    static constexpr uint16_t kTimerRunning = 0x2000;
    static constexpr uint16_t kAutoDisable = 0x4000;
    static constexpr uint16_t kSplitStep = 0x8000;
    static constexpr uint16_t kDirectionBits = 0x3F << 7;

    void PutArrowFlag(uint16_t bit, bool on)
    {
        m_arrowFlags = static_cast<uint16_t>(on ? (m_arrowFlags | bit) : (m_arrowFlags & ~bit));
    }
    // Queues the arrow to be arranged again after the running arrangement, else asks for
    // arrangement.
    void QueueRearrange();

    uint16_t m_arrowFlags;
    int16_t m_quadrant = -1;
    int16_t m_step = 16;
    uint16_t m_repeatInterval = 100;
    uint8_t m_seatState = kArrowSeatNormal;
};
